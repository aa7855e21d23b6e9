// Usage: node make_command.js wasi.js PROGRAM.wasm node_main.js OUTPUT.js
// Writes the Node.js command: a script that names node on its first line,
// executable by everyone, of the loader, the program's WebAssembly as
// base64 and the command's driver.
'use strict';
const fs = require('fs');
const [loader, program, driver, output] = process.argv.slice(2);
const base64 = fs.readFileSync(program).toString('base64');
fs.writeFileSync(output, `#!/usr/bin/env node\n${fs.readFileSync(loader, 'utf8')}\n` +
  `// pageweld's WebAssembly.\nconst pageweld_wasm = '${base64}';\n\n` +
  fs.readFileSync(driver, 'utf8'));
fs.chmodSync(output, 0o755);
