// Usage: node served_folder.js PAGE_DIR PAGE_FILES OUTPUT_DIR WEB_FILES
// Writes the page's folder as it is served and unzipped, OUTPUT_DIR, from
// the page's files in PAGE_DIR (PAGE_FILES, a path a line): the page's own
// scripts joined into one, pageweld-page.js, in the order index.html gives
// them and without their lines that are comments alone (as the page as
// one file holds them: a fifth of their bytes, for those who read the
// sources), which index.html then names in place of the first of them, as
// a browser fetches and runs one script sooner than seventeen; the
// program's two scripts, named in the page's words, and every other file
// as they are. WEB_FILES is written with the folder's files, a path a
// line, and sw.js, which the served page's worker is made into. Exits 1
// where index.html does not name its scripts as the build expects.
'use strict';
const fs = require('fs');
const path = require('path');
const { without_comment_lines } = require('./page_scripts.js');

const [page_dir, page_files, output_dir, web_files] = process.argv.slice(2);
if (web_files === undefined) {
  console.error('usage: node served_folder.js PAGE_DIR PAGE_FILES OUTPUT_DIR WEB_FILES');
  process.exit(2);
}
const joined_name = 'pageweld-page.js';
const program_scripts = ['pageweld-web.js', 'pageweld-wasm.js'];

function refuse(why) {
  console.error(`served_folder.js: ${why}`);
  process.exit(1);
}

const files = fs.readFileSync(page_files, 'utf8').split('\n').filter((file) => file !== '');
const index = fs.readFileSync(path.join(page_dir, 'index.html'), 'utf8');
const tag = /^<script src="([^"]+)" defer><\/script>\n/gm;
const scripts = Array.from(index.matchAll(tag), ([, src]) => src)
  .filter((src) => !program_scripts.includes(src));
const unlisted = scripts.filter((src) => !files.includes(src));
if (scripts.length === 0 || unlisted.length > 0) {
  refuse(scripts.length === 0 ? 'index.html names none of the page\'s scripts'
    : `index.html names ${unlisted.join(', ')}, which the list of the page's files lacks`);
}
// Each script without its comment lines, after a line that names its file.
const joined = scripts.map((src) => `// ${src}\n${without_comment_lines(
  fs.readFileSync(path.join(page_dir, src), 'utf8'))}`).join('');
let first = true;
const served_index = index.replace(tag, (line, src) => {
  if (program_scripts.includes(src)) {
    return line;
  }
  const kept = first ? `<script src="${joined_name}" defer></script>\n` : '';
  first = false;
  return kept;
});

fs.rmSync(output_dir, { recursive: true, force: true });
const served = [];
for (const file of files) {
  if (scripts.includes(file)) {
    continue;
  }
  fs.mkdirSync(path.dirname(path.join(output_dir, file)), { recursive: true });
  if (file === 'index.html') {
    fs.writeFileSync(path.join(output_dir, file), served_index);
  } else {
    fs.copyFileSync(path.join(page_dir, file), path.join(output_dir, file));
  }
  served.push(file);
}
fs.writeFileSync(path.join(output_dir, joined_name), joined);
served.splice(served.indexOf('index.html') + 1, 0, joined_name);
fs.writeFileSync(web_files, `${[...served, 'sw.js'].join('\n')}\n`);
