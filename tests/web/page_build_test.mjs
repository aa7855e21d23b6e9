// Usage: node tests/web/page_build_test.mjs
// The build's two makers of the page's files, run on the page's sources in
// a scratch folder, with stand-ins for the program's two scripts: the page
// as one file (cmake/one_file_page.js), whose policy must name exactly the
// scripts and styles it holds, which must name no other file, say in every
// language to download it again, come out the same from another path, and
// refuse what cannot stand inline; and the served page's service worker
// (cmake/service_worker.js), whose list must be the page's files, each with
// the SHA-256 of its bytes, and whose version must change with any byte of
// them or of the worker's code.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import test from 'node:test';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const scratch = mkdtempSync(join(tmpdir(), 'pageweld-page-build-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));
const rules = createRequire(import.meta.url)(join(root, 'web', 'rules.js'));

// The page's folder as the build makes it, at a new path: web/, with
// stand-ins for the program's scripts; EDITS ({ file: text }) replace files.
let folders = 0;
function page_folder(edits = {}) {
  folders += 1;
  const dir = join(scratch, `web-${folders}`);
  cpSync(join(root, 'web'), dir, { recursive: true });
  writeFileSync(join(dir, 'pageweld-web.js'), 'const pageweld_wasi = {};\n');
  writeFileSync(join(dir, 'pageweld-wasm.js'), "const pageweld_wasm = 'AGFzbQEAAAA=';\n");
  for (const [file, text] of Object.entries(edits)) {
    writeFileSync(join(dir, file), text);
  }
  return dir;
}

function run(script, ...args) {
  return spawnSync(process.execPath, [join(root, 'cmake', script), ...args], { encoding: 'utf8' });
}

// The page made into one file from DIR: the run and the file's text.
function one_file(dir) {
  const output = join(dir, '..', `${dir.split('/').pop()}.html`);
  const ran = run('one_file_page.js', dir, output);
  return { ran, output, html: existsSync(output) ? readFileSync(output, 'utf8') : null };
}

const sha256 = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;
const index = readFileSync(join(root, 'web', 'index.html'), 'utf8');
const scripts_in_order = Array.from(index.matchAll(/<script src="([^"]+)" defer>/g),
  ([, file]) => file).filter((file) => file !== 'offline.js');

test('the page as one file', async (t) => {
  // A script that holds what a replacement could take for its patterns.
  const edits = { 'drop.js': `${readFileSync(join(root, 'web', 'drop.js'), 'utf8')}` +
    "const patterns = ['$&', \"$'\", '$`', '$1', '$$'];\n" };
  const dir = page_folder(edits);
  const { ran, html } = one_file(dir);
  assert.equal(ran.status, 0, ran.stderr);
  const scripts = Array.from(html.matchAll(/<script>([\s\S]*?)<\/script>/g), ([, text]) => text);
  const styles = Array.from(html.matchAll(/<style>([\s\S]*?)<\/style>/g), ([, text]) => text);
  const policy = /<meta http-equiv="Content-Security-Policy"\s+content="([^"]*)">/.exec(html)[1];

  await t.test('holds every script of the page, in its order, joined into one at the end ' +
    'of the body, without the lines that are comments alone', () => {
    assert.deepEqual(scripts, [scripts_in_order.map((file) => readFileSync(join(dir, file), 'utf8')
      .split('\n').filter((line) => !line.trimStart().startsWith('//')).join('\n')).join('\n')]);
    assert.ok(scripts[0].includes("'use strict';\n/* exported pageweld_rules */\nconst"),
      'rules.js without its comment lines, its code as it stands');
    assert.ok(html.endsWith(`<script>${scripts[0]}</script>\n</body>\n</html>\n`));
  });
  await t.test('holds its style sheets without their comments, the notice\'s alone in the ' +
    'head, the others after the notice, which comes first', () => {
    // (Comments on lines of their own, as all of the page's are.)
    const bare = (file) => readFileSync(join(dir, file), 'utf8')
      .replace(/^[ \t]*\/\*[^]*?\*\/\n/gm, '');
    assert.deepEqual(styles, ['notice.css', 'style.css', 'noscript.css'].map(bare));
    assert.ok(styles.every((style) => !style.includes('/*')), 'no comment left');
    assert.ok(html.includes(`<style>${styles[0]}</style>\n</head>\n<body>\n<main>\n  <div id="notice"`),
      'the notice first in the body, its style sheet the head\'s last element');
    assert.match(html, /<\/div>\n<style>[^]*?<\/style>\n<noscript><style>[^]*?<\/style><\/noscript>\n {2}<h1>/,
      'the other style sheets right after the notice, the one read without JavaScript only then');
  });
  await t.test('shows the notice whole in English to a copy cut short after its first 1.6 KB',
    () => {
      // Before the notice stands the head alone, which nothing can show
      // before its end; 1,600 bytes are less than 1 % of the page as
      // built (165 KB), whose program these stand-ins leave out.
      const english = rules.languages[0].words.needs_download;
      const end = Buffer.byteLength(html.slice(0, html.indexOf(english) + english.length));
      assert.ok(end <= 1600, `the notice's English words end at byte ${end}`);
    });
  await t.test('lets in only what it holds, by hash, and WebAssembly', () => {
    assert.equal(policy, `default-src 'none'; script-src ${scripts.map(sha256).join(' ')} ` +
      `'wasm-unsafe-eval'; style-src ${styles.map(sha256).join(' ')}; img-src data:; ` +
      "base-uri 'none'; form-action 'none'");
  });
  await t.test('names no other file, and none of what only a served folder has', () => {
    assert.deepEqual(Array.from(html.matchAll(/\b(?:src|href)="([^"]*)"/g),
      ([, url]) => url.slice(0, 26)), ['data:image/svg+xml;base64,']);
    // (app.js links a manifest only where the page has the element.)
    assert.ok(!html.replace(/<script>[^]*?<\/script>/g, '').includes('manifest') &&
      !html.includes('serviceWorker'));
  });
  await t.test('says before its scripts run, in every language, to download it again', () => {
    const notice = /<div id="notice"[^>]*>([\s\S]*?)<\/div>/.exec(html)[1];
    const said = Array.from(notice.matchAll(/<p lang="([a-z]+)">([^<]*)<\/p>/g),
      ([, code, text]) => [code, text.replace(/&amp;/g, '&')]);
    // A language that has no words for it yet is said by the English.
    assert.deepEqual(said, rules.languages.filter(({ words }) => words.needs_download !== undefined)
      .map(({ code, words }) => [code, words.needs_download]));
    // (the scripts hold the folder's words, which this page never says).
    const markup = html.replace(/<script>[^]*?<\/script>/g, '');
    assert.ok(!markup.includes('Unzip') && !markup.includes('index.html'), markup);
    assert.match(html, /<meta name="pageweld-page" content="one file">/);
  });
  await t.test('is the same bytes from another path and another build', () => {
    assert.equal(one_file(page_folder(edits)).html, html);
  });
});

test('index.html names exactly the files that the build lists as the page\'s', () => {
  const cmake = readFileSync(join(root, 'cmake', 'wasm_outputs.cmake'), 'utf8');
  // (index.html links English's manifest; app.js links each language's.)
  const listed = /^set\(web_files ([^)]*)\)/m.exec(cmake)[1].split(/\s+/)
    .filter((file) => file !== '' && file !== 'index.html' &&
      !/^manifest-(?!en\.)[a-z]+\.webmanifest$/.test(file));
  // The program's two scripts, which the build makes, are not web/'s.
  const named = Array.from(index.matchAll(/ (?:src|href)="([^"]+)"/g), ([, file]) => file)
    .filter((file) => !['pageweld-web.js', 'pageweld-wasm.js'].includes(file));
  assert.deepEqual([
    ...named.filter((file) => !listed.includes(file)).map((file) => `index.html names ${file}, ` +
      'which the list of the page\'s files in cmake/wasm_outputs.cmake lacks'),
    ...listed.filter((file) => !named.includes(file)).map((file) => 'cmake/wasm_outputs.cmake ' +
      `lists ${file} as the page's, which index.html does not name`),
  ], []);
});

test('what cannot stand inline is refused, and nothing written', async (t) => {
  for (const [what, edits, said] of [
    ['a script that ends its element', { 'drop.js': "const end = '</script>';\n" },
      'drop.js holds </script, so it cannot stand inside <script>'],
    ['a script that opens an HTML comment', { 'rules.js': "const x = '<!--';\n" },
      'rules.js holds <!--, so it cannot stand inside <script>'],
    ['a style sheet that ends its element', { 'style.css': 'a::after { content: "</STYLE>"; }\n' },
      'style.css holds </STYLE, so it cannot stand inside <style>'],
    ['a file named that it cannot hold', { 'index.html': index.replace('<title>',
      '<link rel="preload" href="app.js">\n<title>') },
    'index.html has <link rel="preload" href="app.js">, which this page cannot hold inline'],
    ['a script named that is not there', { 'index.html': index.replace('<title>',
      '<script src="extra.js" defer></script>\n<title>') },
    'index.html names extra.js, which is not beside it: the list of the page\'s files in ' +
      'cmake/wasm_outputs.cmake may lack it'],
  ]) {
    await t.test(what, () => {
      const { ran, html } = one_file(page_folder(edits));
      assert.deepEqual([ran.status, ran.stderr, html], [1, `one_file_page.js: ${said}\n`, null]);
    });
  }
});

test('the served folder: the page\'s scripts joined into one, the other files as they are',
  async (t) => {
    const cmake = readFileSync(join(root, 'cmake', 'wasm_outputs.cmake'), 'utf8');
    const page_files = [...(/^set\(web_files ([^)]*)\)/m.exec(cmake)[1].split(/\s+/)
      .filter((file) => file !== '')), 'pageweld-web.js', 'pageweld-wasm.js'];
    const serve = (dir, files = page_files) => {
      const list = join(dir, '..', `${dir.split('/').pop()}-files.txt`);
      writeFileSync(list, `${files.join('\n')}\n`);
      const out = `${dir}-served`;
      const listed = `${out}.txt`;
      return { ran: run('served_folder.js', dir, list, out, listed), out, listed };
    };
    const dir = page_folder();
    const { ran, out, listed } = serve(dir);
    assert.equal(ran.status, 0, ran.stderr);
    const served = readFileSync(join(out, 'index.html'), 'utf8');
    const in_order = Array.from(index.matchAll(/<script src="([^"]+)" defer>/g), ([, file]) => file)
      .filter((file) => !file.startsWith('pageweld-'));
    await t.test('index.html names three scripts, the program\'s two and the page\'s, and ' +
      'is otherwise as it was', () => {
      assert.deepEqual(Array.from(served.matchAll(/<script src="([^"]+)" defer>/g),
        ([, file]) => file), ['pageweld-web.js', 'pageweld-wasm.js', 'pageweld-page.js']);
      const without_scripts = (html) => html.replace(/^<script [^\n]*\n/gm, '');
      assert.equal(without_scripts(served), without_scripts(index));
    });
    await t.test('its script is each of the page\'s in index.html\'s order, without its ' +
      'lines that are comments alone', () => {
      const code = (file) => readFileSync(join(dir, file), 'utf8').split('\n')
        .filter((line) => !line.trim().startsWith('//')).join('\n');
      assert.equal(readFileSync(join(out, 'pageweld-page.js'), 'utf8'), in_order.map((file) =>
        `// ${file}\n${code(file)}`).join(''));
    });
    await t.test('every other file as it is, and the list of them with the worker', () => {
      const others = page_files.filter((file) => !in_order.includes(file));
      assert.deepEqual(readFileSync(listed, 'utf8').split('\n'),
        ['index.html', 'pageweld-page.js', ...others.filter((file) => file !== 'index.html'),
          'sw.js', '']);
      for (const file of others.filter((name) => name !== 'index.html')) {
        assert.ok(readFileSync(join(out, file)).equals(readFileSync(join(dir, file))), file);
      }
      assert.deepEqual(in_order.filter((file) => existsSync(join(out, file))), []);
    });
    await t.test('a script that the list lacks is refused, and nothing written', () => {
      const refused = serve(page_folder(), page_files.filter((file) => file !== 'drop.js'));
      assert.deepEqual([refused.ran.status, refused.ran.stderr, existsSync(refused.out)],
        [1, 'served_folder.js: index.html names drop.js, which the list of the page\'s files ' +
          'lacks\n', false]);
    });
  });

test('the service worker keeps exactly the page\'s files, under a version of their bytes',
  async (t) => {
    const files = ['index.html', 'app.js', 'words/en.js', 'icon.svg', 'sw.js'];
    const list = join(scratch, 'files.txt');
    writeFileSync(list, `${files.join('\n')}\n`);
    const worker = (dir) => {
      const ran = run('service_worker.js', dir, list, join(root, 'web', 'worker.js'),
        join(dir, 'sw.js'), join(dir, 'words'));
      assert.equal(ran.status, 0, ran.stderr);
      const text = readFileSync(join(dir, 'sw.js'), 'utf8');
      return { text, version: /const cache_version = '([0-9a-f]{16})';/.exec(text)[1],
        kept: JSON.parse(/const page_files = (\{[^}]*\});/.exec(text)[1]) };
    };
    const dir = page_folder();
    const first = worker(dir);
    await t.test('its list: the folder and every file but itself, each with its SHA-256', () => {
      const sha256 = (file) => createHash('sha256').update(readFileSync(join(dir, file)))
        .digest('hex');
      assert.deepEqual(first.kept, { './': sha256('index.html'), 'index.html': sha256('index.html'),
        'app.js': sha256('app.js'), 'words/en.js': sha256('words/en.js'),
        'icon.svg': sha256('icon.svg') });
    });
    await t.test('the same files, the same worker', () =>
      assert.equal(worker(page_folder()).text, first.text));
    await t.test('one byte changed in any file, a new version', () => {
      const app = readFileSync(join(root, 'web', 'app.js'), 'utf8');
      for (const edits of [{ 'app.js': `${app.slice(0, -1)} ` }, { 'icon.svg': '<svg/>' }]) {
        assert.notEqual(worker(page_folder(edits)).version, first.version);
      }
    });
    await t.test('the worker\'s own code changed, a new version', () => {
      const code = join(scratch, 'worker.js');
      writeFileSync(code, `${readFileSync(join(root, 'web', 'worker.js'), 'utf8')}// changed\n`);
      const other = page_folder();
      const ran = run('service_worker.js', other, list, code, join(other, 'sw.js'),
        join(other, 'words'));
      assert.equal(ran.status, 0, ran.stderr);
      assert.ok(!readFileSync(join(other, 'sw.js'), 'utf8').includes(first.version));
    });
    await t.test('the words it says itself, in each language of the page\'s words, as that ' +
      'language\'s words give them, English where one lacks a key', () => {
      const words = (code) => createRequire(import.meta.url)(join(root, 'web', 'words',
        `${code}.js`));
      const german = words('de');
      const other = page_folder({ 'words/de.js': readFileSync(join(root, 'web', 'words', 'de.js'),
        'utf8').replace(/ {2}not_kept: [\s\S]*?\n(?= {2}\w+: )/, '') });
      const ran = run('service_worker.js', other, list, join(root, 'web', 'worker.js'),
        join(other, 'sw.js'), join(other, 'words'));
      assert.equal(ran.status, 0, ran.stderr);
      const said = JSON.parse(/const page_words = (\{[\s\S]*?\n\});/.exec(
        readFileSync(join(other, 'sw.js'), 'utf8'))[1]);
      const own = (code) => ({ page_title: words(code).page_title, not_kept: words(code).not_kept });
      assert.deepEqual(said, { en: own('en'), fr: own('fr'), nl: own('nl'), es: own('es'),
        de: { page_title: german.page_title, not_kept: words('en').not_kept } });
      assert.equal(Object.keys(said)[0], 'en', 'English first, as the page says it first');
      const unsaid = page_folder({ 'words/en.js': readFileSync(join(root, 'web', 'words', 'en.js'),
        'utf8').replace(/ {2}not_kept: [\s\S]*?\n(?= {2}\w+: )/, '') });
      const refused = run('service_worker.js', unsaid, list, join(root, 'web', 'worker.js'),
        join(unsaid, 'sw.js'), join(unsaid, 'words'));
      assert.deepEqual([refused.status, refused.stderr], [1, 'service_worker.js: words/en.js ' +
        'has no not_kept, which the worker says\n']);
    });
    await t.test('starts strict, then the worker itself', () =>
      assert.ok(first.text.startsWith("'use strict';\n") && first.text.endsWith(
        readFileSync(join(root, 'web', 'worker.js'), 'utf8').replace("'use strict';\n", ''))));
  });
