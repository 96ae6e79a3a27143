// The bridge: the engine, the C++ of the desktop window compiled to
// WebAssembly, holds the page's one tournament. The page hands it each event
// and asks it each question through one call, a JSON request in and a JSON
// answer out, and renders what it answers. The script runs as the parser
// reaches the foot of the body, so the first password is in the box when
// the page is first drawn.

const $ = (id) => document.getElementById(id);
// The texts the script shows or says, and the numbers it shares with the
// engine: written once in C++, handed over by the page.
const { LARGE_TEXT } = JSON.parse($('bridge').textContent);
const texts = JSON.parse($('texts').textContent);

let module;
let engine;
// After a large text the engine is started afresh, which gives its grown
// memory back; the view it last answered is handed to the new one first.
let viewToRestore = null;

const imports = {
  // Views of the memory are made after every call, so growth needs no notice.
  env: { emscripten_notify_memory_growth() {} },
  wasi_snapshot_preview1: {
    proc_exit(code) {
      throw new Error(`pinword engine stopped (${code})`);
    },
  },
};

function showEngineMemory() {
  document.documentElement.dataset.engineMemory = engine.memory.buffer.byteLength;
}

// Compiled and started on the spot, not in the background: a background
// compile ends only after the page is first drawn, a frame without a password.
function startEngine() {
  const instance = new WebAssembly.Instance(module, imports);
  instance.exports._initialize?.();
  engine = instance.exports;
  showEngineMemory();
}

function loadEngine(bytes) {
  module = new WebAssembly.Module(bytes);
  startEngine();
}

// UTF-16 both ways, as the page's strings are.
function send(request) {
  const text = JSON.stringify(request);
  // The request's room may grow the memory: the view is made after it.
  const at = engine.pinword_request(text.length);
  const units = new Uint16Array(engine.memory.buffer, at, text.length);
  for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
  const length = engine.pinword_call();
  const answer = JSON.parse(new TextDecoder('utf-16le').decode(
    new Uint16Array(engine.memory.buffer, engine.pinword_answer(), length)));
  if (answer.error) throw new Error(`pinword engine: ${answer.error}`);
  return { answer, large: Math.max(text.length, length) >= LARGE_TEXT };
}

// A fresh engine takes the tournament the last one held: the rules, then the
// box's text, from which it keeps a check character as before.
function restore(view) {
  send({ event: 'start', address: location.href });
  send({ event: 'rules', rules: view.rules });
  send({ event: 'box', text: view.box });
}

// One call: the request's event, if any, and its questions ("ask"); the
// answer holds the view to render and each question's answer by name.
function call(request) {
  if (viewToRestore) {
    restore(viewToRestore);
    viewToRestore = null;
  }
  const { answer, large } = send(request);
  if (large) {
    startEngine();
    viewToRestore = answer.view;
  }
  showEngineMemory();
  return answer;
}
