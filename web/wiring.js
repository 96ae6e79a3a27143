// The wiring: each user action becomes one event for the engine, whose answer
// the views render; each door asks the engine whether it may hand over.

// Each read (of the box or of the address) takes the next number; the
// messages of an earlier one stop when a later one begins.
let readNumber = 0;

const renderAnswer = (answer) => {
  render(answer.view);
  return answer;
};

// A rule changed by the user: the engine recomposes (a check character kept
// in the box stays while the rules leave slots 2 to 16 as they are).
function recompose() {
  renderAnswer(call({ event: 'rules', rules: currentRules() }));
  sayPasswordSoon();
}

// Text typed or pasted into the box. Text put there without an input event
// (by a script, say) reaches the engine too, before anything reads it.
function handOverBox() {
  if (password.value !== shownView.box) renderAnswer(call({ event: 'box', text: password.value }));
}

// Shows a read's outcome; answers whether the tournament was read. A fault
// selects what it names in the box the moment its message closes; a broken
// link shows what the engine shows instead (the defaults).
async function showOutcome({ read }, number) {
  if (read.fault !== undefined) {
    if (read.showsDefaults) {
      await showMessage('warning', read.fault, 'link');
    } else {
      await showMessage('warning', read.fault, 'read', () => {
        password.focus();
        password.setSelectionRange(read.start, read.end);
      });
    }
    return false;
  }
  say(read.said);
  if (read.warning && number === readNumber) await showMessage('warning', read.warning);
  if (read.information && number === readNumber) await showMessage('information', read.information);
  return true;
}

async function readPasswordBack() {
  handOverBox();
  const number = ++readNumber;
  await showOutcome(renderAnswer(call({ event: 'read' })), number);
}

// A link that opens a tournament: "#p=" and the password, as the page writes
// it or as a player types it.
async function openAddress() {
  const number = ++readNumber;
  dropMessage();
  const answer = renderAnswer(call({ event: 'open', fragment: location.hash }));
  if (answer.read === null) sayPasswordSoon();
  else await showOutcome(answer, number);
}

// A door about to hand the tournament over asks the engine first: where the
// engine reads the box first, as Enter does, what is handed over is what the
// box and the controls then show; after a fault, nothing is.
const door = (name, handOver) => async () => {
  handOverBox();
  const answer = renderAnswer(call({ event: 'ready', door: name }));
  if (answer.read && !(await showOutcome(answer, ++readNumber))) return;
  if (answer.unchosen) await showMessage('warning', answer.unchosen);
  if (answer.ready) await handOver(answer.view);
};

const copyAnnouncement = () =>
  copyText(call({ ask: ['announcement'] }).announcement, 'AnnouncementCopied');

function showQrView(view) {
  const { qr, carries } = call({ ask: ['qr', 'carries'] });
  if (qr) openQrView(qr, view.shown, carries);
  else showFailure(texts.QrTooLong);
}

function saveImage() {
  renderCard();
  if (!card.url) {
    showFailure(texts.QrTooLong);
    return;
  }
  const link = document.createElement('a');
  link.href = card.url;
  link.download = card.name;
  link.click();
  showCopyStatus(true, 'ImageSaved');
}

// The phone's share sheet: the announcement and the link, and the picture
// where the browser takes files.
const isIos = () => /iPad|iPhone|iPod/.test(navigator.userAgent) ||
  (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);

function shareData() {
  const { announcementWithoutLink: text, link } = call({ ask: ['announcementWithoutLink', 'link'] });
  const data = { title: document.title, text };
  if (link) data.url = link;
  return data;
}

function offerSharing() {
  $('Share').hidden = !navigator.canShare?.(shareData());
}

async function share() {
  renderCard();
  let data = shareData();
  if (card.file && navigator.canShare?.({ files: [card.file] })) {
    // Text beside a picture makes some iOS apps drop the picture.
    data = isIos() ? { files: [card.file] } : { ...data, files: [card.file] };
  }
  try {
    await navigator.share(data);
  } catch (error) {
    if (error?.name === 'AbortError') return;
    showFailure(texts.ShareFailed);
  }
}

// Printing asks nothing of the user: the sheet shows what the engine gives.
function preparePrint() {
  handOverBox();
  const answer = renderAnswer(call({ event: 'ready', door: 'Print', ask: ['lines'] }));
  if (answer.ready) showPrintSheet(answer.view.shown, answer.lines);
  else showPrintSheet('', []);
}

// Line breaks in a pasted text would be lost in a one-line box; as line
// separators they keep the text's lines for the read.
function pasteKeepingLines(event) {
  const text = event.clipboardData?.getData('text/plain') ?? '';
  if (!/[\r\n]/.test(text)) return;
  event.preventDefault();
  const kept = text.replace(/\r\n?|\n/g, '\u2028');
  password.setRangeText(kept, password.selectionStart, password.selectionEnd, 'end');
  password.dispatchEvent(new Event('input', { bubbles: true }));
}

// Hosted (the site's copy, over http or https): installable, and offline after the first visit.
function offerOffline() {
  if (!('hosted' in document.documentElement.dataset) || !/^https?:$/.test(location.protocol)) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.append(manifest);
  navigator.serviceWorker?.register('sw.js').catch(() => {});
}

function listen() {
  $('Rules').addEventListener('change', (event) => {
    if (event.target.matches('select, input[type="radio"], input[type="checkbox"]')) recompose();
  });
  password.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.isComposing) {
      event.preventDefault();
      readPasswordBack();
    }
  });
  password.addEventListener('paste', pasteKeepingLines);
  password.addEventListener('input', handOverBox);
  followTextSize();
  $('PassCopy').addEventListener('click', door('PassCopy', (view) => copyText(view.box, 'Copied')));
  $('ReadBack').addEventListener('click', readPasswordBack);
  $('Reset').addEventListener('click', () => {
    renderAnswer(call({ event: 'reset' }));
    sayPasswordSoon();
  });
  $('Announce').addEventListener('click', door('Announce', copyAnnouncement));
  $('CopyLink').addEventListener('click', door('CopyLink', () => copyText(location.href, 'LinkCopied')));
  $('Version').addEventListener('click', () => $('VersionBox').showModal());
  $('MessageOk').addEventListener('click', closeMessage);
  messageBox.addEventListener('cancel', closeMessage);
  $('Big').addEventListener('click', door('Big', (view) => openBigView(view.shown, call({ ask: ['spoken'] }).spoken)));
  $('Qr').addEventListener('click', door('Qr', showQrView));
  $('SaveImage').addEventListener('click', door('SaveImage', saveImage));
  $('Share').addEventListener('click', door('Share', share));
  $('More').addEventListener('click', () => {
    const open = menubar.classList.toggle('open');
    $('More').setAttribute('aria-expanded', String(open));
  });
  for (const [command, box] of [['Version', 'VersionBox'], ['Qr', 'QrView'], ['Big', 'BigView']]) {
    const openedBy = returnFocusFrom($(box));
    $(command).addEventListener('click', (event) => openedBy(event.currentTarget), { capture: true });
  }
  $('Extras').addEventListener('click', (event) => {
    if (event.target.closest('button')) closeMenu();
  });
  // The menu closes when focus leaves it.
  // (Shift+Tab from メニュー to a command beside it leaves the menu too.)
  menubar.addEventListener('focusout', (event) => {
    const to = event.relatedTarget;
    if (!to || !(to === $('More') || $('Extras').contains(to))) {
      menubar.classList.remove('open');
      $('More').setAttribute('aria-expanded', 'false');
    }
  });
  document.addEventListener('click', (event) => {
    if (!menubar.contains(event.target)) closeMenu();
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') closeMenu();
  });
  // Space, Enter and → step on, ← back, as in the window; Esc and 閉じる close;
  // S turns the voice on and off, A reads all.
  bigView.addEventListener('keydown', (event) => {
    if (event.target.closest('button') && (event.key === 'Enter' || event.key === ' ')) return;
    const key = event.ctrlKey || event.altKey || event.metaKey ? '' : event.key.toLowerCase();
    if (key === 's' && !$('BigSpeak').disabled) {
      setReadAloud(!readAloud);
    } else if (key === 'a' && !$('BigReadAll').disabled) {
      readAll();
    } else if (event.key === 'ArrowRight' || event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      step(1);
    } else if (event.key === 'ArrowLeft') {
      event.preventDefault();
      step(-1);
    }
  });
  bigView.addEventListener('click', (event) => {
    if (!event.target.closest('form')) step(1);
  });
  $('BigSpeak').addEventListener('click', () => setReadAloud(!readAloud));
  $('BigReadAll').addEventListener('click', readAll);
  speech?.addEventListener('voiceschanged', () => {
    if (bigView.open) showVoice();
  });
  bigView.addEventListener('close', () => {
    stopReading();
    wakeLock?.release().catch(() => {});
    wakeLock = null;
  });
  for (const type of ['pointerdown', 'keydown']) document.addEventListener(type, wantCard, { once: true, capture: true });
  window.addEventListener('hashchange', openAddress);
  window.addEventListener('beforeprint', preparePrint);
}

async function start() {
  if (typeof WebAssembly !== 'object') {
    cannotRun('NeedsWasm');
    return;
  }
  try {
    loadEngine(await globalThis.unpackedEngine);
  } catch {
    cannotRun('EngineFailed');
    return;
  }
  call({ event: 'start', address: location.href });
  // The password shows at once; a box about a hand-written link may follow.
  addressLater = true;
  openAddress();
  addressLater = false;
  enableControls();
  listen();
  // Focus waits for the first frame, which lays the page out anyway; the
  // address for the task after it.
  requestAnimationFrame(() => {
    if (!messageBox.open) $('PassCopy').focus({ focusVisible: false });
    setTimeout(() => {
      showAddress();
      document.documentElement.dataset.engine = 'ready';
    });
  });
  // The worker fetches the page again: not while the page still loads.
  if (document.readyState === 'complete') offerOffline();
  else window.addEventListener('load', offerOffline, { once: true });
  offerSharing();
}

start();
