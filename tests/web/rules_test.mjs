// Usage: node tests/web/rules_test.mjs [WRITE_CALCULATOR_FILE]
// The page's rules (web/rules.js) under plain Node.js: one table of cases,
// each the files given (names, sizes, dates, folders, first bytes) and the
// model, against the lines of the list, word for word, in English; then
// the check of calculator files against files that libtifiles2 wrote
// (WRITE_CALCULATOR_FILE, tests/web/write_calculator_file.cc; those cases
// are skipped without it); one table of the outcomes of a build, each in
// English word for word and said in every language; and numbers as each
// language writes them.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import test from 'node:test';
import { calculator_file, damaged } from './calculator_file.mjs';
import { languages_said } from './languages_said.mjs';

// Dates are the computer's, so the test sets its time zone.
process.env.TZ = 'UTC';
const rules = createRequire(import.meta.url)('../../web/rules.js');
const writer = process.argv[2];
const english = rules.speaking('en');
// Every key that the tables below have said in English, so that the last
// test can hold the rules' keys against them.
const keys_said = new Set();
const record = (words) => {
  if (Array.isArray(words)) {
    words.forEach(record);
  } else if (words !== null && typeof words === 'object') {
    keys_said.add(words.key ?? words.plural);
    Object.values(words.values ?? {}).forEach(record);
  }
};
const english_text = english.text;
english.text = (words) => {
  record(words);
  return english_text(words);
};
// A model of the rules by its option, wherever a new model stands.
const model_of = (option) => rules.models.find((model) => model.option === option);
// The words of a line of the list, or of a part of an outcome, in English.
const said = (words) => english.text(words);

const january = Date.UTC(2026, 0, 12, 14, 3);
const today = Date.UTC(2026, 11, 20, 9, 41);
// A file given: NAME, its BYTES (or only a size, for a file never read),
// when it was changed, and the folder it was dropped in.
const given = (name, bytes = calculator_file(16460), modified = today, folder = '') =>
  (typeof bytes === 'number' ? { name, size: bytes, modified, folder, head: null }
    : { name, size: bytes.length, modified, folder, head: bytes });

// A .8xp file NAME that holds the variable VARIABLE.
const holding = (name, variable, modified = today) =>
  given(name, calculator_file(16460, undefined, variable), modified);

// The list for OPTION (or null) and FILES, the variable that each .8xp
// file holds read and each of the model's dumps checked as the page does
// it: [kind, text, sub-lines] a line.
function listed(option, files, seen = {}) {
  const model = rules.models.find((candidate) => candidate.option === option) ?? null;
  for (const file of files.filter(({ name, size, head }) => head !== null && head !== undefined &&
    rules.may_hold_dump(name, size))) {
    file.holds = rules.variable_of(file.size, file.head);
  }
  const checks = new Map();
  for (const { file } of model === null ? [] : rules.match_dumps(model, files)) {
    if (file !== null) {
      checks.set(file, rules.check_dump(file.size, file.head));
    }
  }
  return rules.list_lines(model, { files, checks, ...seen })
    .map(({ kind, words, sub = [] }) => [kind, said(words), ...sub.map(said)]);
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
      ['found', 'D84SE1.8xp: chosen (16,460 bytes): your file D84SE1 (1).8xp is used as ' +
        'D84SE1.8xp'],
      ['found', 'D84SE2.8xp: chosen (16,460 bytes): your file d84se2.8xp.txt is used as ' +
        'D84SE2.8xp']]],
  ['two files that could be one dump: neither is used, each with its date and folder', 'z',
    [given('D84SE1.8xp', calculator_file(16460), january, 'dumps/january'),
      given('D84SE1 (1).8xp'), given('D84SE2.8xp')], {}, [
      ['missing', 'D84SE1.8xp: 2 of your files could be it, so none of them is used. Choose ' +
        'your dump files again (or drop them again), with only one of these:',
      'D84SE1.8xp, modified Jan 12, 2026, 2:03:00 PM, in the folder dumps/january',
      'D84SE1 (1).8xp, modified Dec 20, 2026, 9:41:00 AM'],
      ['found', 'D84SE2.8xp: chosen (16,460 bytes)']]],
  ['a renamed dump, alone: taken as the dump whose variable it holds', 'z',
    [holding('Unbenannt.8xp', 'D84SE1'), holding('D84SE2.8xp', 'D84SE2')], {}, [
      ['found', 'D84SE1.8xp: chosen (16,460 bytes): your file Unbenannt.8xp holds D84SE1, so it ' +
        'is used as D84SE1.8xp'],
      ['found', 'D84SE2.8xp: chosen (16,460 bytes)']]],
  ['a renamed copy beside the dump: neither is used, each with its date', 'z',
    [holding('D84SE1.8xp', 'D84SE1', january), holding('page 1.8xp', 'D84SE1'),
      holding('D84SE2.8xp', 'D84SE2')], {}, [
      ['missing', 'D84SE1.8xp: 2 of your files could be it, so none of them is used. Choose ' +
        'your dump files again (or drop them again), with only one of these:',
      'D84SE1.8xp, modified Jan 12, 2026, 2:03:00 PM', 'page 1.8xp, modified Dec 20, 2026, 9:41:00 AM'],
      ['found', 'D84SE2.8xp: chosen (16,460 bytes)']]],
  ['on a touch screen, a renamed copy beside the dump: no drop offered', 'z',
    [holding('D84SE1.8xp', 'D84SE1', january), holding('page 1.8xp', 'D84SE1'),
      holding('D84SE2.8xp', 'D84SE2')], { touch: true }, [
      ['missing', 'D84SE1.8xp: 2 of your files could be it, so none of them is used. Choose ' +
        'your dump files again, with only one of these:',
      'D84SE1.8xp, modified Jan 12, 2026, 2:03:00 PM', 'page 1.8xp, modified Dec 20, 2026, 9:41:00 AM'],
      ['found', 'D84SE2.8xp: chosen (16,460 bytes)']]],
  ['a dump\'s name on the other dump\'s page: taken as what it holds; and a renamed dump of ' +
    'another calculator', 'z',
    [holding('D84SE1.8xp', 'D84SE2'), holding('D84SE2.8xp', 'D84SE2'), holding('x.8xp', 'D83BE2'),
      holding('PROG.8xp', 'PROG')], {}, [
      ['missing', 'D84SE1.8xp: still needed'],
      ['missing', 'D84SE2.8xp: 2 of your files could be it, so none of them is used. Choose ' +
        'your dump files again (or drop them again), with only one of these:',
      'D84SE1.8xp, modified Dec 20, 2026, 9:41:00 AM', 'D84SE2.8xp, modified Dec 20, 2026, 9:41:00 AM'],
      ['unused', 'x.8xp: not used: it is a dump of the TI-83 Plus, not of the TI-84 Plus Silver ' +
        'Edition'],
      ['unused', 'PROG.8xp: not used: it is not a dump of the TI-84 Plus Silver Edition']]],
  ['another calculator\'s dumps under this one\'s names: used as what they hold, and said so',
    '4', [holding('D84SE1.8xp', 'D84BE1'), holding('D84SE2.8xp', 'D84BE2')], {}, [
      ['note', 'Your files hold the TI-84 Plus\'s memory pages, D84BE1 and D84BE2, so they are ' +
        'used as the TI-84 Plus\'s dumps.'],
      ['found', 'D84BE1.8xp: chosen (16,460 bytes): your file D84SE1.8xp holds D84BE1, so it is ' +
        'used as D84BE1.8xp'],
      ['found', 'D84BE2.8xp: chosen (16,460 bytes): your file D84SE2.8xp holds D84BE2, so it is ' +
        'used as D84BE2.8xp']]],
  ['another one-dump calculator\'s dump under this one\'s name: said of one file', 'p',
    [holding('D83SE2.8xp', 'D83BE2')], {}, [
      ['note', 'Your file holds the TI-83 Plus\'s memory page, D83BE2, so it is used as the ' +
        'TI-83 Plus\'s dump.'],
      ['found', 'D83BE2.8xp: chosen (16,460 bytes): your file D83SE2.8xp holds D83BE2, so it is ' +
        'used as D83BE2.8xp']]],
  ['the same files with the calculator their names give chosen by hand: what they hold, and ' +
    'whose', 'z', [holding('D84SE1.8xp', 'D84BE1'), holding('D84SE2.8xp', 'D84BE2')], {}, [
    ['missing', 'D84SE1.8xp: still needed'], ['missing', 'D84SE2.8xp: still needed'],
    ['unused', 'D84SE1.8xp: not used: it is a dump of the TI-84 Plus, not of the TI-84 Plus ' +
      'Silver Edition'],
    ['unused', 'D84SE2.8xp: not used: it is a dump of the TI-84 Plus, not of the TI-84 Plus ' +
      'Silver Edition']]],
  ['two dumps renamed crosswise: each used as what it holds', 'z',
    [holding('D84SE1.8xp', 'D84SE2'), holding('D84SE2.8xp', 'D84SE1')], {}, [
      ['found', 'D84SE1.8xp: chosen (16,460 bytes): your file D84SE2.8xp holds D84SE1, so it is ' +
        'used as D84SE1.8xp'],
      ['found', 'D84SE2.8xp: chosen (16,460 bytes): your file D84SE1.8xp holds D84SE2, so it is ' +
        'used as D84SE2.8xp']]],
  ['dumps whose names lost .8xp: used as what they hold', 'z',
    [holding('D84SE1', 'D84SE1'), holding('page1', 'D84SE2'), holding('D84SE1.txt', 'PROG')], {}, [
      ['found', 'D84SE1.8xp: chosen (16,460 bytes): your file D84SE1 holds D84SE1, so it is used ' +
        'as D84SE1.8xp'],
      ['found', 'D84SE2.8xp: chosen (16,460 bytes): your file page1 holds D84SE2, so it is used ' +
        'as D84SE2.8xp'],
      ['unused', 'D84SE1.txt: not used: it is not a dump of the TI-84 Plus Silver Edition']]],
  ['copies with the same bytes are one dump, used and said so; copies that differ are not', 'z',
    (() => {
      const first = calculator_file(16460, undefined, 'D84SE1');
      const second = calculator_file(16460, undefined, 'D84SE2');
      return [given('D84SE1 (1).8xp', first), given('D84SE1.8xp', Buffer.from(first), january),
        given('D84SE2.8xp', second), given('D84SE2 (1).8xp', calculator_file(16460, undefined,
          'D84SE2'))];
    })(), {}, [
      ['found', 'D84SE1.8xp: chosen (16,460 bytes)',
        'D84SE1 (1).8xp and D84SE1.8xp are the same dump'],
      ['missing', 'D84SE2.8xp: 2 of your files could be it, so none of them is used. Choose ' +
        'your dump files again (or drop them again), with only one of these:',
      'D84SE2.8xp, modified Dec 20, 2026, 9:41:00 AM',
      'D84SE2 (1).8xp, modified Dec 20, 2026, 9:41:00 AM']]],
  ['files that are something else say what they are', 'z',
    [given('D84SE1 dumps.zip'), given('TI84Plus_OS.8xu'), given('TI83Plus_OS_1.19.8xu'),
      given('PROG.8ek'), given('OS.8eu'), given('GAME.8ck'), given('OS.8cu'), given('Pic1.8ci'),
      given('Image1.8ca')], {}, [
      ['missing', 'D84SE1.8xp: still needed'], ['missing', 'D84SE2.8xp: still needed'],
      ['unused', 'D84SE1 dumps.zip: a zip file. Open it, extract (unzip) the dump files in it, ' +
        'and choose those.'],
      ['unused', 'TI84Plus_OS.8xu: an operating system upgrade file, not a dump. Send it to the ' +
        'emulator once you have opened the image in it.'],
      ['unused', 'TI83Plus_OS_1.19.8xu: an operating system upgrade file for another calculator, ' +
        'not for the TI-84 Plus Silver Edition.'],
      ['unused', 'PROG.8ek: a file of a TI-84 Plus CE or TI-83 Premium CE, which this page does ' +
        'not support: those calculators need other images and other emulators.'],
      ['unused', 'OS.8eu: a file of a TI-84 Plus CE or TI-83 Premium CE, which this page does ' +
        'not support: those calculators need other images and other emulators.'],
      ['unused', 'GAME.8ck: a file of a TI-84 Plus C Silver Edition, which this page does not ' +
        'support: that calculator needs other images and other emulators.'],
      ['unused', 'OS.8cu: a file of a TI-84 Plus C Silver Edition, which this page does not ' +
        'support: that calculator needs other images and other emulators.'],
      ...['Pic1.8ci', 'Image1.8ca'].map((name) => ['unused', `${name}: a picture file for ` +
        'colour calculators (TI-84 Plus C Silver Edition, TI-84 Plus CE or TI-83 Premium CE), ' +
        'which this page does not support: those calculators need other ROM images and other ' +
        'emulators.'])]],
  ['an operating system upgrade file named for no calculator, with a model', 'p',
    [given('D83BE2.8xp'), given('OS.8xu')], {}, [['found', 'D83BE2.8xp: chosen (16,460 bytes)'],
      ['unused', 'OS.8xu: an operating system upgrade file, not a dump. Send it to the emulator ' +
        'once you have opened the image in it.']]],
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
        'a web page or another file saved under this name. Dump this memory page and send it to ' +
        'the computer again.'],
      ['short', 'D84SE2.8xp: chosen (16,460 bytes), but it is damaged (its checksum is wrong). ' +
        'Dump this page and send it to the computer again.']]],
  ['a dump whose page is one byte throughout, as an erased page leaves it, is marked', 'z',
    [given('D84SE1.8xp', calculator_file(16460, Buffer.alloc(16384, 0xff))),
      given('D84SE2.8xp', calculator_file(16460, Buffer.alloc(16384, 0)))], {},
    ['D84SE1.8xp', 'D84SE2.8xp'].map((dump) => ['short', `${dump}: chosen (16,460 bytes), but ` +
      'its memory page is blank (the same byte throughout, as an erased page or a dump that ' +
      'failed on the calculator leaves it), so the image would hold nothing of your ' +
      'calculator. Dump this page from your calculator again.'])],
  ['a dump too large to be a calculator file, read only as far as the program reads', 'p',
    [given('D83BE2.8xp', Buffer.concat([calculator_file(16460), Buffer.alloc(50000)]))], {}, [
      ['short', 'D83BE2.8xp: chosen (66,460 bytes), but it is not a calculator file: it may be ' +
        'a web page or another file saved under this name. Dump this memory page and send it to ' +
        'the computer again.']]],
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
        'together. In the file window, press and hold one, then tap the other, then confirm.']]],
  ['the model chosen by hand changed by the files\' names, folders read and unread', 'z',
    z_dumps, { switched_from: model_of('4'), reading: ['Downloads'], unread: ['old'] }, [
      ['note', 'Your files are dumps of the TI-84 Plus Silver Edition, so the TI-84 Plus ' +
        'Silver Edition is chosen now in place of the TI-84 Plus.'],
      ['found', 'D84SE1.8xp: chosen (16,460 bytes)'], ['found', 'D84SE2.8xp: chosen (16,460 bytes)'],
      ['note', 'Reading the folder Downloads\u2026'],
      ['unused', 'old: a folder, whose files this browser could not read. Open the folder and ' +
        'choose the files inside it.']]],
  ['files whose size is not known yet, or that are to be read and are not yet: counted, ' +
    'as their lines cannot be said', 'z', [...z_dumps, given('tiny.txt', 3),
    { name: 'unsized.txt', size: null, modified: null, folder: '' },
    { name: 'prog.8xp', size: 500, modified: today, folder: '' }], {}, [
    ['found', 'D84SE1.8xp: chosen (16,460 bytes)'], ['found', 'D84SE2.8xp: chosen (16,460 bytes)'],
    ['unused', 'tiny.txt: not used: it is not a dump of the TI-84 Plus Silver Edition'],
    ['note', 'Checking 2 files\u2026']]],
  ['one file to check', null, [{ name: 'unsized.txt', size: null, modified: null, folder: '' }],
    {}, [['note', 'Checking 1 file\u2026']]],
];

test('the list of files', async (t) => {
  for (const [name, option, files, seen, expected] of cases) {
    await t.test(name, () => assert.deepEqual(listed(option, files, seen), expected));
  }
});

test('a dump that could not be read again', () => {
  const [file] = z_dumps;
  const lines = rules.list_lines(model_of('z'), { files: [file],
    checks: new Map([[file, 'unreadable']]) });
  assert.equal(said(lines[0].words), 'D84SE1.8xp: chosen (16,460 bytes), but it can no longer be ' +
    'read: it may have changed or moved since it was chosen. Choose it again.');
});

test('plainly no dump: a line that the list folds', () => {
  const model = model_of('z');
  const folded = (name) => rules.list_lines(model, { files: [given(name)], checks: new Map() })
    .filter((line) => line.folded).length === 1;
  assert.deepEqual(['notes.txt', 'IMG_0042.jpg', 'PROG.8xp', 'dumps.zip', 'D84BE1.8xp'].map(folded),
    [true, true, false, false, false]);
});

test('the model the files are dumps of', () => {
  const by = (...names) => rules.model_by_files(names.map((name) => given(name)))?.option ?? null;
  assert.equal(by('D84SE1 (1).8xp', 'notes.txt'), 'z');
  assert.equal(by('d83be2.8xp.txt'), 'p');
  assert.equal(by('D84SE1.8xp', 'D83BE2.8xp'), null);
  assert.equal(by('D84SE1.zip'), null);
  // By the variable a file holds where its name is no dump's.
  assert.equal(rules.model_by_files([{ ...given('Unbenannt.8xp'), holds: 'D84BE2' }])?.option, '4');
  // What the files hold decides where they hold all of a model's dumps, whatever their names.
  assert.equal(rules.model_by_files([{ ...given('D84SE1.8xp'), holds: 'D84BE2' }])?.option, '4');
  assert.equal(rules.model_by_files([{ ...given('D84SE1.8xp'), holds: 'D84BE1' },
    { ...given('D84SE2.8xp'), holds: 'D84BE2' }, given('D83SE2.8xp')])?.option, '4');
  assert.equal(rules.model_by_files([{ ...given('D84SE1.8xp'), holds: 'D84SE2' },
    { ...given('D84SE2.8xp'), holds: 'D84SE1' }])?.option, 'z');
  const asked = (...names) => said(rules.model_request(names.map((name) => given(name))));
  assert.equal(asked('D84SE1.8xp', 'notes.txt'), 'Choose your dump files first: they tell the ' +
    'page which calculator you have.');
  assert.equal(asked('D84BE1.8xp', 'D84SE1.8xp', 'D84SE2 (1).8xp'), 'Your files are dumps of ' +
    'more than one calculator (TI-84 Plus and TI-84 Plus Silver Edition); the list says which ' +
    'file is whose. Choose your calculator first.');
});

test('the variable a file holds', () => {
  const named = (variable) => calculator_file(16460, undefined, variable);
  assert.equal(rules.variable_of(16460, named('D84SE1')), 'D84SE1');
  assert.equal(rules.variable_of(16460, named('ABCDEFGH')), 'ABCDEFGH', 'all eight bytes');
  // No calculator file, or none of that size, holds none.
  assert.equal(rules.variable_of(16460, Buffer.alloc(16460, 'D84SE1')), null);
  assert.equal(rules.variable_of(16461, named('D84SE1')), null);
  assert.equal(rules.variable_of(0, null), null);
  // Every file not plainly something else with a calculator file's size
  // is read, whatever its name (68 bytes reach the end of a variable's
  // name; a calculator file has at most 65,535 bytes of data and 57
  // around them), and one of any size with a dump's name, for its check;
  // no other file is read.
  const read = (name, size) => rules.may_hold_dump(name, size);
  assert.deepEqual(['D84SE1.8xp', 'page 1.8xp', 'x.8XP.txt', 'dumps.zip', 'D84SE1', 'TI84.8xu',
    'PROG.8ek', 'photo.jpg'].map((name) => read(name, 16460)),
  [true, true, true, false, true, false, false, true]);
  assert.deepEqual([67, 68, 65592, 65593, 3e9].map((size) => read('photo.jpg', size)),
    [false, true, true, false, false]);
  assert.deepEqual([0, 67, 65593, 3e9].map((size) => read('D84SE1 (1).8xp', size)),
    [true, true, true, true]);
});

test('how much of a file is read', () => {
  assert.deepEqual([0, 16460, 65592, 65593, 3e9].map(rules.read_length),
    [0, 16460, 65592, 16458, 16458]);
  // A file of 3 GB is no calculator file, and is checked without its end.
  assert.equal(rules.check_dump(3e9, calculator_file(16458)), 'not_program');
});

test('a dump whose page is one byte throughout is blank, and only that', () => {
  // The page is bytes 74 to 16,457, whatever stands before and after it.
  for (const byte of [0xff, 0x00, 0x2a]) {
    const file = calculator_file(16460, Buffer.alloc(16384, byte));
    assert.equal(rules.check_dump(file.length, file), 'blank', `0x${byte.toString(16)}`);
  }
  for (const at of [0, 16383]) {
    const page = Buffer.alloc(16384, 0xff);
    page[at] = 0xfe;
    const file = calculator_file(16460, page);
    assert.equal(rules.check_dump(file.length, file), 'good', `another byte at ${at}`);
  }
  assert.equal(rules.check_dump(16458, Buffer.alloc(16458, 0xff)), 'blank', 'no calculator file');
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
    // The writer names its variable DUMP.
    assert.equal(rules.variable_of(file.length, file), 'DUMP');
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
});

// What a build had, for the table of outcomes: MODEL's dumps matched among
// FILES, each checked as CHECKED names it (by file name), and the rest.
function had(option, files, rest, checked = {}) {
  const model = rules.models.find((candidate) => candidate.option === option);
  const checks = new Map(files.filter(({ name }) => checked[name] !== undefined)
    .map((file) => [file, checked[file.name]]));
  return { model, files, matches: rules.match_dumps(model, files), checks, ...rest };
}
const unzip_again = 'Unzip (extract) the whole folder again, then open index.html from it.';
const next_steps = ['Your browser saves xz.rom with your downloads (in the Downloads folder, or ' +
  'in your browser\'s list of downloads). If you download it again, the copy may be named ' +
  'xz (1).rom: the emulator can open that copy too.',
'Open the file you downloaded in your emulator, as its ROM image.',
  'If the emulator asks which calculator the image is for, choose the TI-84 Plus Silver ' +
    'Edition.',
  'Send the TI-84 Plus Silver Edition\'s operating system upgrade file (.8xu, from Texas ' +
    'Instruments) to the emulator, as you would send it any other file.'];
const failed = 'Failed: no image was made.';
// How dumps are made, said where none of the files is one.
const how_dumps = 'Dump files are made with your calculator and a computer: a dump program, run ' +
  'on the calculator, copies each memory page that is needed into a program variable. Then you ' +
  'send those variables to the computer as .8xp files, using the calculator\'s cable and link ' +
  'software.';
// The program's line after a success, for IMAGE.
const success_line = (image) => `${image} was successfully created`;
const success = success_line('xz.rom');
const two_first = [given('D84SE1.8xp', calculator_file(16460), january), given('D84SE1 (1).8xp'),
  given('D84SE2.8xp')];

// Every way a build ends: what it had, and its outcome in English, the
// parts not given being empty.
const outcomes = [
  ['the program\'s loader missing', had('z', z_dumps,
    { problem: rules.missing_program(['pageweld-web.js']) }), { status: 'failed',
    verdict: failed, hint: 'pageweld-web.js is missing from this page\'s folder, so no image ' +
      `can be made. ${unzip_again}` }],
  ['both of the program\'s files missing', had('z', z_dumps,
    { problem: rules.missing_program(['pageweld-web.js', 'pageweld-wasm.js']) }),
  { status: 'failed', verdict: failed, hint: 'pageweld-web.js and pageweld-wasm.js are ' +
    `missing from this page's folder, so no image can be made. ${unzip_again}` }],
  ['the program damaged', had('z', z_dumps, { problem: rules.damaged_program(
    new WebAssembly.CompileError('expected magic word')) }), { status: 'failed',
    verdict: failed, hint: 'The program in pageweld-wasm.js could not be loaded: the file may be ' +
      `damaged. ${unzip_again}` }],
  ['the page made into one file, its program missing', had('z', z_dumps,
    { problem: rules.missing_program(['pageweld-wasm.js'], true) }), { status: 'failed',
    verdict: failed, hint: 'This page is incomplete or damaged, so it cannot work: its ' +
    'download may have stopped before the end. Download it again, then open the new file.' }],
  ['the page made into one file, its program damaged', had('z', z_dumps,
    { problem: rules.damaged_program(new WebAssembly.CompileError('expected magic word'),
      true) }), { status: 'failed', verdict: failed, hint: 'This page is incomplete or damaged, ' +
    'so it cannot work: its download may have stopped before the end. Download it again, then ' +
    'open the new file.' }],
  ['a browser without WebAssembly', had('z', z_dumps, { problem: rules.word('no_wasm') }),
    { status: 'failed', verdict: failed, hint: 'This browser cannot run the program, as it has ' +
      'no WebAssembly. Open this page in a current Chrome, Edge, Firefox or Safari.' }],
  ['a dump that can no longer be read as it was checked', had('z', z_dumps,
    { unreadable: 'D84SE2.8xp' }), { status: 'failed', verdict: failed,
    hint: 'D84SE2.8xp can no longer be read: it may have changed or moved since it was ' +
      'chosen. Choose it again.' }],
  ['the program stopped', had('z', z_dumps, { stopped: new RangeError('out of memory') }),
    { status: 'failed', verdict: failed, hint: 'The program stopped with an error (RangeError: ' +
      'out of memory). Reload the page and try again; if it happens again, unzip (extract) ' +
      'the whole folder again, then open index.html from it.' }],
  ['the program stopped in the page made into one file', had('z', z_dumps,
    { stopped: new RangeError('out of memory'), one_file: true }),
  { status: 'failed', verdict: failed, hint: 'The program stopped with an error (RangeError: ' +
    'out of memory). Reload the page and try again; if it happens again, download the page ' +
    'again and open the new file.' }],
  ['a dump missing', had('z', [z_dumps[0]], { status: 1,
    line: '*** Could not open D84SE2.8xp for reading.' }), { status: 'failed', verdict: failed,
    line: '*** Could not open D84SE2.8xp for reading.', hint: 'The TI-84 Plus Silver Edition ' +
      'needs D84SE1.8xp and D84SE2.8xp: choose both files.' }],
  ['no file a dump, with a calculator chosen by hand', had('s', [given('dumps.zip'),
    given('PROG.8ek'), given('photo.jpg')], { status: 1,
    line: '*** Could not open D83SE2.8xp for reading.' }), { status: 'failed', verdict: failed,
    line: '*** Could not open D83SE2.8xp for reading.', hint: 'None of your files is a dump of ' +
      'the TI-83 Plus Silver Edition: the list says what each one is. dumps.zip: a zip file. ' +
      'Open it, extract (unzip) the dump files in it, and choose those. PROG.8ek: a file of a ' +
      'TI-84 Plus CE or TI-83 Premium CE, which this page does not support: those calculators ' +
      `need other images and other emulators. ${how_dumps}`, to_list: true }],
  // Where each file's line says what to do, how dumps are made is not said.
  ['a zip alone, with a calculator chosen by hand', had('z', [given('dumps.zip')], { status: 1,
    line: '*** Could not open D84SE1.8xp for reading.' }), { status: 'failed', verdict: failed,
    line: '*** Could not open D84SE1.8xp for reading.', hint: 'None of your files is a dump of ' +
      'the TI-84 Plus Silver Edition: the list says what each one is. dumps.zip: a zip file. ' +
      'Open it, extract (unzip) the dump files in it, and choose those.', to_list: true }],
  ['a TI-84 Plus CE file alone, with a calculator chosen by hand', had('z', [given('PROG.8ek')],
    { status: 1, line: '*** Could not open D84SE1.8xp for reading.' }), { status: 'failed',
    verdict: failed, line: '*** Could not open D84SE1.8xp for reading.', hint: 'None of your ' +
      'files is a dump of the TI-84 Plus Silver Edition: the list says what each one is. ' +
      'PROG.8ek: a file of a TI-84 Plus CE or TI-83 Premium CE, which this page does not ' +
      'support: those calculators need other images and other emulators.', to_list: true }],
  ['the one dump of a model missing', had('p', [], { status: 1,
    line: '*** Could not open D83BE2.8xp for reading.' }), { status: 'failed', verdict: failed,
    line: '*** Could not open D83BE2.8xp for reading.',
    hint: 'The TI-83 Plus needs D83BE2.8xp: choose a file of that name.' }],
  ['files that could be one dump', had('z', two_first, { status: 1,
    line: '*** Could not open D84SE1.8xp for reading.' }), { status: 'failed', verdict: failed,
    line: '*** Could not open D84SE1.8xp for reading.', hint: 'You chose 2 files that could be ' +
      'D84SE1.8xp, so none of them was used: choose your dump files again, with only one of ' +
      'them.' }],
  ['a dump too short', had('z', z_dumps, { status: 1,
    line: '*** Error while reading D84SE1.8xp' }), { status: 'failed', verdict: failed,
    line: '*** Error while reading D84SE1.8xp', hint: 'A dump file must be at least 16,458 ' +
      'bytes long, and this one is shorter: dump this page from your calculator again.' }],
  ['a dump missing, the files being another calculator\'s', had('s', z_dumps, { status: 1,
    line: '*** Could not open D83SE2.8xp for reading.' }), { status: 'failed', verdict: failed,
    line: '*** Could not open D83SE2.8xp for reading.', hint: 'Your files are dumps of the TI-84 ' +
      'Plus Silver Edition, not of the TI-83 Plus Silver Edition: choose the TI-84 Plus Silver ' +
      'Edition as your calculator, above, and make the image again.' }],
  ['another failure of the program', had('z', z_dumps, { status: 1,
    line: '*** Could not create xz.rom' }), { status: 'failed', verdict: failed,
    line: '*** Could not create xz.rom' }],
  ['a success', had('z', z_dumps, { status: 0, line: success, image_bytes: 2097152 }),
    { status: 'done', verdict: 'Done: the image is ready.', line: success, steps: next_steps,
      download: 'Download xz.rom (2 MiB)', image: 'xz.rom' }],
  ['a success of a model of 512 KiB, on an iPad', had('p', [given('D83BE2.8xp')], { status: 0,
    line: success_line('xp.rom'), image_bytes: 524288, files_app: true }), { status: 'done',
    verdict: 'Done: the image is ready.', line: success_line('xp.rom'),
    steps: ['Your browser saves xp.rom in the Files app, in Downloads. If you download it ' +
      'again, the copy may be named xp (1).rom: the emulator can open that copy too.',
    next_steps[1], 'If the emulator asks which calculator the image is for, choose ' +
      'the TI-83 Plus.', 'Send the TI-83 Plus\'s operating system upgrade file (.8xu, from ' +
      'Texas Instruments) to the emulator, as you would send it any other file.'],
    download: 'Download xp.rom (512 KiB)', image: 'xp.rom' }],
  ['a success with dumps that are no good calculator files', had('z', z_dumps,
    { status: 0, line: success, image_bytes: 2097152 },
    { 'D84SE1.8xp': 'not_program', 'D84SE2.8xp': 'damaged' }), { status: 'done', doubtful: true,
    verdict: 'Done, with a warning: the image may not hold your calculator\'s pages.', line: success,
    steps: next_steps,
    download: 'Download xz.rom (2 MiB)', image: 'xz.rom',
    hint: 'But D84SE1.8xp is not a calculator file, and D84SE2.8xp is damaged (its checksum is ' +
      'wrong), so the image may not hold your calculator\'s pages: dump these pages, send them ' +
      'to the computer again, and make the image again.' }],
  ['a success with one dump no good calculator file', had('z', z_dumps,
    { status: 0, line: success, image_bytes: 2097152 }, { 'D84SE2.8xp': 'damaged' }),
  { status: 'done', doubtful: true, verdict: 'Done, with a warning: the image may not hold your ' +
    'calculator\'s pages.', line: success, steps: next_steps, download: 'Download xz.rom (2 MiB)',
  image: 'xz.rom', hint: 'But D84SE2.8xp is damaged (its checksum is wrong), so the image may ' +
    'not hold your calculator\'s page: dump this page, send it to the computer again, and make ' +
    'the image again.' }],
  ['a success with one dump no calculator file at all', had('z', z_dumps,
    { status: 0, line: success, image_bytes: 2097152 }, { 'D84SE1.8xp': 'not_program' }),
  { status: 'done', doubtful: true, verdict: 'Done, with a warning: the image may not hold your ' +
    'calculator\'s pages.', line: success, steps: next_steps, download: 'Download xz.rom (2 MiB)',
  image: 'xz.rom', hint: 'But D84SE1.8xp is not a calculator file, so the image may not hold ' +
    'your calculator\'s page: dump this page, send it to the computer again, and make the image ' +
    'again.' }],
];

// An outcome as a speaker says it.
const outcome_said = (speaker, { status, doubtful, to_list, verdict, line, hint, steps, download,
  image }) => ({
  status, doubtful, to_list, verdict: speaker.text(verdict), line, hint: speaker.text(hint),
  steps: steps.map(speaker.text), download: download === null ? '' : speaker.text(download),
  image: image ?? '' });

test('the outcome of a build', async (t) => {
  for (const [name, what, expected] of outcomes) {
    await t.test(name, () => assert.deepEqual(outcome_said(english, rules.outcome(what)),
      { doubtful: false, to_list: false, line: '', hint: '', steps: [], download: '', image: '',
        ...expected }));
  }
  await t.test('pressed with no calculator chosen, and files of which none is a dump', () => {
    assert.deepEqual(outcome_said(english, rules.unmade([given('dumps.zip'), given('photo.jpg')])),
      { status: 'failed', doubtful: false, to_list: true, verdict: failed, line: '',
        hint: 'None of your files is a dump of any of these calculators: the list says what ' +
          `each one is. ${how_dumps}`, steps: [], download: '', image: '' });
    // A zip alone: its line in the list says to open it.
    assert.equal(outcome_said(english, rules.unmade([given('dumps.zip')])).hint, 'None of your ' +
      'files is a dump of any of these calculators: the list says what each one is.');
    // With no files, or a dump among them, a calculator is asked for.
    assert.equal(rules.unmade([]), null);
    assert.equal(rules.unmade([given('dumps.zip'), given('D84SE1 (1).8xp')]), null);
  });
  await t.test('a build under way', () => assert.deepEqual(
    outcome_said(english, rules.making(model_of('z'))), { status: 'busy', doubtful: false,
      to_list: false,
      verdict: 'Making xz.rom\u2026', line: '', hint: '', steps: [], download: '', image: '' }));
});

test('every outcome in every language', async (t) => {
  assert.deepEqual(Object.keys(languages_said), rules.languages.map(({ code }) => code));
  assert.deepEqual(rules.languages.map(({ words }) => words.language_name),
    Object.values(languages_said).map(({ name }) => name), 'each language named in itself');
  const row = (name) => rules.outcome(outcomes.find(([row_name]) => row_name === name)[1]);
  for (const { code } of rules.languages) {
    await t.test(code, () => {
      const speaker = rules.speaking(code);
      const { done, doubtful, download: offer, failed: failed_verdict, needs } = languages_said[code];
      const success_said = outcome_said(speaker, row('a success'));
      const failure_said = outcome_said(speaker, row('a dump missing'));
      assert.deepEqual([success_said.verdict, success_said.download, failure_said.verdict,
        failure_said.hint], [done, offer, failed_verdict, needs]);
      for (const [name, what, expected] of outcomes) {
        const shown = outcome_said(speaker, rules.outcome(what));
        assert.equal(shown.status, expected.status, name);
        assert.equal(shown.verdict, { done: shown.doubtful ? doubtful : done,
          failed: failed_verdict }[shown.status], name);
        assert.equal(shown.line, expected.line ?? '', `${name}: the program's line as it said it`);
        for (const text of [shown.hint, ...shown.steps, shown.download]) {
          assert.doesNotMatch(text, /[{}]|undefined|NaN/, `${code}: ${name}`);
        }
        assert.equal(shown.hint === '', (expected.hint ?? '') === '', `${code}: ${name}`);
        assert.equal(shown.steps.length, (expected.steps ?? []).length, `${code}: ${name}`);
      }
    });
  }
});

// What a screen reader hears of the list: the files given (and folders
// that could not be read) for a TI-84 Plus Silver Edition, the language,
// and the summary. What asks the student to act is said as the list says
// it; only files that need nothing fold into the count.
const summaries = [
  ['a zip beside a dump, and a photo', [z_dumps[0], given('dumps.zip'), given('photo.jpg')], [],
    'en', 'D84SE1.8xp: chosen (16,460 bytes); D84SE2.8xp: still needed; dumps.zip: a zip ' +
    'file. Open it, extract (unzip) the dump files in it, and choose those; 1 other file, ' +
    'not used'],
  ['a folder that could not be read', [], ['dumps'], 'en', 'D84SE1.8xp: still needed; ' +
    'D84SE2.8xp: still needed; dumps: a folder, whose files this browser could not read. Op' +
    'en the folder and choose the files inside it'],
  ['two copies of a dump, in French', [given('D84SE1.8xp'), given('D84SE1 (1).8xp'), z_dumps[1]],
    [], 'fr', null],
  ['a CE owner\'s files, each said as the list explains it, and a note that is no dump counted',
    [given('PROG.8ek'), given('OS.8eu'), given('TI84Plus_OS.8xu'), given('notes.txt')], [], 'en',
    'D84SE1.8xp: still needed; D84SE2.8xp: still needed; PROG.8ek: a file of a TI-84 Plus CE ' +
    'or TI-83 Premium CE, which this page does not support: those calculators need other ' +
    'images and other emulators; OS.8eu: a file of a TI-84 Plus CE or TI-83 Premium CE, which ' +
    'this page does not support: those calculators need other images and other emulators; ' +
    'TI84Plus_OS.8xu: an operating system upgrade file, not a dump. Send it to the emulator ' +
    'once you have opened the image in it; 1 other file, not used'],
];

test('the line of the page kept offline, or that cannot be', () => {
  assert.deepEqual(['kept', 'cannot', 'installing', null].map((kept) =>
    said(rules.offline_said(kept))), ['Your browser has kept this page, so it works offline ' +
    'now (in a private window, only until you close it).',
    'This page works only while its server responds: the browser cannot keep it for offline ' +
    'use here. A browser keeps a page only if its address starts with https, and not in a ' +
    'private window.', '', '']);
});

test('the summary a screen reader hears', async (t) => {
  const z = model_of('z');
  for (const [name, files, unread, code, expected] of summaries) {
    await t.test(name, () => {
      const said_now = rules.speaking(code).list_summary(rules.list_lines(z,
        { files, checks: new Map(), unread }));
      if (expected !== null) {
        assert.equal(said_now, expected);
      }
      // A clause's colon goes with the space that French puts before it.
      assert.doesNotMatch(said_now, /\s\s/, 'no two spaces in a row');
    });
  }
});

test('the language of the page and its numbers', () => {
  assert.equal(rules.language_for(['fr-CA', 'en']), 'fr');
  assert.equal(rules.language_for(['pt-BR', 'nl-BE']), 'nl');
  assert.equal(rules.language_for(['ja']), 'en');
  assert.equal(rules.speaking('ja').code, 'en');
  const z = model_of('z');
  const sizes = {
    fr: ['D84SE1.8xp\u00a0: choisi (16\u202f460\u00a0octets)', '2\u00a0Mio'],
    de: ['D84SE1.8xp: gewählt (16.460\u00a0Byte)', '2\u00a0MiB'],
    nl: ['D84SE1.8xp: gekozen (16.460\u00a0bytes)', '2\u00a0MiB'],
    es: ['D84SE1.8xp: elegido (16.460\u00a0bytes)', '2\u00a0MiB'],
    en: ['D84SE1.8xp: chosen (16,460 bytes)', '2 MiB'],
  };
  for (const [code, [line, size]] of Object.entries(sizes)) {
    const speaker = rules.speaking(code);
    assert.equal(speaker.text(rules.list_lines(z, { files: z_dumps, checks: new Map() })[0].words),
      line);
    assert.equal(speaker.text(rules.image_size(2097152)), size);
  }
  const lines = rules.list_lines(z, { files: [...z_dumps, given('a.txt'), given('b.txt')],
    checks: new Map() });
  assert.equal(english.list_summary(lines), 'D84SE1.8xp: chosen (16,460 bytes); D84SE2.8xp: ' +
    'chosen (16,460 bytes); 2 other files, not used');
  // Each part without its full stop, the parts as the language joins them,
  // and counts in its words: French says 0 as it says 1.
  const empty = given('D84SE1.8xp', Buffer.alloc(0));
  const others = Array.from({ length: 1500 }, (_, i) => given(`photo ${i}.jpg`));
  const marked = rules.list_lines(z, { files: [empty, ...others], checks: new Map([[empty, 'empty']]) });
  assert.equal(rules.speaking('fr').list_summary(marked), 'D84SE1.8xp\u00a0: choisi (0\u00a0octet), ' +
    'mais il est vide. Refais le dump de cette page depuis ta calculatrice\u00a0; D84SE2.8xp\u00a0: ' +
    'encore à choisir\u00a0; 1\u202f500 autres fichiers, non utilisés');
  assert.equal(english.list_summary(marked), 'D84SE1.8xp: chosen (0 bytes), but it is empty. ' +
    'Dump this page from your calculator again; D84SE2.8xp: still needed; 1,500 other files, ' +
    'not used');
  // Numbers and dates as the browser's regional language writes them.
  const january = { name: 'D84SE1.8xp', size: 16460, modified: Date.UTC(2026, 0, 12, 16, 47, 5),
    folder: '' };
  const copies = rules.list_lines(z, { files: [january, { ...january, name: 'D84SE1 (1).8xp' }],
    checks: new Map() });
  const date_said = (code, tags) => rules.speaking(code, tags).text(copies[0].sub[0]);
  // Swiss German groups digits with an apostrophe (which ICU's data gives
  // as ' or \u2019).
  assert.match(rules.speaking('de', ['de-CH']).text(rules.list_lines(z, { files: [january],
    checks: new Map() })[0].words), /^D84SE1\.8xp: gewählt \(16['\u2019]460\u00a0Byte\)$/);
  assert.match(date_said('fr', ['en-US', 'fr-CA']), /16 h 47 min 05/);
  assert.match(date_said('en', ['en-GB']), /12 Jan 2026, 16:47:05/);
  assert.match(date_said('en', ['xx-invalid-tag-!']), /Jan 12, 2026, 4:47:05[ \u202f]PM/);
  assert.deepEqual([524288, 1048576, 2097152].map((bytes) => said(rules.image_size(bytes))),
    ['512 KiB', '1 MiB', '2 MiB']);
});

// A line the rules can say and no row of a table says would pass every
// test: each key that web/rules/lines.js names, whole or in a table of
// keys, must be said by a row above.
test('every line and outcome the rules can say is a row of a table', () => {
  const code = readFileSync(new URL('../../web/rules/lines.js', import.meta.url), 'utf8');
  const named = new Set([...code.matchAll(/\b(?:word|counted)\('([a-z_]+)'/g)].map(([, key]) => key));
  for (const [, table] of code.matchAll(/const \w+_keys = \{([^}]*)\}/g)) {
    [...table.matchAll(/'([a-z_]+)'/g)].forEach(([, key]) => named.add(key));
  }
  assert.ok(named.size > 30, 'the rules\' keys are found');
  assert.deepEqual([...named].filter((key) => !keys_said.has(key)).sort(), [],
    'keys of web/rules/lines.js that no row of the tables says: add a row for each');
});
