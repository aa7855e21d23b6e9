// Usage: node one_file_page.js WEB_DIR OUTPUT.html
// Writes the page of WEB_DIR (its index.html and the files it names) as
// one HTML file that needs nothing else: the style sheets and every script
// inline (the scripts without their comment lines), the scripts joined
// into one at the end of the body in the order index.html gives them
// (inline scripts run at once, so there they find the page they deferred
// for), the icon as a data: URL. A copy cut short shows the notice that
// says to download it again wherever it was cut after its first 1.6 KB:
// the head holds only the notice's own style sheet, and the notice comes
// first in the body, before the page's other style sheets. Its
// Content-Security-Policy
// lets in nothing but this script and these styles, each by the SHA-256 of
// the bytes written, and WebAssembly. What only a served folder uses (the web
// app manifest, the script that registers the service worker) stays out;
// the notice said before the scripts run says, in each language, to
// download the file again rather than to unzip a folder, and a meta
// element tells app.js that it is the one file. The output depends on the
// files' bytes alone. Exits 1, writing nothing, where a file cannot be
// inlined as it stands.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { without_comment_lines } = require('./page_scripts.js');

const [web_dir, output] = process.argv.slice(2);
if (output === undefined) {
  console.error('usage: node one_file_page.js WEB_DIR OUTPUT.html');
  process.exit(2);
}
const folder_only = ['offline.js', 'manifest-en.webmanifest'];
// The style sheet that the head holds: the notice's.
const head_style = 'notice.css';

function refuse(why) {
  console.error(`one_file_page.js: ${why}`);
  process.exit(1);
}

// The bytes of FILE, which index.html names; a file not there is refused
// in one sentence.
function bytes_of(file) {
  try {
    return fs.readFileSync(path.join(web_dir, file));
  } catch {
    return refuse(`index.html names ${file}, which is not beside it: the list of the ` +
      'page\'s files in cmake/wasm_outputs.cmake may lack it');
  }
}
const read = (file) => bytes_of(file).toString('utf8');
const sha256 = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8')
  .digest('base64')}'`;
const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// The text of FILE, which must not end the element it goes into early
// (</script, or <!-- which changes how a script's end is found; </style).
// A script comes without its lines that are comments alone, and a style
// sheet without its comments that stand on lines of their own, which are
// for those who read the page's folder (a fifth of its bytes).
const without_style_comments = (text) => text.replace(/^[ \t]*\/\*[\s\S]*?\*\/[ \t]*\n/gm, '');
function inline(file, element) {
  const text = element === 'script' ? without_comment_lines(read(file))
    : without_style_comments(read(file));
  const ends = element === 'script' ? /<\/script|<!--/i : /<\/style/i;
  if (ends.test(text)) {
    refuse(`${file} holds ${ends.exec(text)[0]}, so it cannot stand inside <${element}>`);
  }
  return text;
}

let html = read('index.html').replace(/<!--[\s\S]*?-->\n?/g, '');
const scripts = [];
const styles = [];
// The style elements that follow the notice.
const after_notice = [];
html = html.replace(/^[ \t]*<(script|link)\b[^>]*>(?:<\/script>)?\n/gm, (tag) => {
  const [, src] = /<script src="([^"]+)" defer><\/script>/.exec(tag) ?? [];
  const [, rel, href] = /<link rel="([a-z]+)" href="([^"]+)"[^>]*>/.exec(tag) ?? [];
  if (folder_only.includes(src ?? href)) {
    return '';
  }
  if (src !== undefined) {
    scripts.push(inline(src, 'script'));
    return '';
  }
  if (rel === 'stylesheet') {
    styles.push(inline(href, 'style'));
    if (href === head_style) {
      return `<style>${styles.at(-1)}</style>\n`;
    }
    after_notice.push(`<style>${styles.at(-1)}</style>\n`);
    return '';
  }
  if (rel === 'icon' && href.endsWith('.svg')) {
    const data = bytes_of(href).toString('base64');
    return tag.replace(`href="${href}"`, `href="data:image/svg+xml;base64,${data}"`)
      .replace(' type="image/svg+xml"', '');
  }
  return refuse(`index.html has ${tag.trim()}, which this page cannot hold inline`);
});
// The style sheet read only with JavaScript off.
html = html.replace(/<noscript><link rel="stylesheet" href="([^"]+)"><\/noscript>\n/, (tag, href) => {
  styles.push(inline(href, 'style'));
  after_notice.push(`<noscript><style>${styles.at(-1)}</style></noscript>\n`);
  return '';
});
// Nothing else may name a file: the page would look for it beside itself.
const named = /<script [^>]*>|<link (?![^>]*href="data:)[^>]*>|\b(src|href)="(?!data:)[^"]*"/.exec(html);
if (named !== null) {
  refuse(`index.html names a file that this page does not hold: ${named[0]}`);
}

// The notice's words in every language: to take the file again.
const rules = require(path.resolve(web_dir, 'rules.js'));
const notice = rules.languages.filter(({ words }) => words.needs_download !== undefined)
  .map(({ code, words }) => `    <p lang="${code}">${escape(words.needs_download)}</p>\n`);
// The notice moves to the start of <main>, the other styles after it.
let notice_div = '';
html = html.replace(/( {2}<div id="notice"[^>]*>\n)[\s\S]*?( {2}<\/div>\n)/,
  (all, start, end) => {
    notice_div = `${start}${notice.join('')}${end}`;
    return '';
  });
html = html.replace('<main>\n', () => `<main>\n${notice_div}${after_notice.join('')}`);

const joined = scripts.join('\n');
const policy = ["default-src 'none'",
  `script-src ${sha256(joined)} 'wasm-unsafe-eval'`,
  `style-src ${styles.map(sha256).join(' ')}`, 'img-src data:', "base-uri 'none'",
  "form-action 'none'"].join('; ');
html = html.replace(/(<meta http-equiv="Content-Security-Policy"\s+content=")[^"]*"/,
  (all, start) => `${start}${policy}"`);
html = html.replace('<title>', '<meta name="pageweld-page" content="one file">\n<title>');
// (A function, so that no "$&" or "$'" of a script is taken as a pattern.)
html = html.replace('</body>', () => `<script>${joined}</script>\n</body>`);
for (const [what, present] of [['the policy', html.includes(policy)],
  ['the notice', notice.length > 0 && html.includes(`<main>\n${notice_div}`)],
  ['the style sheets', after_notice.length === styles.length - 1 &&
    html.includes(`<style>${styles[0]}</style>\n</head>`)],
  ['the scripts', scripts.length > 0]]) {
  if (!present) {
    refuse(`${what} could not be put into index.html`);
  }
}
fs.writeFileSync(output, html);
