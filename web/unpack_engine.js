// The engine is inlined gzip-compressed, in base64. It is unpacked while the
// rest of the page is parsed; the page's script, at the foot of the body,
// compiles what it finds unpacked by then.
'use strict';

// The page's script decodes its pictures with it too.
globalThis.decodeBase64 = (base64) => {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
  const binary = atob(base64);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
};

globalThis.unpackedEngine = (async () => {
  const packed = decodeBase64(document.getElementById('engine').textContent.trim());
  const unpacked = new Response(packed).body.pipeThrough(new DecompressionStream('gzip'));
  return new Response(unpacked).arrayBuffer();
})();
