// The page is a view: it reads its controls into the rules, asks the engine
// (the C++ of the desktop window, compiled to WebAssembly) and shows the answer.

const fields = JSON.parse(document.getElementById('fields').textContent);
const password = document.getElementById('Password');
const copyStatus = document.getElementById('CopyStatus');
const messageBox = document.getElementById('MessageBox');

// What pinword_read answers.
const FAULTY = -1;
const CHECK_UNKNOWN = 2;
const READ_TEXT = 0;
const WARNING = 1;
const INFORMATION = 2;
const FAULT_MESSAGE = 3;

async function loadEngine() {
  const base64 = document.getElementById('engine').textContent.trim();
  const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const imports = {
    // The script makes new views of the memory at every call, so growth needs no notice.
    env: { emscripten_notify_memory_growth() {} },
    wasi_snapshot_preview1: {
      proc_exit(code) {
        throw new Error(`pinword engine stopped (${code})`);
      },
    },
  };
  const { instance } = await WebAssembly.instantiate(bytes, imports);
  instance.exports._initialize?.();
  return instance.exports;
}

const engine = await loadEngine();

function engineText(pointer, length) {
  return new TextDecoder('utf-16le').decode(new Uint16Array(engine.memory.buffer, pointer, length));
}

function writeRules(rules) {
  new Int16Array(engine.memory.buffer, engine.pinword_rules(), fields.length).set(rules);
}

function passwordFor(rules) {
  writeRules(rules);
  const length = engine.pinword_compose();
  return engineText(engine.pinword_password(), length);
}

function readBack(text) {
  const input = new Uint16Array(engine.memory.buffer, engine.pinword_input(text.length), text.length);
  for (let i = 0; i < text.length; ++i) {
    input[i] = text.charCodeAt(i);
  }
  const check = engine.pinword_read();
  const part = (which) => engineText(engine.pinword_read_text(which), engine.pinword_read_text_length(which));
  if (check === FAULTY) {
    const start = engine.pinword_fault_selection_start();
    return { faulty: true, message: part(FAULT_MESSAGE), start, end: start + engine.pinword_fault_selection_length() };
  }
  return {
    faulty: false,
    check,
    rules: Array.from(new Int16Array(engine.memory.buffer, engine.pinword_rules(), fields.length)),
    readText: part(READ_TEXT),
    warning: part(WARNING),
    information: part(INFORMATION),
  };
}

// A rule's control: a list, a check box, the tournament number, or an option group.
function readRule(name) {
  const control = document.getElementById(name);
  if (control instanceof HTMLSelectElement) return control.selectedIndex;
  if (control?.type === 'checkbox') return control.checked ? 1 : 0;
  if (control) return Number(control.value);
  return Number(document.querySelector(`input[name="${name}"]:checked`).value);
}

// Sets one rule's control; returns whether it changed.
function showRule(name, value) {
  const control = document.getElementById(name);
  if (control instanceof HTMLSelectElement) {
    if (control.selectedIndex === value) return false;
    control.selectedIndex = value;
  } else if (control?.type === 'checkbox') {
    if (control.checked === (value !== 0)) return false;
    control.checked = value !== 0;
  } else if (control) {
    if (control.value === String(value)) return false;
    control.value = String(value);
  } else {
    const button = document.querySelector(`input[name="${name}"][value="${value}"]`);
    if (button.checked) return false;
    button.checked = true;
  }
  return true;
}

const currentRules = () => fields.map(([name]) => readRule(name));

// In the all-reset's order, which is the record's.
function showRules(rules) {
  let changed = false;
  fields.forEach(([name], i) => {
    changed = showRule(name, rules[i]) || changed;
  });
  return changed;
}

function showPassword(text) {
  if (password.value !== text) password.value = text;
}

function recompose() {
  showPassword(passwordFor(currentRules()));
}

function showMessage(kind, text) {
  document.getElementById('MessageText').textContent = text;
  messageBox.dataset.kind = kind;
  messageBox.showModal();
  return new Promise((resolve) => messageBox.addEventListener('close', resolve, { once: true }));
}

async function readPasswordBack() {
  const read = readBack(password.value);
  if (read.faulty) {
    await showMessage('warning', read.message);
    password.focus();
    password.setSelectionRange(read.start, read.end);
    return;
  }
  showRules(read.rules);
  // A check character the player has from the game stays, even where these
  // rules would show □.
  showPassword(read.check === CHECK_UNKNOWN ? read.readText : passwordFor(currentRules()));
  if (read.warning) await showMessage('warning', read.warning);
  if (read.information) await showMessage('information', read.information);
}

function allReset() {
  if (showRules(fields.map(([, fallback]) => fallback))) recompose();
}

// Where the Clipboard API is missing or refused (file:// in some browsers,
// older phones), a selected text copied the old way.
function copyBySelection(text) {
  const focused = document.activeElement;
  const scratch = document.createElement('textarea');
  scratch.value = text;
  scratch.readOnly = true;
  scratch.className = 'unseen';
  document.body.append(scratch);
  scratch.select();
  let copied = false;
  try {
    copied = document.execCommand('copy');
  } catch {
    copied = false;
  }
  scratch.remove();
  focused?.focus();
  return copied;
}

let statusTimer;

function showCopyStatus(copied) {
  clearTimeout(statusTimer);
  copyStatus.textContent = copied ? copyStatus.dataset.done : copyStatus.dataset.failed;
  copyStatus.dataset.kind = copied ? 'done' : 'failed';
  if (copied) {
    statusTimer = setTimeout(() => {
      copyStatus.textContent = '';
      delete copyStatus.dataset.kind;
    }, 2000);
  }
}

async function copyPassword() {
  const text = password.value;
  let copied = false;
  try {
    await navigator.clipboard.writeText(text);
    copied = true;
  } catch {
    copied = copyBySelection(text);
  }
  showCopyStatus(copied);
}

document.getElementById('Rules').addEventListener('change', (event) => {
  if (event.target.matches('select, input[type="radio"], input[type="checkbox"]')) recompose();
});
password.addEventListener('keydown', (event) => {
  if (event.key === 'Enter' && !event.isComposing) {
    event.preventDefault();
    readPasswordBack();
  }
});
document.getElementById('PassCopy').addEventListener('click', copyPassword);
document.getElementById('ReadBack').addEventListener('click', readPasswordBack);
document.getElementById('Reset').addEventListener('click', allReset);
document.getElementById('Version').addEventListener('click', () => {
  document.getElementById('VersionBox').showModal();
});

// Controls that the browser restored from an earlier visit show their own password.
recompose();
document.documentElement.dataset.engine = 'ready';
performance.mark('password-shown');
