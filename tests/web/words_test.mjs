// Usage: node tests/web/words_test.mjs [--complete]
//        node tests/web/words_test.mjs --pending
//        node tests/web/words_test.mjs --reviewed [LANGUAGE...] [KEY...]
// The page's words kept in step, under plain Node.js: every language of
// the rules' list has its file, its script, its entry among the page's
// files, its paragraphs in index.html and its mention in the README; every
// language has only keys of English, with the same placeholders, and a
// counted key's forms for each plural category of the language; none is
// left as English unless meant, each written as its language writes
// (French no-break spaces, no straight double quotes, no double spaces);
// every key is used and every key used is there; index.html's English is
// en.js's; and the README quotes the page's words as the page says them.
//
// Each key of a translation is translated, to review (its English changed
// since it was looked at) or missing (the page says it in English, marked
// as English, until it is there). web/words/reviewed.json records, for each
// key of each translation, the English it was last looked at against, as
// gettext marks a changed message fuzzy; --reviewed LANGUAGE... KEY...
// marks those keys of those languages as looked at against the English as
// it is now (without a LANGUAGE, of every language; without a KEY, every
// key that each has). The test lists the keys pending and passes, so that
// a language can land key by key, and so does --pending, which the build
// runs, alone; with --complete (for the release files made to be
// published) it fails while any key of any language is pending.
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';
import { isDeepStrictEqual } from 'node:util';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const web = join(root, 'web');
const read = (...path) => readFileSync(join(root, ...path), 'utf8');
const rules = createRequire(import.meta.url)('../../web/rules.js');
const english = rules.languages[0].words;
const reviewed_path = join(web, 'words', 'reviewed.json');
const reviewed = JSON.parse(readFileSync(reviewed_path, 'utf8'));
const translations = rules.languages.slice(1);

if (process.argv[2] === '--reviewed') {
  const args = process.argv.slice(3);
  const codes = args.filter((arg) => translations.some((known) => known.code === arg));
  const keys = args.filter((arg) => !codes.includes(arg));
  const languages = codes.length > 0 ? translations.filter(({ code }) => codes.includes(code))
    : translations;
  const unknown = keys.filter((key) => english[key] === undefined ||
    languages.every(({ words }) => words[key] === undefined));
  if (unknown.length > 0) {
    console.error(`no language of ${languages.map(({ code }) => code).join(', ')} has ` +
      `${unknown.join(' ')}: usage: words_test.mjs --reviewed ` +
      `[${translations.map((known) => known.code).join('|')}...] [KEY...]`);
    process.exit(2);
  }
  for (const { code, words } of languages) {
    const marked = (keys.length > 0 ? keys : Object.keys(words))
      .filter((key) => words[key] !== undefined);
    const record = { ...reviewed[code] };
    for (const key of marked) {
      record[key] = english[key];
    }
    // Only the keys that the language has, in the order of English.
    reviewed[code] = Object.fromEntries(Object.keys(english)
      .filter((key) => words[key] !== undefined && record[key] !== undefined)
      .map((key) => [key, record[key]]));
    console.log(`${code}: ${marked.length} keys marked as looked at against the English of ` +
      'web/words/en.js');
  }
  writeFileSync(reviewed_path, `${JSON.stringify(reviewed, null, 2)}\n`);
  process.exit(0);
}
const complete = process.argv[2] === '--complete';

// Each translation's keys by their state: missing, or to review.
const pending = Object.fromEntries(translations.map(({ code, words }) => [code, {
  missing: Object.keys(english).filter((key) => words[key] === undefined),
  to_review: Object.keys(english).filter((key) => words[key] !== undefined &&
    !isDeepStrictEqual(reviewed[code]?.[key], english[key])),
}]));
// The keys pending, a line a language and state, for the release to see.
const pending_lines = Object.entries(pending).flatMap(([code, { missing, to_review }]) =>
  [['missing', missing], ['to review', to_review]].filter(([, keys]) => keys.length > 0)
    .map(([state, keys]) => `${code}: ${keys.length} keys ${state}: ${keys.join(' ')}`));
if (process.argv[2] === '--pending') {
  for (const line of pending_lines) {
    console.log(`the page's words pending: ${line}`);
  }
  process.exit(0);
}
for (const line of pending_lines) {
  console.log(`# ${line}`);
}

const codes = rules.languages.map(({ code }) => code);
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
      // Its web app manifest, which app.js links as the page speaks it: the
      // app named by its words, and otherwise as English's.
      assert.ok(existsSync(join(web, `manifest-${code}.webmanifest`)),
        `web/manifest-${code}.webmanifest, the app's manifest in this language: ` +
        'manifest-en.webmanifest with its lang, name and description');
      assert.ok(web_files.includes(`manifest-${code}.webmanifest`),
        'its manifest among the page\'s files, in cmake/wasm_outputs.cmake');
      const manifest = JSON.parse(read('web', `manifest-${code}.webmanifest`));
      const english_manifest = JSON.parse(read('web', 'manifest-en.webmanifest'));
      assert.deepEqual(manifest, { ...english_manifest, lang: code,
        name: words.page_title ?? english.page_title,
        description: words.app_description ?? english.app_description },
      `manifest-${code}.webmanifest names the app in its words`);
      // A language that lacks these words yet has no paragraph of its own:
      // the English one says them.
      assert.equal(notice[code], words.needs_folder, 'its notice in index.html');
      assert.equal(noscript[code], words.javascript_off, 'its <noscript> paragraph in index.html');
      assert.ok(code === 'en' || (words.language_name ?? english.language_name) !==
        english.language_name, 'its name in itself, which its menu entry says');
      assert.ok(page_section.includes(words.language_name),
        `the README's section on the page names ${words.language_name}`);
    });
  }
  await t.test('no paragraph of a language not in the list', () => {
    const having = (key) => rules.languages.filter(({ words }) => words[key] !== undefined)
      .map(({ code }) => code);
    assert.deepEqual(Object.keys(notice), having('needs_folder'));
    assert.deepEqual(Object.keys(noscript), having('javascript_off'));
  });
});

// The texts of WORDS, a key's words: the one text, or a counted key's
// forms by plural category.
const forms = (words) => (typeof words === 'string' ? { text: words } : words);

test('every language has only keys of English, with its placeholders and plural forms',
  async (t) => {
    const placeholders = (text) => [...new Set([...text.matchAll(/\{(\w+)\}/g)]
      .map(([, name]) => name))].sort();
    for (const { code, words } of rules.languages) {
      await t.test(code, () => {
        assert.deepEqual(Object.keys(words).filter((key) => english[key] === undefined), [],
          'keys that English lacks');
        const categories = new Intl.PluralRules(code).resolvedOptions().pluralCategories.sort();
        for (const [key, text] of Object.entries(words)) {
          const own = forms(text);
          const of_english = forms(english[key]);
          if (typeof english[key] === 'string') {
            assert.equal(typeof text, 'string', `${key}: one text, as in English`);
          } else {
            assert.deepEqual(Object.keys(own).sort(), categories,
              `${key}: a form for each of ${code}'s plural categories`);
          }
          // Every form says what English's does, but a form for a single
          // count may write the count out.
          const english_names = placeholders(Object.values(of_english).join(' '));
          for (const [category, form] of Object.entries(own)) {
            assert.equal(typeof form, 'string', `${key}.${category}`);
            const names = placeholders(form);
            const wanted = category === 'one' ? english_names.filter((name) => name !== 'count')
              : english_names;
            assert.ok(isDeepStrictEqual(names, wanted) || isDeepStrictEqual(names, english_names),
              `${key}.${category}: the placeholders ${english_names.join(', ')}, not ` +
              `${names.join(', ')}`);
          }
        }
      });
    }
  });

test('no translation is left as the English, but where it is meant', async (t) => {
  for (const { code, words } of translations) {
    await t.test(code, () => assert.deepEqual(Object.keys(words)
      .filter((key) => isDeepStrictEqual(words[key], english[key])), meant_as_english[code] ?? []));
  }
});

test('each key of each translation is translated, or listed above as pending', async (t) => {
  await t.test('no record of a language not in the list, or of a key it lacks', () => {
    assert.deepEqual(Object.keys(reviewed).sort(), translations.map(({ code }) => code).sort());
    for (const { code, words } of translations) {
      assert.deepEqual(Object.keys(reviewed[code]).filter((key) => words[key] === undefined), [],
        code);
    }
  });
  await t.test('with --complete, as for release files to publish: no key pending', {
    skip: !complete && `a language may land key by key, and main may carry keys pending (${
      pending_lines.length === 0 ? 'none now' : pending_lines.join('; ')}): only release files ` +
      'made to be published refuse them' }, () => {
    for (const [code, { missing, to_review }] of Object.entries(pending)) {
      assert.deepEqual({ missing, to_review }, { missing: [], to_review: [] }, `${code}: write ` +
        `the keys missing in web/words/${code}.js, look at those to review against the ` +
        `English, then run node tests/web/words_test.mjs --reviewed ${code} KEY...`);
    }
  });
});

test('each language writes as it does', async (t) => {
  for (const { code, words } of rules.languages) {
    await t.test(code, () => {
      const texts = Object.entries(words).flatMap(([key, text]) =>
        Object.entries(forms(text)).map(([category, form]) => [
          typeof text === 'string' ? key : `${key}.${category}`, form]));
      for (const [key, text] of texts) {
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
  const scripts = ['', 'rules'].flatMap((folder) => readdirSync(join(web, folder))
    .filter((name) => name.endsWith('.js'))
    .map((name) => readFileSync(join(web, folder, name), 'utf8'))).join('\n');
  // A key is used where a script says its words by it, whole: say('key'),
  // word('key'), counted('key'), in a table named ..._keys, or as a
  // property of the words; or where index.html draws its words by it.
  const used = new Set([
    ...Array.from(scripts.matchAll(/\b(?:say|word|counted)\('([a-z0-9_]+)'/g), ([, key]) => key),
    ...Array.from(scripts.matchAll(/_keys = (\{[^}]*\}|\[[\s\S]*?\];)/g), ([, table]) => table)
      .flatMap((table) => Array.from(table.matchAll(/'([a-z0-9_]+)'/g), ([, key]) => key)),
    // (a words object has properties of its own besides its keys: plural,
    // count, values).
    ...Array.from(scripts.matchAll(/\bwords\.([a-z][a-z0-9_]*)/g), ([, key]) => key)
      .filter((key) => english[key] !== undefined),
    ...Array.from(html.matchAll(/data-words="([a-z0-9_]+)"/g), ([, key]) => key),
    // index.html's paragraphs before the scripts run, and the manifests'
    // words, checked above.
    'needs_folder', 'javascript_off', 'app_description',
  ]);
  assert.ok(used.size > 20, 'the scripts say their words through say() and word()');
  assert.deepEqual(Object.keys(english).filter((key) => !used.has(key)), [], 'keys used nowhere');
  assert.deepEqual([...used].filter((key) => english[key] === undefined), [],
    'keys used that English lacks');
});

test('index.html\'s English is the English words\'', () => {
  for (const [, key, text] of html.matchAll(/data-words="([a-z0-9_]+)"[^>]*>([^<]*)</g)) {
    assert.equal(squeeze(text), english[key], key);
  }
  assert.equal(squeeze(/<title>([^<]*)<\/title>/.exec(html)[1]), english.page_title, 'the title');
});

test('the README quotes the page\'s words as the page says them', () => {
  // Each of the page's sentences, said for a TI-84 Plus Silver Edition.
  const say = rules.speaking('en').say;
  const values = { image: 'xz.rom', size: '2 MiB', model: 'TI-84 Plus Silver Edition',
    dump: 'D84SE1.8xp', dumps: ['D84SE1.8xp', 'D84SE2.8xp'] };
  const sentences = new Set(Object.keys(english).filter((key) => typeof english[key] === 'string')
    .map((key) => say(key, values)));
  const quotes = Array.from(page_section.matchAll(/"([^"]+)"/g), ([, quote]) => quote);
  assert.ok(quotes.length > 0, 'the README quotes the page');
  assert.deepEqual(quotes.filter((quote) => !sentences.has(quote.replace(/\s+/g, ' '))), [],
    'quotes in the README\'s section on the page that the page does not say');
});
