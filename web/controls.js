// The controls: the rules as the page's lists, option groups, check boxes
// and number field show them, in the record's order. They only show the
// engine's rules, and hand it theirs when the user changes one.

const fields = JSON.parse($('fields').textContent);

// A rule's control: a list, a check box, the tournament number, or an option group.
function readRule(name) {
  const control = $(name);
  if (control instanceof HTMLSelectElement) return control.selectedIndex;
  if (control?.type === 'checkbox') return control.checked ? 1 : 0;
  if (control) return Number(control.value);
  return Number(document.querySelector(`input[name="${name}"]:checked`).value);
}

// Written only where it differs, so that showing the same rules changes nothing.
function showRule(name, value) {
  const control = $(name);
  if (control instanceof HTMLSelectElement) {
    if (control.selectedIndex !== value) control.selectedIndex = value;
  } else if (control?.type === 'checkbox') {
    if (control.checked !== (value !== 0)) control.checked = value !== 0;
  } else if (control) {
    if (control.value !== String(value)) control.value = String(value);
  } else {
    const button = document.querySelector(`input[name="${name}"][value="${value}"]`);
    if (!button.checked) button.checked = true;
  }
}

const currentRules = () => fields.map(readRule);

function showRules(rules) {
  fields.forEach((name, i) => showRule(name, rules[i]));
}

// Until the engine runs the controls stay disabled; the fixed ones for good.
function enableControls() {
  for (const control of document.querySelectorAll('.live, input[type="radio"], input[type="checkbox"]')) {
    control.disabled = false;
  }
}
