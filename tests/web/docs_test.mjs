// Usage: node tests/web/docs_test.mjs
// The developers' and users' docs (README.md, docs/ARCHITECTURE.md,
// docs/DEVELOPMENT.md) against the project as it is, so that they cannot
// drift unseen: every file or folder of the project they name in
// backquotes exists; every preset they name is one of CMakePresets.json;
// the counts they state are those of their source (the release files of
// the table under "Releases", the planted faults of
// tests/planted_faults.sh, the page's languages and models of
// web/rules.js); and the code map names every file of web/, cmake/,
// tests/ and scripts/, but those this test leaves out by design, each
// with its reason.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { lstatSync, readFileSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { basename, dirname, join } from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const read = (file) => readFileSync(join(root, file), 'utf8');
const docs = ['README.md', 'docs/ARCHITECTURE.md', 'docs/DEVELOPMENT.md'];
const rules = createRequire(import.meta.url)('../../web/rules.js');

// The project's files: those git tracks, and those it does not ignore. A
// symbolic link to a folder (tests/web/node_modules, say, made by hand) is
// the folder it stands for, which git lists as a file.
const listed = execFileSync('git', ['ls-files', '--cached', '--others', '--exclude-standard'],
  { cwd: root, encoding: 'utf8' }).split('\n').filter((file) => file !== '');
const linked_folder = (file) => {
  try {
    return lstatSync(join(root, file)).isSymbolicLink() && statSync(join(root, file)).isDirectory();
  } catch {
    return false;
  }
};
const files = listed.filter((file) => !linked_folder(file));
const folders = new Set([...files, ...listed.filter(linked_folder).map((file) => `${file}/x`)]
  .flatMap((file) => file.split('/').slice(0, -1)
    .map((_, i, parts) => `${parts.slice(0, i + 1).join('/')}/`)));

// The text of a doc without its indented or fenced code blocks, which show
// commands as a user types them.
const prose = (text) => text.replace(/^```[\s\S]*?^```$/gm, '')
  .replace(/^(?: {4}|\t).*$/gm, '');
// Every backquoted text of the docs, with where it stands.
const quoted = docs.flatMap((doc) => Array.from(prose(read(doc)).matchAll(/`([^`\n]+)`/g),
  ([, text]) => ({ doc, text })));

// The words that stand for a value in a name (words/CODE.js).
const placeholders = ['CODE', 'NAME', 'VERSION', 'ENGINE', 'PRESET', 'KEY', 'LANGUAGE', 'N', 'FILE',
  'PLATFORM'];
// Names that are not the project's files, by design: what the build, a
// release, the machine or the user has.
const not_the_projects = [
  [/^(build|dist)\//, 'made by the build'],
  [/^\//, 'a path of the machine'],
  [/^~|^[A-Z]:\\/, 'a folder of the user'],
  [/pageweld[-_](VERSION|X\.Y\.Z|\d)/, 'a release file'],
  [/^(rules|update|Intl|program|drop)\.\w+$/, 'a function of the code'],
  [/\.dll$/i, 'a library of Windows'],
  [/^\.\w+$/, 'a kind of file, or a macro of the manual page'],
  [/node_modules/, 'what npm ci installs'],
  [/\.(8x[a-z]|8e[a-z]|8c[a-z]|rom|sav|mhtml)$/i, 'a calculator\'s or emulator\'s file'],
  [/^(sw\.js|pageweld-web\.js|pageweld-wasm\.js|pageweld-page\.js|page-files\.txt|pageweld\.wasm|pageweld\.html|pageweld\.js|pageweld\.exe|pageweld\.1|web-files\.txt|pageweld \(1\)\.html|pageweld\(1\)\.html|saved\.html|e2e_tests\.cmake|CMakeUserPresets\.json|SHA256SUMS)$/,
    'made by the build, a browser or the user'],
  [/^D8\w*\.8xp\.txt$|^Unbenannt|^PROG\./, 'a file of the user'],
];

// Whether NAME, a path or a bare file name with placeholders or *, names a
// file or folder of the project.
function exists(name) {
  let pattern = name;
  for (const word of placeholders) {
    pattern = pattern.replace(new RegExp(`\\b${word}\\b`, 'g'), '*');
  }
  const glob = new RegExp(`(^|/)${pattern.replace(/[.+?^${}()|[\]\\]/g, '\\$&')
    .replace(/\*/g, '[^/]*')}$`);
  return files.some((file) => glob.test(file)) ||
    [...folders].some((folder) => glob.test(folder) || glob.test(folder.slice(0, -1)));
}

test('every file or folder the docs name in backquotes is there', () => {
  const named = quoted.filter(({ text }) => /^[\w.\-/*~() ]+$/.test(text) &&
    !text.includes(' ') && (text.includes('/') || /\.[a-z0-9]+$/i.test(text)) &&
    /[a-z]/i.test(text) && !/^\.?\d/.test(text) && !text.startsWith('-'));
  const missing = named.filter(({ text }) => !not_the_projects.some(([pattern]) =>
    pattern.test(text)) && !exists(text));
  assert.deepEqual(missing.map(({ doc, text }) => `${doc} names ${text}, which is not there`),
    []);
});

test('every preset the docs name is one of CMakePresets.json', () => {
  const presets = JSON.parse(read('CMakePresets.json'));
  const names = new Set(['configurePresets', 'buildPresets', 'testPresets', 'packagePresets',
    'workflowPresets'].flatMap((kind) => (presets[kind] ?? []).map(({ name }) => name)));
  const table = /## Presets\n([\s\S]*?)\n## /.exec(read('docs/DEVELOPMENT.md'))[1];
  const named = [
    ...docs.flatMap((doc) => Array.from(read(doc).matchAll(/--preset\s+([a-z][\w-]*)/g),
      ([, name]) => ({ doc, name }))),
    ...Array.from(table.matchAll(/^\| `([\w-]+)` \|/gm),
      ([, name]) => ({ doc: 'docs/DEVELOPMENT.md', name })),
  ];
  assert.ok(named.length > 5, 'the docs name the presets');
  assert.deepEqual(named.filter(({ name }) => !names.has(name))
    .map(({ doc, name }) => `${doc} names the preset ${name}, which CMakePresets.json lacks`), []);
});

const number_words = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight',
  'nine', 'ten', 'eleven', 'twelve', 'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen',
  'eighteen', 'nineteen', 'twenty'];
const number = (text) => (/^\d+$/.test(text) ? Number(text) : number_words.indexOf(text.toLowerCase()));
const said = new RegExp(`\\b(?:\\d+|${number_words.join('|')})\\b`, 'i').source;

test('the counts the docs state are those of their source', () => {
  const development = read('docs/DEVELOPMENT.md');
  const releases = /## Releases\n[\s\S]*?\n\| file \| what it holds \|\n\|---\|---\|\n((?:\|.*\n)+)/
    .exec(development)[1].split('\n').filter((row) => row !== '' && !row.includes('SHA256SUMS'));
  const faults = read('tests/planted_faults.sh').split('\n')
    .filter((line) => line.startsWith('fault ')).length;
  const counts = [
    ['release files', releases.length, [
      new RegExp(`Each release, on the project's release page, is (${said}) files`),
      new RegExp(`the SHA-256 checksums of the (${said})`),
      new RegExp(`the count of release files \\("(${said})"\\)`)]],
    ['planted faults', faults, [new RegExp(`\\((${said}) faults`)]],
    ['languages', rules.languages.length, [new RegExp(`(${said}) languages`)]],
    ['models', rules.models.length, [new RegExp(`the (${said}) options`),
      new RegExp(`(${said}) models`)]],
  ];
  const wrong = [];
  for (const [what, count, patterns] of counts) {
    for (const doc of docs) {
      for (const pattern of patterns) {
        for (const [phrase, stated] of read(doc).replace(/\s+/g, ' ')
          .matchAll(new RegExp(pattern.source, 'gi'))) {
          if (number(stated) !== count) {
            wrong.push(`${doc} says "${phrase}", but there are ${count} ${what}`);
          }
        }
      }
    }
  }
  assert.deepEqual(wrong, []);
});

test('the planted faults the docs count by file are the table\'s', () => {
  // The table's faults by file.
  const by_file = new Map();
  for (const line of read('tests/planted_faults.sh').split('\n')) {
    if (line.startsWith('fault ')) {
      const file = line.split(' ')[1];
      by_file.set(file, (by_file.get(file) ?? 0) + 1);
    }
  }
  const section = /### The planted-fault check\n([\s\S]*?)\n### /
    .exec(read('docs/DEVELOPMENT.md'))[1].replace(/\s+/g, ' ');
  const stated = Array.from(section.matchAll(new RegExp(`(${said}) (?:faults )?of \`([^\`]+)\``,
    'gi')), ([phrase, count, file]) => ({ phrase, count: number(count), file }))
    .filter(({ file }) => by_file.has(file));
  assert.ok(stated.length >= 4, 'DEVELOPMENT.md counts the faults of the page\'s files');
  assert.deepEqual(stated.filter(({ count, file }) => count !== by_file.get(file))
    .map(({ phrase, file }) => `DEVELOPMENT.md says "${phrase}", but the table has ` +
      `${by_file.get(file)} of ${file}`), []);
});

// The tests that CMakeLists.txt adds by name, each engine's page test among
// them (a test named by a loop's other variable is a stand-in, left out).
const cmake_tests = [...read('CMakeLists.txt').matchAll(/add_test\(NAME ([\w${}]+)/g)]
  .flatMap(([, name]) => (name.includes('${engine}')
    ? ['chromium', 'firefox', 'webkit'].map((engine) => name.replace('${engine}', engine))
    : name.includes('${test}') ? [] : [name]));
// The text of the project's code, where every other name the docs give
// must stand.
const code = files.filter((file) => /^(web|src|wasm|tests|cmake|scripts|bench|\.ci)\//.test(file) &&
  !/\.(png|svg|json)$/.test(file) || ['CMakeLists.txt', 'CMakePresets.json'].includes(file))
  .map((file) => read(file)).join('\n');

test('every test and name of the code that the docs give is there', () => {
  // A name of the code: lower-case words joined by underscores (but the
  // name of that style).
  const names = quoted.filter(({ text }) => /^[a-z][a-z0-9]*(?:_[a-z0-9]+)+$/.test(text) &&
    text !== 'lower_snake_case');
  assert.ok(names.length > 20, 'the docs name tests and code');
  const unknown = names.filter(({ text }) => !cmake_tests.includes(text) &&
    !new RegExp(`\\b${text}\\b`).test(code));
  assert.deepEqual(unknown.map(({ doc, text }) => `${doc} names ${text}, which is no test and ` +
    'stands nowhere in the code'), []);
  // What the planted-fault check and the release script run by name or
  // label must be there, or they would run nothing.
  const labels = new Set([...read('CMakeLists.txt').matchAll(/LABELS (\w+)/g)]
    .map(([, label]) => label));
  const asked = [...read('tests/planted_faults.sh').matchAll(/--tests-regex '\^([^']+)\$'/g)]
    .flatMap(([, pattern]) => {
      // A prefix and its alternatives: page_(served|build).
      const [, prefix, alternatives] = /^(\w*)\(([\w|]+)\)$/.exec(pattern) ?? [];
      return prefix === undefined ? [pattern]
        : alternatives.split('|').map((alternative) => `${prefix}${alternative}`);
    });
  assert.deepEqual(asked.filter((name) => !cmake_tests.includes(name))
    .map((name) => `tests/planted_faults.sh runs ${name}, which is no test`), []);
  const labelled = [...read('tests/planted_faults.sh').matchAll(/--label-regex '\^\(?([\w|]+)\)?\$'/g),
    ...read('scripts/dist').matchAll(/--label-regex '\^([\w|]+)\$'/g)]
    .flatMap(([, pattern]) => pattern.split('|'));
  assert.ok(labelled.includes('publish'), 'scripts/dist --publish runs the label publish');
  assert.deepEqual(labelled.filter((label) => !labels.has(label))
    .map((label) => `the label ${label} is run, but no test has it`), []);
});

test('the worker\'s time limits, as the README and the docs state them, are its own', () => {
  const worker = read('web/worker.js');
  const limit = Number(/^const server_time_limit_ms = (\d+);$/m.exec(worker)[1]) / 1000;
  const kept_first = Number(/^const kept_first_ms = (\d+);$/m.exec(worker)[1]) / 1000;
  const statements = docs.flatMap((doc) => [
    ...Array.from(read(doc).replace(/\s+/g, ' ')
      .matchAll(/has not answered (?:whole )?within (\d+) (?:s|seconds)\b/g),
    ([phrase, seconds]) => ({ doc, phrase, seconds: Number(seconds), limit })),
    ...Array.from(read(doc).replace(/\s+/g, ' ').matchAll(/for (\d+) s, at once/g),
      ([phrase, seconds]) => ({ doc, phrase, seconds: Number(seconds), limit: kept_first }))]);
  assert.deepEqual(['README.md', 'docs/ARCHITECTURE.md'].filter((doc) =>
    !statements.some((statement) => statement.doc === doc)), [],
  'the README and ARCHITECTURE.md state the time limit as "has not answered within N s"');
  assert.deepEqual(statements.filter(({ seconds, limit: own }) => seconds !== own)
    .map(({ doc, phrase, limit: own }) => `${doc} says "${phrase}", but the worker's is ${own} s`),
  []);
});

// The files of the code map's folders that it leaves out by design.
const left_out_of_the_map = [
  [/^tests\/web\/package(-lock)?\.json$/, 'the page test\'s packages, which DEVELOPMENT.md names'],
  [/^tests\/e2e\/CMakeLists\.txt$/, 'the end-to-end suite\'s own project, which tests/e2e/ is'],
  [/^tests\/(e2e|support)\//, 'the end-to-end suite and the tests\' support, each unit an x.h ' +
    'and its x.cc, which the map names by their folders'],
  [/^cmake\/[\w-]+\.cmake(\.in)?$/, 'the build\'s CMake helpers, which cmake/ is, named where ' +
    'they matter'],
];

test('the code map names every file of web/, cmake/, tests/ and scripts/', () => {
  const map = read('docs/ARCHITECTURE.md');
  const map_quoted = Array.from(map.matchAll(/`([^`\n]+)`/g), ([, text]) => text);
  const named = (file) => map_quoted.some((text) => {
    if (text === file || text === basename(file) || file.endsWith(`/${text}`)) {
      return true;
    }
    let pattern = text;
    for (const word of placeholders) {
      pattern = pattern.replace(new RegExp(`\\b${word}\\b`, 'g'), '*');
    }
    return pattern.includes('*') && new RegExp(`(^|/)${pattern.replace(/[.+?^${}()|[\]\\]/g,
      '\\$&').replace(/\*/g, '[^/]*')}$`).test(file);
  });
  const unmapped = files.filter((file) => /^(web|cmake|tests|scripts)\//.test(file) &&
    !left_out_of_the_map.some(([pattern]) => pattern.test(file)) && !named(file));
  assert.deepEqual(unmapped.map((file) => `docs/ARCHITECTURE.md's code map does not name ${file}`),
    []);
});
