// Usage: node service_worker.js WEB_DIR WEB_FILES WORKER.js OUTPUT.js WORDS_DIR
// Writes the served page's service worker: WORKER.js after the version of
// the page's files and the SHA-256 of each (WEB_FILES, a path a line, but
// for the worker itself, and the folder itself, the address that opens
// index.html), and the words the worker says itself, worker_keys, in each
// language of the page's words, WORDS_DIR/CODE.js (English where one
// lacks a key): the served folder holds them joined into its script.
// The version is made from every file's name, length and
// bytes and from the worker's own code, so that no two workers share a
// version: the worker deletes the cache of its version where it could not
// fill it whole.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [web_dir, files_list, worker, output, words_dir] = process.argv.slice(2);
if (words_dir === undefined) {
  console.error('usage: node service_worker.js WEB_DIR WEB_FILES WORKER.js OUTPUT.js WORDS_DIR');
  process.exit(2);
}
const files = fs.readFileSync(files_list, 'utf8').split('\n')
  .filter((file) => file !== '' && file !== path.basename(output));
const code = fs.readFileSync(worker, 'utf8').replace(/^'use strict';\n/, '');
const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
const hash = crypto.createHash('sha256');
const kept = {};
for (const file of files) {
  const bytes = fs.readFileSync(path.join(web_dir, file));
  hash.update(`${file} ${bytes.length}\n`).update(bytes);
  kept[file] = sha256(bytes);
}
if (kept['index.html'] === undefined) {
  console.error(`service_worker.js: ${files_list} does not list index.html, which the folder opens`);
  process.exit(1);
}
// The words of the page that the worker says where it has nothing kept.
const worker_keys = ['page_title', 'not_kept'];
// English first, whose words the page without its files says first.
const word_files = fs.readdirSync(words_dir).filter((file) => /^[a-z]+\.js$/.test(file)).sort();
const languages = [...word_files.filter((file) => file === 'en.js'),
  ...word_files.filter((file) => file !== 'en.js')].map((file) => ({
  code: path.basename(file, '.js'), words: require(path.resolve(words_dir, file)) }));
const english = languages.find(({ code }) => code === 'en')?.words ?? {};
const unsaid = worker_keys.filter((key) => typeof english[key] !== 'string');
if (unsaid.length > 0) {
  console.error(`service_worker.js: words/en.js has no ${unsaid.join(', ')}, which the worker says`);
  process.exit(1);
}
const worker_words = Object.fromEntries(languages.map(({ code, words }) =>
  [code, Object.fromEntries(worker_keys.map((key) => [key, words[key] ?? english[key]]))]));
hash.update(`${path.basename(worker)} ${code.length}\n`).update(code);
const version = hash.digest('hex').slice(0, 16);
fs.writeFileSync(output, `'use strict';\n// pageweld's files, version ${version}, as the build lists them, ` +
  'each with the SHA-256 of its bytes.\n' +
  `const cache_version = '${version}';\n` +
  `const page_files = ${JSON.stringify({ './': kept['index.html'], ...kept }, null, 2)};\n` +
  `const page_words = ${JSON.stringify(worker_words, null, 2)};\n` +
  code);
