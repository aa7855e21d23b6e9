// Usage: node embed_wasm.js PROGRAM.wasm OUTPUT.js
// Writes the page's copy of the program's WebAssembly as a script, so that
// the page can load it from its own folder, opened from disk or from a
// server alike, and compile it once.
'use strict';
const fs = require('fs');
const [input, output] = process.argv.slice(2);
const base64 = fs.readFileSync(input).toString('base64');
fs.writeFileSync(output, `'use strict';\n// pageweld's WebAssembly, for app.js.\n` +
  `const pageweld_wasm = '${base64}';\n`);
