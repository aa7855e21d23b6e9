// Usage: node service_worker.js WEB_DIR WEB_FILES WORKER.js OUTPUT.js
// Writes the served page's service worker: WORKER.js after the version of
// the page's files, from a SHA-256 of their names and bytes, and their list
// (WEB_FILES, a path a line, but for the worker itself), with the folder
// itself, the address that opens index.html.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [web_dir, files_list, worker, output] = process.argv.slice(2);
if (output === undefined) {
  console.error('usage: node service_worker.js WEB_DIR WEB_FILES WORKER.js OUTPUT.js');
  process.exit(2);
}
const files = fs.readFileSync(files_list, 'utf8').split('\n')
  .filter((file) => file !== '' && file !== path.basename(output));
const hash = crypto.createHash('sha256');
for (const file of files) {
  const bytes = fs.readFileSync(path.join(web_dir, file));
  hash.update(`${file} ${bytes.length}\n`).update(bytes);
}
const version = hash.digest('hex').slice(0, 16);
fs.writeFileSync(output, `'use strict';\n// pageweld's files, version ${version}, as the build lists them.\n` +
  `const cache_version = '${version}';\n` +
  `const page_files = ${JSON.stringify(['./', ...files], null, 2)};\n` +
  fs.readFileSync(worker, 'utf8').replace(/^'use strict';\n/, ''));
