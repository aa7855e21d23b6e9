// Usage: node tests/web/rules_test.mjs [WRITE_CALCULATOR_FILE]
// The page's rules (web/rules.js) under plain Node.js: one table of cases,
// each the files given (names, sizes, dates, folders, first bytes) and the
// model, against the lines of the list, word for word, in English; then
// the check of calculator files against files that libtifiles2 wrote
// (WRITE_CALCULATOR_FILE, tests/web/write_calculator_file.cc; those cases
// are skipped without it), the outcome's words, and the other languages'
// words: the keys and placeholders of English in each, and numbers as
// each language writes them.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import test from 'node:test';
import { calculator_file, damaged } from './calculator_file.mjs';

// Dates are the computer's, so the test sets its time zone.
process.env.TZ = 'UTC';
const rules = createRequire(import.meta.url)('../../web/rules.js');
const writer = process.argv[2];

const january = Date.UTC(2026, 0, 12, 14, 3);
const today = Date.UTC(2026, 11, 20, 9, 41);
// A file given: NAME, its BYTES (or only a size, for a file never read),
// when it was changed, and the folder it was dropped in.
const given = (name, bytes = calculator_file(16460), modified = today, folder = '') =>
  (typeof bytes === 'number' ? { name, size: bytes, modified, folder, head: null }
    : { name, size: bytes.length, modified, folder, head: bytes });

// The list for OPTION (or null) and FILES, each of the model's dumps
// checked as the page checks it: [kind, text, sub-lines] a line.
function listed(option, files, seen = {}) {
  const model = rules.models.find((candidate) => candidate.option === option) ?? null;
  const checks = new Map();
  for (const { file } of model === null ? [] : rules.match_dumps(model, files)) {
    if (file !== null) {
      checks.set(file, rules.check_dump(file.size, file.head));
    }
  }
  return rules.list_lines(model, { files, checks, ...seen })
    .map(({ kind, text, sub = [] }) => [kind, text, ...sub]);
}

const z_dumps = [given('D84SE1.8xp'), given('D84SE2.8xp')];

const cases = [
  ['each dump chosen, with its size', 'z', z_dumps, {}, [
    ['found', 'D84SE1.8xp: chosen (16,460 bytes)'],
    ['found', 'D84SE2.8xp: chosen (16,460 bytes)']]],
  ['nothing given: the dumps are needed', '4', [], {}, [
    ['needed', 'D84BE1.8xp: still needed'], ['needed', 'D84BE2.8xp: still needed']]],
  ['a dump missing from a choice', '4', [given('D84BE2.8xp')], {}, [
    ['missing', 'D84BE1.8xp: still needed'], ['found', 'D84BE2.8xp: chosen (16,460 bytes)']]],
  ['a second download, a hidden extension and a name in small letters are taken as the dump',
    'z', [given('D84SE1 (1).8xp'), given('d84se2.8xp.txt')], {}, [
      ['found', 'D84SE1.8xp: chosen (16,460 bytes): your file D84SE1 (1).8xp is taken as ' +
        'D84SE1.8xp'],
      ['found', 'D84SE2.8xp: chosen (16,460 bytes): your file d84se2.8xp.txt is taken as ' +
        'D84SE2.8xp']]],
  ['two files that could be one dump: neither is used, each with its date and folder', 'z',
    [given('D84SE1.8xp', calculator_file(16460), january, 'dumps/january'),
      given('D84SE1 (1).8xp'), given('D84SE2.8xp')], {}, [
      ['missing', 'D84SE1.8xp: 2 of your files could be it, so none of them is used. Choose ' +
        'only the one you want (or drop only it):',
      'D84SE1.8xp, changed Jan 12, 2026, 2:03 PM, in the folder dumps/january',
      'D84SE1 (1).8xp, changed Dec 20, 2026, 9:41 AM'],
      ['found', 'D84SE2.8xp: chosen (16,460 bytes)']]],
  ['files that are something else say what they are', 'z',
    [given('D84SE1 dumps.zip'), given('TI84Plus_OS.8xu'), given('PROG.8ek'), given('OS.8eu'),
      given('GAME.8ck'), given('OS.8cu')], {}, [
      ['missing', 'D84SE1.8xp: still needed'], ['missing', 'D84SE2.8xp: still needed'],
      ['unused', 'D84SE1 dumps.zip: a zip file. Open it, extract (unzip) the dump files in it, ' +
        'and choose those.'],
      ['unused', 'TI84Plus_OS.8xu: an operating system upgrade file, not a dump. Send it to the ' +
        'emulator once you have opened the image in it.'],
      ['unused', 'PROG.8ek: a file of a TI-84 Plus CE or TI-83 Premium CE, which this page does ' +
        'not serve: those calculators need other images and other emulators.'],
      ['unused', 'OS.8eu: a file of a TI-84 Plus CE or TI-83 Premium CE, which this page does ' +
        'not serve: those calculators need other images and other emulators.'],
      ['unused', 'GAME.8ck: a file of a TI-84 Plus C Silver Edition, which this page does not ' +
        'serve: that calculator needs other images and other emulators.'],
      ['unused', 'OS.8cu: a file of a TI-84 Plus C Silver Edition, which this page does not ' +
        'serve: that calculator needs other images and other emulators.']]],
  ['other models\' dumps and other files, with a model', 'z',
    [...z_dumps, given('D84BE1.8xp'), given('D83SE2 (2).8xp'), given('PROG.8xp'),
      given('notes.txt')], {}, [
      ['found', 'D84SE1.8xp: chosen (16,460 bytes)'], ['found', 'D84SE2.8xp: chosen (16,460 bytes)'],
      ['unused', 'D84BE1.8xp: not used: it is a dump of the TI-84 Plus, not of the TI-84 Plus ' +
        'Silver Edition'],
      ['unused', 'D83SE2 (2).8xp: not used: its name is D83SE2.8xp (a dump of the TI-83 Plus ' +
        'Silver Edition) with something added'],
      ['unused', 'PROG.8xp: not used: it is not a dump of the TI-84 Plus Silver Edition'],
      ['unused', 'notes.txt: not used: it is not a dump of the TI-84 Plus Silver Edition']]],
  ['every file named without a model', null,
    [given('D84BE1.8xp'), given('D83BE2 (1).8xp'), given('notes.txt')], {}, [
      ['unused', 'D84BE1.8xp: a dump of the TI-84 Plus'],
      ['unused', 'D83BE2 (1).8xp: its name is D83BE2.8xp (a dump of the TI-83 Plus) with ' +
        'something added'],
      ['unused', 'notes.txt: not a dump of any of these calculators']]],
  ['dumps that are no good calculator files are marked', 'z',
    [given('D84SE1.8xp', randomBytes(16458)), given('D84SE2.8xp', damaged(calculator_file(16460)))],
    {}, [
      ['short', 'D84SE1.8xp: chosen (16,458 bytes), but it is not a calculator file: it may be ' +
        'a web page or another file saved under this name. Dump this page and send it to the ' +
        'computer again.'],
      ['short', 'D84SE2.8xp: chosen (16,460 bytes), but it is damaged (its checksum is wrong). ' +
        'Dump this page and send it to the computer again.']]],
  ['a dump too large to be a calculator file, read only as far as the program reads', 'p',
    [given('D83BE2.8xp', Buffer.concat([calculator_file(16460), Buffer.alloc(50000)]))], {}, [
      ['short', 'D83BE2.8xp: chosen (66,460 bytes), but it is not a calculator file: it may be ' +
        'a web page or another file saved under this name. Dump this page and send it to the ' +
        'computer again.']]],
  ['short and empty dumps', 'z', [given('D84SE1.8xp', Buffer.alloc(0)),
    given('D84SE2.8xp', calculator_file(16457))], {}, [
    ['short', 'D84SE1.8xp: chosen (0 bytes), but it is empty. Dump this page from your ' +
      'calculator again.'],
    ['short', 'D84SE2.8xp: chosen (16,457 bytes), but it is too short (a dump has at least ' +
      '16,458 bytes). Dump this page from your calculator again.']]],
  ['a choice that replaced one holding a dump now missing says how to choose both', 'z',
    [given('D84SE2.8xp')], { before: ['D84SE1.8xp'] }, [
      ['missing', 'D84SE1.8xp: still needed'], ['found', 'D84SE2.8xp: chosen (16,460 bytes)'],
      ['note', 'Each choice replaces the files chosen before: choose D84SE1.8xp and D84SE2.8xp ' +
        'together. In the file window, click one, then hold Ctrl (\u2318 on a Mac) and click ' +
        'the other.']]],
  ['on a touch screen, with touch words', 'z', [given('D84SE2.8xp')],
    { before: ['D84SE1.8xp'], touch: true }, [
      ['missing', 'D84SE1.8xp: still needed'], ['found', 'D84SE2.8xp: chosen (16,460 bytes)'],
      ['note', 'Each choice replaces the files chosen before: choose D84SE1.8xp and D84SE2.8xp ' +
        'together. In the file window, tap each of them before you confirm, or drop them on ' +
        'this page together.']]],
  ['the model chosen by hand changed by the files\' names, folders read and unread', 'z',
    z_dumps, { switched_from: rules.models[2], reading: ['Downloads'], unread: ['old'] }, [
      ['note', 'Your files are dumps of the TI-84 Plus Silver Edition, so the TI-84 Plus ' +
        'Silver Edition is chosen now in place of the TI-84 Plus.'],
      ['found', 'D84SE1.8xp: chosen (16,460 bytes)'], ['found', 'D84SE2.8xp: chosen (16,460 bytes)'],
      ['note', 'Reading the folder Downloads\u2026'],
      ['unused', 'old: a folder, whose files this browser could not read. Open the folder and ' +
        'choose the files inside it.']]],
];

test('the list of files', async (t) => {
  for (const [name, option, files, seen, expected] of cases) {
    await t.test(name, () => assert.deepEqual(listed(option, files, seen), expected));
  }
});

test('a dump that could not be read again', () => {
  const [file] = z_dumps;
  const lines = rules.list_lines(rules.models[3], { files: [file],
    checks: new Map([[file, 'unreadable']]) });
  assert.equal(lines[0].text, 'D84SE1.8xp: chosen (16,460 bytes), but it can no longer be ' +
    'read: it may have changed or moved since it was chosen. Choose it again.');
});

test('plainly no dump: a line that the list folds', () => {
  const model = rules.models[3];
  const folded = (name) => rules.list_lines(model, { files: [given(name)], checks: new Map() })
    .filter((line) => line.folded).length === 1;
  assert.deepEqual(['notes.txt', 'IMG_0042.jpg', 'PROG.8xp', 'dumps.zip', 'D84BE1.8xp'].map(folded),
    [true, true, false, false, false]);
});

test('the model the names select', () => {
  const by = (...names) => rules.model_by_names(names.map((name) => given(name)))?.option ?? null;
  assert.equal(by('D84SE1 (1).8xp', 'notes.txt'), 'z');
  assert.equal(by('d83be2.8xp.txt'), 'p');
  assert.equal(by('D84SE1.8xp', 'D83BE2.8xp'), null);
  assert.equal(by('D84SE1.zip'), null);
});

test('how much of a file is read', () => {
  assert.deepEqual([0, 16460, 65592, 65593, 3e9].map(rules.read_length),
    [0, 16460, 65592, 16458, 16458]);
  // A file of 3 GB is no calculator file, and is checked without its end.
  assert.equal(rules.check_dump(3e9, calculator_file(16458)), 'not_program');
});

test('files written by libtifiles2 pass the check, and fail it damaged', { skip: writer === undefined
  ? 'no WRITE_CALCULATOR_FILE given (libtifiles2 is not installed)' : false }, () => {
  const scratch = mkdtempSync(join(tmpdir(), 'pageweld-rules-'));
  try {
    const page = randomBytes(16384);
    writeFileSync(join(scratch, 'page'), page);
    execFileSync(writer, [join(scratch, 'D84SE1.8xp'), join(scratch, 'page')]);
    const file = readFileSync(join(scratch, 'D84SE1.8xp'));
    assert.deepEqual(file.subarray(74, 74 + 16384), page, 'the page stands at byte 74');
    assert.equal(rules.check_dump(file.length, file), 'good');
    assert.equal(rules.check_dump(file.length, damaged(file)), 'damaged');
    const truncated = file.subarray(0, file.length - 1);
    assert.equal(rules.check_dump(truncated.length, truncated), 'not_program');
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
});

test('the outcome\'s words', () => {
  const [p, , , z] = rules.models;
  const two = [given('D84SE1.8xp', calculator_file(16460), january), given('D84SE1 (1).8xp'),
    given('D84SE2.8xp', randomBytes(16460))];
  const matches = rules.match_dumps(z, two);
  assert.equal(rules.guidance(z, '*** Could not open D84SE1.8xp for reading.', matches),
    'You gave 2 files that could be D84SE1.8xp, so none of them was used: choose only the one ' +
    'you want.');
  assert.equal(rules.guidance(z, '*** Could not open D84SE2.8xp for reading.',
    rules.match_dumps(z, [])), 'The TI-84 Plus Silver Edition needs D84SE1.8xp and ' +
    'D84SE2.8xp: choose both files.');
  assert.equal(rules.guidance(p, '*** Could not open D83BE2.8xp for reading.', []),
    'The TI-83 Plus needs D83BE2.8xp: choose a file of that name.');
  assert.equal(rules.guidance(z, '*** Error while reading D84SE1.8xp', matches),
    'A dump file must be at least 16,458 bytes long, and this one is shorter: dump this page ' +
    'from your calculator again.');
  const checks = new Map([[two[2], 'not_program']]);
  assert.deepEqual(rules.warnings(matches, checks), ['But D84SE2.8xp is not a calculator file, ' +
    'so the image may not hold your calculator\'s page: dump this page, send it to the ' +
    'computer again, and make the image again.']);
  assert.deepEqual(rules.next_steps(z), [
    'Open the file you downloaded in your emulator, as its ROM image.',
    'If the emulator asks which calculator the image is for, choose the TI-84 Plus Silver ' +
      'Edition.',
    'Send the emulator the TI-84 Plus Silver Edition\'s operating system upgrade file (.8xu, ' +
      'from Texas Instruments), as you would send it any other file.']);
  assert.deepEqual([524288, 1048576, 2097152].map(rules.image_size), ['512 KiB', '1 MiB', '2 MiB']);
  const lines = rules.list_lines(z, { files: [...z_dumps, given('a.txt'), given('b.txt')],
    checks: new Map() });
  assert.equal(rules.list_summary(lines), 'D84SE1.8xp: chosen (16,460 bytes); D84SE2.8xp: ' +
    'chosen (16,460 bytes); 2 other files, not used');
});

test('every language has the keys of English, with the same placeholders', async (t) => {
  const english = rules.languages[0].words;
  const placeholders = (text) => [...text.matchAll(/\{(\w+)\}/g)].map(([, name]) => name).sort();
  assert.deepEqual(rules.languages.map(({ code }) => code), ['en', 'fr', 'de', 'nl', 'es']);
  for (const { code, words } of rules.languages.slice(1)) {
    await t.test(code, () => {
      assert.deepEqual(Object.keys(words).sort(), Object.keys(english).sort());
      for (const [key, text] of Object.entries(english)) {
        assert.deepEqual(placeholders(words[key]), placeholders(text), `${code}: ${key}`);
      }
    });
  }
});

test('the language of the page and its numbers', () => {
  assert.equal(rules.language_for(['fr-CA', 'en']), 'fr');
  assert.equal(rules.language_for(['pt-BR', 'nl-BE']), 'nl');
  assert.equal(rules.language_for(['ja']), 'en');
  const z = rules.models[3];
  const said = {
    fr: ['D84SE1.8xp\u00a0: choisi (16\u202f460\u00a0octets)', '2\u00a0Mio'],
    de: ['D84SE1.8xp: gewählt (16.460\u00a0Byte)', '2\u00a0MiB'],
    nl: ['D84SE1.8xp: gekozen (16.460\u00a0bytes)', '2\u00a0MiB'],
    es: ['D84SE1.8xp: elegido (16.460\u00a0bytes)', '2\u00a0MiB'],
    en: ['D84SE1.8xp: chosen (16,460 bytes)', '2 MiB'],
  };
  try {
    for (const [code, [line, size]] of Object.entries(said)) {
      assert.equal(rules.set_language(code), code);
      assert.equal(rules.list_lines(z, { files: z_dumps, checks: new Map() })[0].text, line);
      assert.equal(rules.image_size(2097152), size);
    }
  } finally {
    rules.set_language('en');
  }
});
