// The views: the password box, the address, the live region, the message
// box, the status beside the password, the large view, the QR view, the
// picture and the print sheet. Each renders what the engine answered.

const password = $('Password');
const copyStatus = $('CopyStatus');
const messageBox = $('MessageBox');
const bigView = $('BigView');
const menubar = document.querySelector('.menubar');
const spoken = $('Spoken');

// The box as tall as its lines, one or two for a password (no more than
// three for a long paste, which then scrolls). The browser does it where it
// sizes fields to their content; elsewhere the script, whenever the box's
// width or the text's size changes (text spacing, zoom, a late font, the
// browser's font size), which a hidden copy of the text shows.
const sizesItself = CSS.supports('field-sizing', 'content');
const mirror = document.createElement('span');

function fitPasswordBox() {
  if (sizesItself) return;
  password.style.height = 'auto';
  const lines = parseFloat(getComputedStyle(password).lineHeight) * 3;
  const frame = password.offsetHeight - password.clientHeight;
  password.style.height = `${Math.min(password.scrollHeight, lines) + frame}px`;
  password.style.overflowY = password.scrollHeight > lines ? 'auto' : 'hidden';
}

function followTextSize() {
  if (sizesItself) return;
  mirror.className = 'password-mirror';
  mirror.setAttribute('aria-hidden', 'true');
  password.after(mirror);
  const observer = new ResizeObserver(fitPasswordBox);
  observer.observe(password.parentElement);
  observer.observe(mirror);
  password.addEventListener('input', () => {
    mirror.textContent = password.value;
    fitPasswordBox();
  });
}

function showPassword(text) {
  if (password.value !== text) password.value = text;
  mirror.textContent = text;
  // Fitted as the next frame is laid out, not here: at start-up that would
  // lay the page out before its first password is shown.
  if (!sizesItself) requestAnimationFrame(fitPasswordBox);
  if (performance.getEntriesByName('password-shown').length === 0) performance.mark('password-shown');
}

// The view every answer carries: the rules, the box's text, and in the
// address the link of what is shown, without a new history entry. The
// picture follows soon after.
// At start-up the address waits until the page is drawn: on a phone writing
// it costs as much as drawing the password.
let shownView = null;
let addressLater = false;

function showAddress() {
  if (location.hash !== `#${shownView.fragment}`) history.replaceState(null, '', `#${shownView.fragment}`);
}

function render(view) {
  shownView = view;
  showRules(view.rules);
  showPassword(view.box);
  if (!addressLater) showAddress();
  renderCardSoon();
}

// The page's one polite live region: what a screen reader should hear. The
// region is emptied first, so that the same words twice are said twice.
function say(text) {
  spoken.textContent = '';
  setTimeout(() => {
    spoken.textContent = text;
  }, 50);
}

// Outside a modal box a live region is not heard: while one is open, the
// region goes into it, and comes back as it closes. It goes in empty, so that
// the box holds no words said before it opened.
function speakFrom(box) {
  spoken.textContent = '';
  box.append(spoken);
  box.addEventListener('close', () => $('Rules').before(spoken), { once: true });
}

// Once quick changes stop, the password they made.
let sayTimer;
function sayPasswordSoon() {
  clearTimeout(sayTimer);
  sayTimer = setTimeout(() => say(password.value), 500);
}

// Runs as the message box closes, before anything else can happen.
let whenMessageCloses = null;

function closeMessage(event) {
  event.preventDefault();
  messageBox.close();
  whenMessageCloses?.();
  whenMessageCloses = null;
}

function showMessage(kind, text, title = 'read', whenClosed = null) {
  $('MessageTitle').textContent = title === 'link' ? texts.LinkTitle : texts.ReadBackTitle;
  $('MessageText').textContent = text;
  messageBox.dataset.kind = kind;
  whenMessageCloses = whenClosed;
  speakFrom(messageBox);
  messageBox.showModal();
  return new Promise((resolve) => messageBox.addEventListener('close', resolve, { once: true }));
}

// A message about an earlier read, and what it would do as it closes, go
// when the address changes.
function dropMessage() {
  whenMessageCloses = null;
  if (messageBox.open) messageBox.close();
}

let statusTimer;

// The outcome of a copy, a save or a share: shown beside the password and
// spoken. It clears after a while; a failure, with more to read, later.
function showStatus(text, kind) {
  clearTimeout(statusTimer);
  copyStatus.textContent = text;
  copyStatus.dataset.kind = kind;
  say(text);
  statusTimer = setTimeout(() => {
    copyStatus.textContent = '';
    delete copyStatus.dataset.kind;
  }, kind === 'done' ? 2000 : 8000);
}

const showCopyStatus = (copied, done) =>
  showStatus(copied ? texts[done] : texts.CopyFailed, copied ? 'done' : 'failed');
const showFailure = (text) => showStatus(text, 'failed');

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

async function copyText(text, done) {
  let copied = false;
  try {
    await navigator.clipboard.writeText(text);
    copied = true;
  } catch {
    copied = copyBySelection(text);
  }
  showCopyStatus(copied, done);
}

// The password at console size.
let current = 0;
let wakeLock = null;

function showCurrentKana() {
  $('BigKana').querySelectorAll('.kana').forEach((kana, i) => {
    if (i !== current) {
      kana.removeAttribute('aria-current');
      return;
    }
    kana.setAttribute('aria-current', 'true');
    // At any zoom the current kana stays in sight.
    kana.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  });
}

// A step during 全部読む stops it and steps from where it stood. With the
// voice on, the live region keeps still: a step is said once.
function step(by) {
  stopReading();
  current = (current + by + 16) % 16;
  showCurrentKana();
  const kana = bigKana(current, 1);
  if (readAloud) speak(sayable.kana[current]);
  else say(`${current + 1}${texts.StepAt}${kana}`);
}

const bigKana = (from, count) =>
  [...$('BigKana').querySelectorAll('.kana')].slice(from, from + count).map((k) => k.lastChild.data).join('');

// Reading aloud, in a ja-JP voice of the browser's or not at all.
const speech = globalThis.speechSynthesis;
let readAloud = false;
let reading = 0;
let groupPause = 0;

function japaneseVoice() {
  return speech?.getVoices().find((voice) => /^ja[-_]JP$/i.test(voice.lang)) ?? null;
}

// What the voice is given for each kana and each group, as the engine says.
let sayable = { kana: [], groups: [] };

function speak(text, ended) {
  const voice = japaneseVoice();
  if (!voice) return;
  speech.cancel();
  const utterance = new SpeechSynthesisUtterance(text);
  utterance.lang = voice.lang;
  utterance.voice = voice;
  if (ended) utterance.addEventListener('end', ended);
  speech.speak(utterance);
}

function showVoice() {
  const voice = japaneseVoice();
  $('BigSpeak').disabled = $('BigReadAll').disabled = !voice;
  $('BigSpeak').textContent = voice ? texts.ReadAloud : texts.NoJapaneseVoice;
  if (!voice) setReadAloud(false);
}

function setReadAloud(on) {
  readAloud = on;
  $('BigSpeak').setAttribute('aria-pressed', String(on));
  if (on) speak(sayable.kana[current]);
  else stopReading();
}

// The four groups, a pause between them, the mark on each as it is said.
function readAll() {
  if (!japaneseVoice()) return;
  stopReading();
  const token = reading;
  const group = (g) => {
    if (token !== reading || g === 4) return;
    current = g * 4;
    showCurrentKana();
    speak(sayable.groups[g], () => {
      if (token === reading) groupPause = setTimeout(() => group(g + 1), 600);
    });
  };
  group(0);
}

function stopReading() {
  ++reading;
  clearTimeout(groupPause);
  speech?.cancel();
}

async function keepScreenOn() {
  try {
    wakeLock = await navigator.wakeLock?.request('screen');
  } catch {
    wakeLock = null;
  }
}

function openBigView(shown, spoken) {
  sayable = spoken;
  const kana = [...shown.replaceAll('\u3000', '')];
  const groups = [];
  for (let g = 0; g < 4; ++g) {
    const group = document.createElement('div');
    group.className = 'big-group';
    for (let k = 0; k < 4; ++k) {
      const cell = document.createElement('span');
      cell.className = 'kana';
      const number = document.createElement('small');
      number.textContent = String(g * 4 + k + 1);
      cell.append(number, kana[g * 4 + k]);
      group.append(cell);
    }
    groups.push(group);
  }
  $('BigKana').replaceChildren(...groups);
  current = 0;
  showVoice();
  setReadAloud(false);
  speakFrom(bigView);
  bigView.showModal();
  bigView.scrollTo(0, 0);
  showCurrentKana();
  keepScreenOn();
}

// The tournament's QR code as an SVG of the engine's path of dark modules,
// in the engine's colours.
const SVG = 'http://www.w3.org/2000/svg';

function openQrView(code, shown, carries) {
  const svg = document.createElementNS(SVG, 'svg');
  svg.setAttribute('viewBox', `0 0 ${code.modules} ${code.modules}`);
  svg.setAttribute('shape-rendering', 'crispEdges');
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-label', $('QrTitle').textContent);
  const light = document.createElementNS(SVG, 'rect');
  light.setAttribute('width', code.modules);
  light.setAttribute('height', code.modules);
  light.setAttribute('fill', code.light);
  const dark = document.createElementNS(SVG, 'path');
  dark.setAttribute('d', code.path);
  dark.setAttribute('fill', code.dark);
  svg.append(light, dark);
  $('QrCode').replaceChildren(svg);
  $('QrPassword').textContent = shown;
  $('QrCarries').textContent = carries;
  const view = $('QrView');
  svg.setAttribute('width', 0);
  svg.setAttribute('height', 0);
  view.showModal();
  fitQrCode(svg, code.modules);
  // Open at the top, the whole code in view, whatever took focus.
  view.scrollTop = 0;
}

// The code as large as the window leaves below the title, up to 360 px, in
// whole pixels a module (a phone at 400 % zoom still gets one each). Measured
// with the code at no size: the view only moves up as the code grows.
function fitQrCode(svg, modules) {
  const top = svg.getBoundingClientRect().top;
  const room = Math.min(360, window.innerWidth - 72, window.innerHeight - top - 24);
  const side = Math.max(1, Math.floor(room / modules)) * modules;
  svg.setAttribute('width', side);
  svg.setAttribute('height', side);
}

// The card as the engine lays it out, with its own code and colours.
function drawCard(layout) {
  const canvas = document.createElement('canvas');
  canvas.width = layout.width;
  canvas.height = layout.height;
  const context = canvas.getContext('2d');
  context.fillStyle = layout.background;
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.fillStyle = layout.ink;
  context.textBaseline = 'top';
  const family = getComputedStyle(document.body).fontFamily;
  for (const { text, x, y, width, size: pixels } of layout.texts) {
    // Smaller where this font would draw it wider than its place.
    let size = pixels;
    context.font = `${size}px ${family}`;
    while (size > layout.smallest && context.measureText(text).width > width) context.font = `${--size}px ${family}`;
    context.fillText(text, x, y);
  }
  const { left, top, size, code } = layout.qr;
  context.fillStyle = code.light;
  context.fillRect(left, top, size, size);
  const scale = Math.floor(size / code.modules);
  const offset = (size - scale * code.modules) / 2;
  context.setTransform(scale, 0, 0, scale, left + offset, top + offset);
  context.fillStyle = code.dark;
  context.fill(new Path2D(code.path));
  return canvas;
}

// The tournament's picture, drawn whenever what the engine answers for it
// changes (not at the tap, which some phones stop honouring during slow work).
const card = { key: null, url: '', file: null, name: '' };

function renderCard() {
  const { card: layout, fileName } = call({ ask: ['card', 'fileName'] });
  const key = JSON.stringify([layout, fileName]);
  if (card.key === key) return;
  // Nothing where the tournament has no QR code: no picture is made without it.
  const canvas = layout ? drawCard(layout) : null;
  card.key = key;
  card.name = fileName;
  card.url = canvas?.toDataURL('image/png') ?? '';
  card.file = canvas ? new File([decodeBase64(card.url.slice(card.url.indexOf(',') + 1))], fileName,
    { type: 'image/png' }) : null;
}

// Not drawn until the user is at the page: at start-up it would hold up a
// phone's first taps.
let cardTimer;
let cardWanted = false;
function renderCardSoon() {
  if (!cardWanted) return;
  clearTimeout(cardTimer);
  cardTimer = setTimeout(() => (window.requestIdleCallback ?? ((run) => run()))(renderCard), 200);
}

function wantCard() {
  cardWanted = true;
  renderCardSoon();
}

// The password and the rule lines, as the engine gives them.
function showPrintSheet(shown, lines) {
  $('PrintPassword').textContent = shown;
  $('PrintRules').textContent = lines.join('\n');
}

const menuIsOpen = () => menubar.classList.contains('open');

// Closing the menu gives focus back to メニュー where it was inside.
function closeMenu() {
  if (!menuIsOpen()) return;
  const hadFocus = $('Extras').contains(document.activeElement);
  menubar.classList.remove('open');
  $('More').setAttribute('aria-expanded', 'false');
  if (hadFocus) $('More').focus();
}

// A box that closes gives focus back to what opened it, or to メニュー
// where that now hides in the closed menu.
function returnFocusFrom(dialog) {
  let opener = null;
  dialog.addEventListener('close', () => {
    if (opener?.checkVisibility()) opener.focus();
    else if (opener && $('More').checkVisibility()) $('More').focus();
  });
  return (element) => {
    opener = element;
  };
}

// Says what is missing; the box stays empty and the controls stay disabled.
function cannotRun(notice) {
  const shown = $('Notice');
  shown.textContent = texts[notice];
  shown.hidden = false;
  document.documentElement.dataset.engine = 'missing';
}
