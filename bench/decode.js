// Usage: node bench/decode.js PAGEWELD_WASM_JS [ROUNDS]
// Times, side by side in one run, the ways the page can turn its program's
// WebAssembly, carried as base64 text in pageweld-wasm.js, into bytes: the
// way it did (Uint8Array.from with a function called for each byte), a
// plain loop over the decoded text, and Uint8Array.fromBase64 where the
// engine has it. Each round runs each way once, in turn, the order reversed
// every other round; it prints each way's median and its time against the
// first, and checks that all give the same bytes.
'use strict';
const fs = require('fs');

const [file, rounds_text = '201'] = process.argv.slice(2);
if (file === undefined) {
  console.error('usage: node bench/decode.js PAGEWELD_WASM_JS [ROUNDS]');
  process.exit(2);
}
const text = /pageweld_wasm = '([A-Za-z0-9+/=]+)'/.exec(fs.readFileSync(file, 'utf8'))[1];

const ways = {
  'Uint8Array.from(atob(s), fn)': (s) => Uint8Array.from(atob(s), (c) => c.charCodeAt(0)),
  'a loop over atob(s)': (s) => {
    const binary = atob(s);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i += 1) {
      bytes[i] = binary.charCodeAt(i);
    }
    return bytes;
  },
};
if (typeof Uint8Array.fromBase64 === 'function') {
  ways['Uint8Array.fromBase64(s)'] = (s) => Uint8Array.fromBase64(s);
}
const names = Object.keys(ways);
const first = ways[names[0]](text);
for (const name of names) {
  const bytes = ways[name](text);
  if (bytes.length !== first.length || bytes.some((byte, i) => byte !== first[i])) {
    throw new Error(`${name} gives other bytes`);
  }
}
const times = Object.fromEntries(names.map((name) => [name, []]));
for (let round = 0; round < Number(rounds_text); round += 1) {
  for (const name of round % 2 === 0 ? names : [...names].reverse()) {
    const started = process.hrtime.bigint();
    ways[name](text);
    times[name].push(Number(process.hrtime.bigint() - started) / 1e6);
  }
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const base = median(times[names[0]]);
console.log(`${first.length} bytes from ${text.length} characters of base64, ` +
  `${rounds_text} rounds, Node.js ${process.version}`);
for (const name of names) {
  const ms = median(times[name]);
  console.log(`${name}: ${ms.toFixed(3)} ms, ${(ms / base).toFixed(2)}x`);
}
