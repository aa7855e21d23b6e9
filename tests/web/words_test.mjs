// Usage: node tests/web/words_test.mjs
//        node tests/web/words_test.mjs --reviewed LANGUAGE
// The page's words kept in step, under plain Node.js: every language of
// the rules' list has its file, its script, its entry among the page's
// files, its paragraphs in index.html and its mention in the README; every
// language has the keys of English with the same placeholders, none left
// as English unless meant, each written as its language writes (French
// no-break spaces, no straight double quotes, no double spaces); every key
// is used and every key used is there; index.html's English is en.js's;
// the README quotes the page's words as the page says them; and each
// translation was looked at since its English last changed.
//
// A translation records, in web/words/reviewed.json, the English of each
// key as it was when the translation was last looked at, as gettext marks
// a changed message fuzzy: once the English changes, the check fails until
// the language is looked at again and marked so, with --reviewed LANGUAGE,
// which records the English as it is now.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const web = join(root, 'web');
const read = (...path) => readFileSync(join(root, ...path), 'utf8');
const rules = createRequire(import.meta.url)('../../web/rules.js');
const english = rules.languages[0].words;
const reviewed_path = join(web, 'words', 'reviewed.json');
const reviewed = JSON.parse(readFileSync(reviewed_path, 'utf8'));

if (process.argv[2] === '--reviewed') {
  const code = process.argv[3];
  if (!rules.languages.slice(1).some((language) => language.code === code)) {
    console.error(`usage: words_test.mjs --reviewed ${rules.languages.slice(1)
      .map((language) => language.code).join('|')}`);
    process.exit(2);
  }
  reviewed[code] = { ...english };
  writeFileSync(reviewed_path, `${JSON.stringify(reviewed, null, 2)}\n`);
  console.log(`${code}: marked as looked at against the English of web/words/en.js`);
  process.exit(0);
}

const codes = rules.languages.map(({ code }) => code);
const translations = rules.languages.slice(1);
// The keys whose words a translation may leave as the English ones, as
// meant: the join of a list's clauses, which these write as English does.
const meant_as_english = { fr: [], de: ['summary_join'], nl: ['summary_join'], es: ['summary_join'] };

const html = read('web', 'index.html');
const squeeze = (text) => text.replace(/[ \t\r\n]+/g, ' ').replace(/&nbsp;/g, '\u00a0')
  .replace(/&amp;/g, '&').trim();
// The paragraphs of the block of index.html that BLOCK matches, by language.
function paragraphs(block) {
  const found = block.exec(html);
  assert.notEqual(found, null, `index.html has no ${block}`);
  return Object.fromEntries(Array.from(found[1].matchAll(/<p lang="([a-z]+)">([\s\S]*?)<\/p>/g),
    ([, code, text]) => [code, squeeze(text)]));
}
// The README's section on the page.
const readme = read('README.md');
const page_section = readme.slice(readme.indexOf('## The web page'),
  readme.indexOf('\n## ', readme.indexOf('## The web page') + 1));

test('each language of the list is in every place that names one', async (t) => {
  const notice = paragraphs(/<div id="notice"[^>]*>([\s\S]*?)<\/div>/);
  const noscript = paragraphs(/<noscript><div class="notice">([\s\S]*?)<\/div><\/noscript>/);
  const files = readdirSync(join(web, 'words')).filter((name) => name.endsWith('.js')).sort();
  const listed = read('cmake', 'wasm_outputs.cmake');
  const web_files = /set\(web_files ([^)]*)\)/.exec(listed)[1].split(/\s+/);
  await t.test('a words file for each language, and none more', () =>
    assert.deepEqual(files, codes.map((code) => `${code}.js`).sort()));
  for (const { code, words } of rules.languages) {
    await t.test(code, () => {
      assert.match(html, new RegExp(`<script src="words/${code}\\.js" defer></script>`),
        'its script in index.html');
      assert.ok(web_files.includes(`words/${code}.js`),
        'its file among the page\'s files, in cmake/wasm_outputs.cmake');
      assert.equal(notice[code], words.needs_folder, 'its notice in index.html');
      assert.equal(noscript[code], words.javascript_off, 'its <noscript> paragraph in index.html');
      assert.ok(page_section.includes(words.language_name),
        `the README's section on the page names ${words.language_name}`);
    });
  }
  await t.test('no paragraph of a language not in the list', () => {
    assert.deepEqual(Object.keys(notice), codes);
    assert.deepEqual(Object.keys(noscript), codes);
  });
});

test('every language has the keys of English, with its placeholders', async (t) => {
  const placeholders = (text) => [...text.matchAll(/\{(\w+)\}/g)].map(([, name]) => name).sort();
  for (const { code, words } of translations) {
    await t.test(code, () => {
      assert.deepEqual(Object.keys(words).sort(), Object.keys(english).sort());
      for (const [key, text] of Object.entries(english)) {
        assert.deepEqual(placeholders(words[key]), placeholders(text), key);
      }
    });
  }
});

test('no translation is left as the English, but where it is meant', async (t) => {
  for (const { code, words } of translations) {
    await t.test(code, () => assert.deepEqual(Object.keys(english)
      .filter((key) => words[key] === english[key]), meant_as_english[code]));
  }
});

test('each translation was looked at since its English last changed', async (t) => {
  for (const { code } of translations) {
    await t.test(code, () => {
      const changed = Object.keys(english).filter((key) => reviewed[code]?.[key] !== english[key]);
      assert.deepEqual(changed, [], `the English of these keys changed since ${code} was looked ` +
        `at: look at them in web/words/${code}.js, then run ` +
        `node tests/web/words_test.mjs --reviewed ${code}`);
    });
  }
  await t.test('no record of a language not in the list', () =>
    assert.deepEqual(Object.keys(reviewed).sort(), translations.map(({ code }) => code).sort()));
});

test('each language writes as it does', async (t) => {
  for (const { code, words } of rules.languages) {
    await t.test(code, () => {
      for (const [key, text] of Object.entries(words)) {
        assert.doesNotMatch(text, /"/, `${key}: no straight double quote`);
        assert.doesNotMatch(text, /\s\s/, `${key}: no double space`);
        assert.equal(text, text.trim(), `${key}: no space at either end`);
        if (code === 'fr') {
          // A no-break space before : ; ? and !, and none but that.
          assert.doesNotMatch(text, /(^|[^\u00a0\u202f])[:;?!]/, `${key}: a no-break space ` +
            'before : ; ? and !');
        } else {
          assert.doesNotMatch(text, /\s[:;?!]/, `${key}: no space before : ; ? and !`);
        }
      }
    });
  }
});

test('every key is used, and every key used is there', () => {
  const scripts = readdirSync(web).filter((name) => name.endsWith('.js'))
    .map((name) => readFileSync(join(web, name), 'utf8')).join('\n');
  // A key is used where a script names it whole, as a string or as a
  // property of the words, or index.html draws its words by it.
  const named = new Set([
    ...Array.from(scripts.matchAll(/'([a-z][a-z0-9_]*)'/g), ([, key]) => key),
    ...Array.from(scripts.matchAll(/\bwords\.([a-z][a-z0-9_]*)/g), ([, key]) => key),
    ...Array.from(html.matchAll(/data-words(?:-label)?="([a-z0-9_]+)"/g), ([, key]) => key),
    // index.html's paragraphs before the scripts run, checked above.
    'needs_folder', 'javascript_off',
  ]);
  assert.deepEqual(Object.keys(english).filter((key) => !named.has(key)), [], 'keys used nowhere');
  // Where a script says words, and the tables of keys it picks from.
  const used = [
    ...Array.from(scripts.matchAll(/\b(?:say|word)\('([a-z0-9_]+)'/g), ([, key]) => key),
    ...Array.from(scripts.matchAll(/_keys = \{([^}]*)\}/g), ([, table]) => table)
      .flatMap((table) => Array.from(table.matchAll(/'([a-z0-9_]+)'/g), ([, key]) => key)),
    ...Array.from(html.matchAll(/data-words(?:-label)?="([a-z0-9_]+)"/g), ([, key]) => key),
  ];
  assert.ok(used.length > 20, 'the scripts say their words through say() and word()');
  assert.deepEqual([...new Set(used)].filter((key) => english[key] === undefined), [],
    'keys used that English lacks');
});

test('index.html\'s English is the English words\'', () => {
  for (const [, key, text] of html.matchAll(/data-words="([a-z0-9_]+)"[^>]*>([^<]*)</g)) {
    assert.equal(squeeze(text), english[key], key);
  }
  for (const [, label, key] of html.matchAll(/aria-label="([^"]*)" data-words-label="([a-z0-9_]+)"/g)) {
    assert.equal(label, english[key], key);
  }
  assert.equal(squeeze(/<title>([^<]*)<\/title>/.exec(html)[1]), english.page_title, 'the title');
});

test('the README quotes the page\'s words as the page says them', () => {
  // Each of the page's sentences, said for a TI-84 Plus Silver Edition.
  const say = rules.speaking('en').say;
  const values = { image: 'xz.rom', size: '2 MiB', model: 'TI-84 Plus Silver Edition',
    dump: 'D84SE1.8xp', dumps: ['D84SE1.8xp', 'D84SE2.8xp'] };
  const sentences = new Set(Object.keys(english).map((key) => say(key, values)));
  const quotes = Array.from(page_section.matchAll(/"([^"]+)"/g), ([, quote]) => quote);
  assert.ok(quotes.length > 0, 'the README quotes the page');
  assert.deepEqual(quotes.filter((quote) => !sentences.has(quote.replace(/\s+/g, ' '))), [],
    'quotes in the README\'s section on the page that the page does not say');
});
