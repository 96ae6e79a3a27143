// The page is a view: it reads its controls into the rules, asks the engine
// (the C++ of the desktop window, compiled to WebAssembly) and shows the answer.
// A classic script at the foot of the body: it runs as the parser reaches
// it, so the first password is in the box when the page is first drawn. The
// block keeps its names out of the window's.
'use strict';

{

  const $ = (id) => document.getElementById(id);
  const fields = JSON.parse($('fields').textContent);
  // The numbers the engine answers with, and the texts the script shows or
  // says: written once in C++, handed over by the page.
  const {
    NO_TOURNAMENT, FAULTY, READ_TEXT, WARNING, INFORMATION, FAULT_MESSAGE, SAID, BOX, ADDRESS,
    LARGE_TEXT,
  } = JSON.parse($('bridge').textContent);
  const texts = JSON.parse($('texts').textContent);
  const password = $('Password');
  const copyStatus = $('CopyStatus');
  const messageBox = $('MessageBox');
  const bigView = $('BigView');
  const menubar = document.querySelector('.menubar');
  const spoken = $('Spoken');

  let module;
  let engine;

  const imports = {
    // The script makes new views of the memory after every call, so growth needs no notice.
    env: { emscripten_notify_memory_growth() {} },
    wasi_snapshot_preview1: {
      proc_exit(code) {
        throw new Error(`pinword engine stopped (${code})`);
      },
    },
  };

  // Compiled and started on the spot, not in the background: a background
  // compile ends only after the page is first drawn, a frame without a password.
  function startEngine() {
    const instance = new WebAssembly.Instance(module, imports);
    instance.exports._initialize?.();
    engine = instance.exports;
    document.documentElement.dataset.engineMemory = engine.memory.buffer.byteLength;
  }

  function loadEngine(bytes) {
    module = new WebAssembly.Module(bytes);
    startEngine();
  }

  // Views of the engine's memory are made after the call that may grow it.
  function engineText(pointer, length) {
    return new TextDecoder('utf-16le').decode(new Uint16Array(engine.memory.buffer, pointer, length));
  }

  function writeText(which, text) {
    const pointer = engine.pinword_input(which, text.length);
    const view = new Uint16Array(engine.memory.buffer, pointer, text.length);
    for (let i = 0; i < text.length; ++i) view[i] = text.charCodeAt(i);
  }

  function writeRules(rules) {
    new Int16Array(engine.memory.buffer, engine.pinword_rules(), fields.length).set(rules);
  }

  const readRules = () => Array.from(new Int16Array(engine.memory.buffer, engine.pinword_rules(), fields.length));

  function passwordFor(rules) {
    writeRules(rules);
    const length = engine.pinword_compose();
    return engineText(engine.pinword_password(), length);
  }

  // Asks the engine about the rules, the box and an address: 'shown', 'unread',
  // 'link', 'announce', 'card', 'card_file_name', 'qr' or 'qr_carries'. Answers
  // what the call returned and its text.
  function engineCall(kind, rules, address = '') {
    writeRules(rules);
    writeText(BOX, password.value);
    writeText(ADDRESS, address);
    const result = engine[`pinword_${kind}`]();
    const text = engineText(engine.pinword_output(), engine.pinword_output_length());
    afterLargeText(password.value);
    return { result, text };
  }

  const engineOutput = (kind, rules, address = '') => engineCall(kind, rules, address).text;

  function answer(check) {
    const part = (which) => engineText(engine.pinword_read_text(which), engine.pinword_read_text_length(which));
    if (check === NO_TOURNAMENT) return null;
    if (check === FAULTY) {
      const start = engine.pinword_fault_selection_start();
      return { faulty: true, message: part(FAULT_MESSAGE), start, end: start + engine.pinword_fault_selection_length() };
    }
    return {
      faulty: false,
      check,
      rules: readRules(),
      readText: part(READ_TEXT),
      warning: part(WARNING),
      information: part(INFORMATION),
      said: part(SAID),
    };
  }

  function afterLargeText(text) {
    if (text.length >= LARGE_TEXT) startEngine();
  }

  function readBack(text) {
    writeText(BOX, text);
    const read = answer(engine.pinword_read());
    afterLargeText(text);
    return read;
  }

  function readLink(fragment) {
    writeText(ADDRESS, fragment);
    const read = answer(engine.pinword_read_link());
    afterLargeText(fragment);
    return read;
  }

  // A rule's control: a list, a check box, the tournament number, or an option group.
  function readRule(name) {
    const control = $(name);
    if (control instanceof HTMLSelectElement) return control.selectedIndex;
    if (control?.type === 'checkbox') return control.checked ? 1 : 0;
    if (control) return Number(control.value);
    return Number(document.querySelector(`input[name="${name}"]:checked`).value);
  }

  // Sets one rule's control; returns whether it changed.
  function showRule(name, value) {
    const control = $(name);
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
  const defaultRules = () => fields.map(([, fallback]) => fallback);

  // In the all-reset's order, which is the record's.
  function showRules(rules) {
    let changed = false;
    fields.forEach(([name], i) => {
      changed = showRule(name, rules[i]) || changed;
    });
    return changed;
  }

  // The address carries what the page shows, without a new history entry.
  function showInAddress() {
    const fragment = engineOutput('link', currentRules());
    if (location.hash !== `#${fragment}`) history.replaceState(null, '', `#${fragment}`);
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
  // region goes into it, and comes back as it closes.
  function speakFrom(box) {
    box.append(spoken);
    box.addEventListener('close', () => $('Rules').before(spoken), { once: true });
  }

  // Once quick changes stop, the password they made.
  let sayTimer;
  function sayPasswordSoon() {
    clearTimeout(sayTimer);
    sayTimer = setTimeout(() => say(password.value), 500);
  }

  // A check character kept in the box stays while the rules leave slots 2 to 16 as they are.
  function recompose() {
    showPassword(engineOutput('shown', currentRules()));
    sayPasswordSoon();
  }

  // Every password shown is drawn on the picture soon after.
  // The box as tall as its lines, one or two for a password (no more than
  // three for a long paste, which then scrolls).
  function fitPasswordBox() {
    password.style.height = 'auto';
    const lines = parseFloat(getComputedStyle(password).lineHeight) * 3;
    const frame = password.offsetHeight - password.clientHeight;
    password.style.height = `${Math.min(password.scrollHeight, lines) + frame}px`;
    password.style.overflowY = password.scrollHeight > lines ? 'auto' : 'hidden';
  }

  function showPassword(text) {
    if (password.value !== text) password.value = text;
    // Fitted as the next frame is laid out, not here: at start-up that would
    // lay the page out before its first password is shown.
    requestAnimationFrame(fitPasswordBox);
    if (performance.getEntriesByName('password-shown').length === 0) performance.mark('password-shown');
    showInAddress();
    if (engine) renderCardSoon();
  }

  // Runs as the message box closes, before anything else can happen.
  let whenMessageCloses = null;
  // Each read (of the box or of the address) takes the next number; the
  // messages of an earlier one stop when a later one begins.
  let readNumber = 0;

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

  // Shows what was read: the rules, the text the engine says to show (a check
  // character from the game stays), and says so.
  async function showRead(read, number) {
    showRules(read.rules);
    showPassword(read.readText);
    say(read.said);
    if (read.warning && number === readNumber) await showMessage('warning', read.warning);
    if (read.information && number === readNumber) await showMessage('information', read.information);
  }

  // Reads the box back; answers whether it could be read.
  async function readPasswordBack() {
    const number = ++readNumber;
    const read = readBack(password.value);
    if (read.faulty) {
      // The faulty character is selected the moment the message closes.
      await showMessage('warning', read.message, 'read', () => {
        password.focus();
        password.setSelectionRange(read.start, read.end);
      });
      return false;
    }
    await showRead(read, number);
    return true;
  }

  // Every door that hands the tournament over reads a box the rules do not
  // show first, as Enter does: what it hands over is then what the box and the
  // controls show. After a faulty text it hands over nothing.
  const readingTheBoxFirst = (handOver) => async () => {
    if (engineCall('unread', currentRules()).result && !(await readPasswordBack())) return;
    await handOver();
  };

  // A message about an earlier read, and what it would do as it closes, go
  // when the address changes.
  function dropMessage() {
    whenMessageCloses = null;
    if (messageBox.open) messageBox.close();
  }

  // A link that opens a tournament: "#p=" and the password, as the page writes
  // it or as a player types it.
  async function openAddress() {
    const number = ++readNumber;
    dropMessage();
    const read = readLink(location.hash);
    if (read === null) {
      recompose();
    } else if (read.faulty) {
      if (showRules(defaultRules())) recompose();
      else showPassword(passwordFor(currentRules()));
      await showMessage('warning', read.message, 'link');
    } else {
      await showRead(read, number);
    }
  }

  function allReset() {
    if (showRules(defaultRules())) recompose();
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

  // The page's public address, where it is served from one.
  const pageAddress = () => (/^https?:$/.test(location.protocol) ? location.origin + location.pathname : '');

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

  function step(by) {
    current = (current + by + 16) % 16;
    showCurrentKana();
    const kana = $('BigKana').querySelectorAll('.kana')[current];
    say(`${current + 1}${texts.StepAt}${kana.lastChild.textContent}`);
  }

  async function keepScreenOn() {
    try {
      wakeLock = await navigator.wakeLock?.request('screen');
    } catch {
      wakeLock = null;
    }
  }

  // A password typed or pasted into the box is what the player means to enter:
  // it is read first, so the view never shows another one.
  function openBigView() {
    const kana = [...engineOutput('shown', currentRules()).replaceAll('\u3000', '')];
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
    speakFrom(bigView);
    bigView.showModal();
    bigView.scrollTo(0, 0);
    showCurrentKana();
    keepScreenOn();
  }

  // The tournament's QR code as an SVG drawn from the engine's path of dark modules.
  const SVG = 'http://www.w3.org/2000/svg';

  function qrCode() {
    const { result: modules, text } = engineCall('qr', currentRules(), pageAddress());
    return { modules, path: modules ? text : '' };
  }

  function openQrView() {
    const { modules, path } = qrCode();
    if (!modules) {
      showFailure(texts.QrTooLong);
      return;
    }
    const svg = document.createElementNS(SVG, 'svg');
    svg.setAttribute('viewBox', `0 0 ${modules} ${modules}`);
    svg.setAttribute('shape-rendering', 'crispEdges');
    svg.setAttribute('role', 'img');
    svg.setAttribute('aria-label', $('QrTitle').textContent);
    const light = document.createElementNS(SVG, 'rect');
    light.setAttribute('width', modules);
    light.setAttribute('height', modules);
    light.setAttribute('fill', '#ffffff');
    const dark = document.createElementNS(SVG, 'path');
    dark.setAttribute('d', path);
    dark.setAttribute('fill', '#000000');
    svg.append(light, dark);
    $('QrCode').replaceChildren(svg);
    $('QrPassword').textContent = engineOutput('shown', currentRules());
    $('QrCarries').textContent = engineOutput('qr_carries', currentRules(), pageAddress());
    const view = $('QrView');
    svg.setAttribute('width', 0);
    svg.setAttribute('height', 0);
    view.showModal();
    fitQrCode(svg, modules);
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

  // The tournament's picture, drawn whenever the rules change (not at the
  // tap, which some phones stop honouring during slow work).
  const card = { key: '', url: '', file: null };

  // The card as the engine lays it out; nothing where the tournament has no
  // QR code: no picture is made without it.
  function cardLayout() {
    const { result, text } = engineCall('card', currentRules(), pageAddress());
    return result < 0 ? null : JSON.parse(text);
  }

  function drawCard() {
    const layout = cardLayout();
    if (!layout) return null;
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
    const { modules, path } = qrCode();
    const { left, top, size } = layout.qr;
    context.fillStyle = '#ffffff';
    context.fillRect(left, top, size, size);
    const scale = Math.floor(size / modules);
    const offset = (size - scale * modules) / 2;
    context.setTransform(scale, 0, 0, scale, left + offset, top + offset);
    context.fillStyle = '#000000';
    context.fill(new Path2D(path));
    return canvas;
  }

  const cardKey = () => JSON.stringify([currentRules(), password.value.slice(0, 64), pageAddress()]);

  function renderCard() {
    const key = cardKey();
    if (card.key === key) return;
    const canvas = drawCard();
    card.key = key;
    card.url = canvas?.toDataURL('image/png') ?? '';
    card.file = canvas ? new File([decodeBase64(card.url.slice(card.url.indexOf(',') + 1))], cardFileName(),
      { type: 'image/png' }) : null;
  }

  const cardFileName = () => engineOutput('card_file_name', currentRules());

  let cardTimer;
  function renderCardSoon() {
    clearTimeout(cardTimer);
    cardTimer = setTimeout(() => (window.requestIdleCallback ?? ((run) => run()))(renderCard), 200);
  }

  function saveImage() {
    renderCard();
    if (!card.url) {
      showFailure(texts.QrTooLong);
      return;
    }
    const link = document.createElement('a');
    link.href = card.url;
    link.download = cardFileName();
    link.click();
    showCopyStatus(true, 'ImageSaved');
  }

  // The phone's share sheet: the announcement and the link, and the picture
  // where the browser takes files.
  const isIos = () => /iPad|iPhone|iPod/.test(navigator.userAgent) ||
    (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);

  function shareData() {
    const data = { title: document.title, text: engineOutput('announce', currentRules()) };
    if (pageAddress()) data.url = location.href;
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
    $('PassCopy').addEventListener('click', () => copyText(password.value, 'Copied'));
    $('ReadBack').addEventListener('click', readPasswordBack);
    $('Reset').addEventListener('click', () => {
      allReset();
      sayPasswordSoon();
    });
    $('Announce').addEventListener('click', readingTheBoxFirst(() =>
      copyText(engineOutput('announce', currentRules(), pageAddress()), 'AnnouncementCopied')));
    $('CopyLink').addEventListener('click', readingTheBoxFirst(() => copyText(location.href, 'LinkCopied')));
    $('Version').addEventListener('click', () => $('VersionBox').showModal());
    $('MessageOk').addEventListener('click', closeMessage);
    messageBox.addEventListener('cancel', closeMessage);
    $('Big').addEventListener('click', readingTheBoxFirst(openBigView));
    $('Qr').addEventListener('click', readingTheBoxFirst(openQrView));
    $('SaveImage').addEventListener('click', readingTheBoxFirst(saveImage));
    $('Share').addEventListener('click', readingTheBoxFirst(share));
    password.addEventListener('input', renderCardSoon);
    password.addEventListener('input', fitPasswordBox);
    new ResizeObserver(fitPasswordBox).observe(password.parentElement);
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
    // Space, Enter and → step on, ← back, as in the window; Esc and 閉じる close.
    bigView.addEventListener('keydown', (event) => {
      if (event.target === $('BigClose') && (event.key === 'Enter' || event.key === ' ')) return;
      if (event.key === 'ArrowRight' || event.key === 'Enter' || event.key === ' ') {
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
    bigView.addEventListener('close', () => {
      wakeLock?.release().catch(() => {});
      wakeLock = null;
    });
    window.addEventListener('hashchange', openAddress);
    window.addEventListener('beforeprint', () => {
      const lines = engineOutput('announce', currentRules()).split('\n');
      $('PrintPassword').textContent = lines[1];
      $('PrintRules').textContent = lines.slice(2).join('\n');
    });
  }

  // Says what is missing; the box stays empty and the controls stay disabled.
  function cannotRun(notice) {
    const shown = $('Notice');
    shown.textContent = texts[notice];
    shown.hidden = false;
    document.documentElement.dataset.engine = 'missing';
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
    // The password shows at once; a box about a hand-written link may follow.
    openAddress();
    for (const control of document.querySelectorAll('.live, input[type="radio"], input[type="checkbox"]')) {
      control.disabled = false;
    }
    listen();
    if (!messageBox.open) $('PassCopy').focus({ focusVisible: false });
    document.documentElement.dataset.engine = 'ready';
    offerOffline();
    offerSharing();
  }

  start();
}
