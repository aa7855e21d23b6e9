// Usage: node tests/web/update_test.mjs
// The page's update step (web/update.js) under Node.js, without a DOM: one
// table of event sequences as a student makes them, each run from the
// page's first state through update(), and the state and the effects it
// gives checked after it. The reads and builds that the effects ask for
// end only when a row says so (read, built), so that a row can change
// what is on screen while they run. What needs a DOM (what draw() shows,
// the focus as the browser moves it) is app_test.mjs's.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import test from 'node:test';
import { answer_reads } from './answer_reads.mjs';
import { calculator_file } from './calculator_file.mjs';

const require = createRequire(import.meta.url);
const rules = require('../../web/rules.js');
const { first_state, resets, update } = require('../../web/update.js');

// A dump file as a student has one: NAME, holding VARIABLE, 16,460 bytes
// (a page of 16,384 at byte 74, and the checksum).
let made = 0;
function dump_file(name, variable = name.replace(/\..*$/, '')) {
  made += 1;
  const bytes = calculator_file(16460, undefined, variable);
  return { name, size: bytes.length, lastModified: 1.7e12 + made, bytes };
}
const other_file = (name) => ({ name, size: 3, lastModified: 1.7e12, bytes: Buffer.from('abc') });

// The event types that the rows have taken through the step, for the
// check that every event has a row.
const stepped_types = new Set();

// A note that the page reads, as a calculator file's size, to find none.
const note_file = (name) => ({ name, size: 500, lastModified: 1.7e12,
  bytes: Buffer.alloc(500, 0x2e) });

// STATE frozen, with its files' entries and everything in them but the
// browser's objects (a File, the bytes read), so that a step that changes
// any of it in place throws.
function frozen(value) {
  if (value === null || typeof value !== 'object' || ArrayBuffer.isView(value) ||
      Object.isFrozen(value)) {
    return value;
  }
  for (const [key, inner] of Object.entries(value)) {
    if (key !== 'file') {
      frozen(inner);
    }
  }
  return Object.freeze(value);
}

// Runs STEPS from the first state; gives the state after each and every
// effect asked for, in order. Every state a step is given is frozen, so
// that none is changed in place. A step is an event, or one of: ['read']
// (the last reads asked for end), ['dumps', read] (the last build's dumps
// are read again: READ, else their contents), ['ran', had, image_url] (the
// last run of the program ends with HAD), ['built', had, image_url] (the
// last build's dumps are read and, where the program is run, its run ends
// with HAD; a HAD of problem or unreadable is what the read found).
function run(steps) {
  let state = first_state({ language: 'en', preferred: ['en-GB'] });
  const effects = [];
  const last = (kind) => effects.filter((effect) => effect.kind === kind).at(-1);
  const answered = new Set();
  const take = (event) => {
    stepped_types.add(event.type);
    const stepped = update(rules, frozen(state), event);
    state = stepped.state;
    effects.push(...stepped.effects);
  };
  const dumps_read = (read = { contents: [] }) => take({ type: 'dumps_read',
    run: last('build').run, model: last('build').model, ...read });
  const ran = (had, image_url = null) => take({ type: 'build_done', run: last('run_program').run,
    had: { model: last('run_program').model, ...had }, image_url });
  for (const step of steps) {
    if (step[0] === 'read') {
      answer_reads(rules, effects, answered, take, step[1] !== 'heads');
    } else if (step[0] === 'dumps') {
      dumps_read(step[1]);
    } else if (step[0] === 'ran') {
      ran(step[1], step[2]);
    } else if (step[0] === 'built') {
      const { problem, unreadable, unreadable_id } = step[1];
      const runs = effects.filter(({ kind }) => kind === 'run_program').length;
      dumps_read(problem !== undefined ? { problem }
        : unreadable !== undefined ? { unreadable, unreadable_id } : undefined);
      if (effects.filter(({ kind }) => kind === 'run_program').length > runs) {
        ran(step[1], step[2]);
      }
    } else {
      take(step);
    }
  }
  return { state, effects };
}

const choose = (...files) => ({ type: 'files_chosen',
  files: files.map((file) => ({ file, folder: '' })) });
const pick = (option) => ({ type: 'model_chosen', option });
const press = { type: 'build_pressed' };
const success = { status: 0, line: 'xz.rom was successfully created', image_bytes: 2097152 };
const kinds = (effects) => effects.map(({ kind, target }) => (target ? `${kind} ${target}` : kind));
const list_of = (state) => rules.list_lines(state.model, { files: state.files,
  checks: new Map(), switched_from: state.switched_from })
  .map(({ kind, words }) => [kind, rules.speaking('en').text(words)]);
const note_lines = (state) => rules.list_lines(state.model, { files: state.files,
  checks: new Map(), switched_from: state.switched_from }).filter(({ kind }) => kind === 'note');

const z = () => [dump_file('D84SE1.8xp'), dump_file('D84SE2.8xp')];

test('the update step, as a student goes', async (t) => {
  for (const [what, steps, expect] of [
    ['the files\' names choose the model; once read, the list is said once', () => [
      choose(...z()), ['read']],
    ({ state, effects }) => {
      assert.equal(state.model.option, 'z');
      assert.equal(state.summary_due, false);
      assert.match(state.files_said, /^D84SE1\.8xp: chosen/);
      assert.deepEqual(kinds(effects), ['show_in_file_box', 'read_heads']);
      assert.deepEqual(state.files.map(({ check, holds }) => [check, holds]),
        [['good', 'D84SE1'], ['good', 'D84SE2']]);
    }],
    ['a big choice: the dumps named so are read first and choose the model, the others ' +
      'counted till their sizes are known and they are read', () => [
      choose(...z(), note_file('note 1.txt'), other_file('a.txt')), ['read', 'heads']],
    ({ state, effects }) => {
      assert.deepEqual(kinds(effects), ['show_in_file_box', 'read_heads', 'read_sizes']);
      assert.deepEqual(effects.filter(({ kind }) => kind !== 'show_in_file_box')
        .map(({ files }) => files.map(({ id }) => id)), [['1.0', '1.1'], ['1.2', '1.3']]);
      assert.deepEqual([state.model.option, state.summary_due, state.files_said], ['z', true, '']);
      assert.deepEqual(list_of(state), [['found', 'D84SE1.8xp: chosen (16,460 bytes)'],
        ['found', 'D84SE2.8xp: chosen (16,460 bytes)'], ['note', 'Checking 2 files\u2026']]);
    }],
    ['then, all read, each is listed and the summary said once', () => [
      choose(...z(), note_file('note 1.txt'), other_file('a.txt')), ['read', 'heads'], ['read']],
    ({ state, effects }) => {
      assert.deepEqual(kinds(effects).slice(2), ['read_sizes', 'read_heads']);
      assert.deepEqual(effects.at(-1).files.map(({ name }) => name), ['note 1.txt']);
      assert.deepEqual([state.model.option, state.summary_due, state.provisional],
        ['z', false, null]);
      assert.match(state.files_said, /^D84SE1\.8xp: chosen/);
      assert.deepEqual(list_of(state).map(([kind]) => kind), ['found', 'found', 'unused',
        'unused']);
    }],
    ['the model the named dumps gave is put back where all the files read give none', () => [
      choose(...z(), dump_file('a.8xp', 'D84BE1'), dump_file('b.8xp', 'D84BE2')),
      ['read', 'heads'], ['read']],
    ({ state }) => assert.deepEqual([state.model, state.provisional, state.summary_due],
      [null, null, false])],
    ['and where a new choice replaces the files being read', () => [pick('p'),
      choose(...z(), note_file('note 1.txt')), ['read', 'heads'], choose(other_file('a.txt'))],
    ({ state }) => assert.deepEqual([state.model.option, state.model_by_hand,
      state.switched_from, state.provisional], ['p', true, null, null])],
    ['pressed while the others are read: the build waits, shown under way', () => [
      choose(...z(), note_file('note 1.txt')), ['read', 'heads'], press],
    ({ state, effects }) => {
      assert.deepEqual([state.outcome.status, state.build_due], ['busy', true]);
      assert.equal(kinds(effects).includes('build'), false);
    }],
    ['and runs on every file once they are read', () => [
      choose(...z(), note_file('note 1.txt')), ['read', 'heads'], press, ['read']],
    ({ state, effects }) => {
      assert.deepEqual([state.outcome.status, state.build_due], ['busy', false]);
      assert.deepEqual(kinds(effects).slice(-1), ['build']);
      assert.deepEqual(effects.at(-1).files.map(({ name, head }) => [name, head !== undefined]),
        [['D84SE1.8xp', true], ['D84SE2.8xp', true], ['note 1.txt', true]]);
    }],
    ['and where all the files read give no model, asks for one, no build shown under way', () => [
      choose(...z(), dump_file('a.8xp', 'D84BE1'), dump_file('b.8xp', 'D84BE2')),
      ['read', 'heads'], press, ['read']],
    ({ state, effects }) => {
      assert.deepEqual([state.model, state.outcome, state.asked_for_model, state.build_due],
        [null, null, true, false]);
      assert.deepEqual(kinds(effects).slice(-2), ['scroll models', 'focus first_model']);
    }],
    ['the sizes of files replaced change nothing', () => [
      choose(...z(), note_file('note 1.txt')), choose(other_file('a.txt')),
      { type: 'sizes_read', run: 1, sizes: [{ id: '1.2', size: 500, modified: 1.7e12 }] }],
    ({ state }) => assert.deepEqual(state.files.map(({ name, size }) => [name, size]),
      [['a.txt', null]])],
    ['before the files are read, nothing is said', () => [choose(...z())],
      ({ state }) => assert.deepEqual([state.files_said, state.summary_due], ['', true])],
    ['files dropped: the file box is given the drop\'s own list of them', () => {
      const files = z();
      return [{ ...choose(...files), list: { dropped: files } }];
    }, ({ state, effects }) => assert.deepEqual(effects[0], { kind: 'show_in_file_box',
      files: state.files.map(({ file }) => file), list: { dropped: state.files.map(({ file }) =>
        file) } })],
    ['a model chosen by hand that the names replace is noted, and a new choice of files ' +
      'takes the note away', () => [pick('4'), choose(...z()), ['read'], choose(...z())],
    ({ state }) => {
      assert.equal(state.switched_from, null);
      assert.deepEqual(note_lines(state), []);
    }],
    ['the note stands until then', () => [pick('4'), choose(...z()), ['read']],
      ({ state }) => assert.deepEqual([state.switched_from.option, note_lines(state).length],
        ['4', 1])],
    ['renamed dumps take the model by the variables they hold', () => [
      choose(dump_file('Unbenannt.8xp', 'D84BE1'), dump_file('zwei.8xp', 'D84BE2')), ['read']],
    ({ state }) => assert.equal(state.model?.option, '4')],
    ['a model chosen while the files are read: kept, and no summary', () => [
      choose(dump_file('Unbenannt.8xp', 'D84BE1'), dump_file('zwei.8xp', 'D84BE2')), pick('p'),
      ['read']],
    ({ state }) => assert.deepEqual([state.model.option, state.files_said], ['p', ''])],
    ['a file is asked for once, whatever asks again', () => [choose(...z()), pick('4'), pick('z'),
      ['read']],
    ({ effects }) => assert.equal(kinds(effects).filter((kind) => kind === 'read_heads').length,
      1)],
    ['the reads of files replaced end and change nothing', () => {
      const first = run([choose(...z())]);
      const [{ run: replaced, files }] = first.effects.filter(({ kind }) => kind === 'read_heads');
      return [choose(...z()), choose(other_file('notes.txt')),
        { type: 'heads_read', run: replaced, heads: files.map(({ id, file }) => ({ id,
          head: new Uint8Array(file.bytes) })) }];
    }, ({ state }) => assert.deepEqual(state.files.map(({ name, head }) => [name, head]),
      [['notes.txt', undefined]])],
    ['a success offers its image', () => [choose(...z()), ['read'], press, ['built', success,
      'blob:1']],
    ({ state, effects }) => {
      assert.deepEqual([state.outcome.status, state.image_url], ['done', 'blob:1']);
      assert.deepEqual(kinds(effects).slice(-4),
        ['build', 'run_program', 'scroll outcome', 'focus download']);
    }],
    ['a build overtaken by a change of model before its program runs: the program is not run, ' +
      'and nothing is shown', () => [choose(...z()), ['read'], press, pick('4'), ['dumps']],
    ({ state, effects }) => {
      assert.deepEqual([state.outcome, state.image_url], [null, null]);
      assert.deepEqual(kinds(effects).filter((kind) => kind === 'run_program'), []);
    }],
    ['a build overtaken while its program runs ends and shows nothing, its image let go', () => [
      choose(...z()), ['read'], press, ['dumps'], pick('4'), ['ran', success, 'blob:1']],
    ({ state, effects }) => {
      assert.deepEqual([state.outcome, state.image_url], [null, null]);
      assert.deepEqual(effects.at(-1), { kind: 'revoke', url: 'blob:1' });
    }],
    ['the program that cannot run is the build\'s outcome', () => [choose(...z()), ['read'],
      press, ['built', { problem: rules.word('damaged_program') }]],
    ({ state, effects }) => {
      assert.deepEqual([state.outcome.status, state.image_url], ['failed', null]);
      assert.deepEqual(kinds(effects).filter((kind) => kind === 'run_program'), []);
    }],
    ['a folder dropped takes away the image shown and drops a build under way', () => [
      choose(...z()), ['read'], press, ['built', success, 'blob:1'], press, ['dumps'],
      { type: 'folders_dropped', folders: ['dumps'], read: 'reader' },
      ['ran', success, 'blob:2']],
    ({ state, effects }) => {
      assert.deepEqual([state.outcome, state.image_url], [null, null]);
      assert.deepEqual(effects.filter(({ kind }) => kind === 'revoke').map(({ url }) => url),
        ['blob:1', 'blob:2']);
    }],
    ['a drag that leaves or drops nothing ends the drag', () => [{ type: 'dragged_over' },
      { type: 'drag_left' }, { type: 'dragged_over' }, { type: 'dropped_nothing' }],
    ({ state }) => assert.equal(state.dragging, false)],
    ['started in the language found', () => [{ type: 'started', language: 'de' }],
      ({ state }) => assert.equal(state.language, 'de')],
    ['a change after a success takes the image away', () => [choose(...z()), ['read'], press,
      ['built', success, 'blob:1'], choose(...z())],
    ({ state, effects }) => {
      assert.deepEqual([state.outcome, state.image_url], [null, null]);
      assert.ok(effects.some((effect) => effect.kind === 'revoke' && effect.url === 'blob:1'));
    }],
    ['a failure lets the image it did not make go', () => [choose(...z()), ['read'], press,
      ['built', { status: 1, line: '*** Could not open D84SE2.8xp for reading.' }, 'blob:2']],
    ({ state, effects }) => {
      assert.deepEqual([state.outcome.status, state.image_url], ['failed', null]);
      assert.ok(effects.some((effect) => effect.kind === 'revoke' && effect.url === 'blob:2'));
    }],
    ['a dump changed since it was checked: the build says so, and so does its line', () => {
      const files = z();
      return [choose(...files), ['read'], press,
        ['built', { unreadable: 'D84SE2.8xp', unreadable_id: '1.1' }]];
    }, ({ state }) => {
      assert.equal(state.outcome.status, 'failed');
      assert.deepEqual(state.files.map(({ check }) => check), ['good', 'unreadable']);
    }],
    ['pressed with nothing chosen, the page asks for the files, which name the calculator',
      () => [press], ({ state, effects }) => {
        assert.deepEqual([state.asked_for_files, state.asked_for_model, state.outcome],
          [true, false, null]);
        assert.deepEqual(kinds(effects), ['scroll file_box', 'focus files']);
      }],
    ['files chosen after the page asked for them: asked no more', () => [press,
      choose(...z())], ({ state }) => assert.equal(state.asked_for_files, false)],
    ['the calculators all shown once asked for, where the files chose one; a new choice of ' +
      'files shows only its calculator again', () => [choose(...z()), ['read'],
      { type: 'models_opened' }], ({ state, effects }) => {
      assert.deepEqual([state.model.option, state.model_by_hand, state.models_shown],
        ['z', false, true]);
      assert.deepEqual(kinds(effects).slice(-1), ['focus chosen_model']);
      const chosen_again = update(rules, state, choose(...z()));
      assert.equal(chosen_again.state.models_shown, false);
    }],
    ['a calculator chosen by hand after the page asked for the files: the list asks for them',
      () => [press, pick('z')], ({ state }) => assert.equal(state.asked_for_files, false)],
    ['pressed with dumps of two calculators, the page asks for a calculator', () => [
      choose(dump_file('D84SE1.8xp'), dump_file('D84BE1.8xp')), ['read'], press],
    ({ state, effects }) => {
      assert.deepEqual([state.asked_for_files, state.asked_for_model, state.outcome],
        [false, true, null]);
      assert.deepEqual(kinds(effects).slice(-2), ['scroll models', 'focus first_model']);
    }],
    ['pressed with files none of which is a dump, the list says why', () => [
      choose(other_file('dumps.zip')), press],
    ({ state, effects }) => {
      assert.deepEqual([state.asked_for_model, state.outcome.status], [false, 'failed']);
      assert.equal(kinds(effects).at(-1), 'focus list');
    }],
    ['a calculator chosen after the page asked for one: asked no more', () => [
      choose(dump_file('D84SE1.8xp'), dump_file('D84BE1.8xp')), ['read'], press, pick('z')],
    ({ state }) => assert.equal(state.asked_for_model, false)],
    ['starting again empties everything and focuses the file box', () => [choose(...z()),
      ['read'], press, ['built', success, 'blob:1'], { type: 'started_again' }],
    ({ state, effects }) => {
      assert.deepEqual([state.files, state.before, state.outcome, state.image_url,
        state.files_said, state.model.option], [[], [], null, null, '', 'z']);
      assert.deepEqual(kinds(effects).slice(-3), ['revoke', 'clear_file_box', 'focus files']);
    }],
    ['a new choice keeps the names of the one before', () => [choose(...z()),
      choose(other_file('notes.txt'))],
    ({ state }) => assert.deepEqual(state.before, ['D84SE1.8xp', 'D84SE2.8xp'])],
    ['a folder dropped is read, its files taken once read', () => [
      { type: 'folders_dropped', folders: ['dumps'], read: 'reader' },
      { type: 'folders_read', run: 1, files: z().map((file) => ({ file, folder: 'dumps' })),
        unread: ['empty'] }],
    ({ state, effects }) => {
      assert.deepEqual([state.reading, state.unread, state.files.map(({ folder }) => folder)],
        [[], ['empty'], ['dumps', 'dumps']]);
      assert.deepEqual(effects[0], { kind: 'read_folders', run: 1, read: 'reader' });
    }],
    ['while a folder is read, the list says so', () => [
      { type: 'folders_dropped', folders: ['dumps'], read: 'reader' }],
    ({ state }) => assert.match(state.files_said, /dumps/)],
    ['files chosen while a folder is read stop its read; a read that ends stops nothing', () => [
      { type: 'folders_dropped', folders: ['dumps'], read: 'reader' }, choose(other_file('a.txt')),
      { type: 'folders_dropped', folders: ['more'], read: 'reader' },
      { type: 'folders_read', run: 2, files: [], unread: [] }],
    ({ effects }) => assert.deepEqual(effects.filter(({ kind }) => kind === 'stop_reading_folders'),
      [{ kind: 'stop_reading_folders', run: 1 }])],
    ['a folder read after other files were chosen is not taken', () => [
      { type: 'folders_dropped', folders: ['dumps'], read: 'reader' }, choose(other_file('a.txt')),
      { type: 'folders_read', run: 1, files: z().map((file) => ({ file, folder: 'dumps' })),
        unread: [] }],
    ({ state }) => assert.deepEqual(state.files.map(({ name }) => name), ['a.txt'])],
    ['files dropped end the drag', () => [{ type: 'dragged_over' }, choose(...z())],
      ({ state }) => assert.equal(state.dragging, false)],
    ['the language: the list\'s summary goes, the choice is kept', () => [choose(...z()),
      ['read'], { type: 'language_chosen', code: 'fr' }],
    ({ state, effects }) => {
      assert.deepEqual([state.language, state.files_said], ['fr', '']);
      assert.deepEqual(effects.at(-1), { kind: 'store_language', code: 'fr' });
    }],
    ['the file window opened lets the box\'s files go; cancelled, takes them back', () => {
      const files = z();
      return [choose(...files), { type: 'file_window_opened' },
        { type: 'file_window_cancelled' }];
    }, ({ effects }) => {
      assert.deepEqual(kinds(effects).slice(-2), ['clear_file_box', 'show_in_file_box']);
      assert.deepEqual(effects.at(-1).files.map(({ name }) => name), ['D84SE1.8xp', 'D84SE2.8xp']);
    }],
    ['the program missing, and the page kept offline', () => [
      { type: 'program_loaded', problem: rules.word('damaged_program') },
      { type: 'offline_known', kept: 'kept' }],
    ({ state }) => assert.deepEqual([state.problem.key, state.offline],
      ['damaged_program', 'kept'])],
  ]) {
    await t.test(what, () => expect(run(steps())));
  }
});

test('every event has its resets and a row; none other is taken, nor dispatched', () => {
  const without_row = Object.keys(resets).filter((type) => !stepped_types.has(type));
  assert.deepEqual(without_row, [], 'events with no row of the sequences above');
  const unknown = [...stepped_types].filter((type) => !Object.hasOwn(resets, type));
  assert.deepEqual(unknown, [], 'events the rows take that have no resets');
  assert.throws(() => update(rules, first_state(), { type: 'model_choosen', option: 'z' }),
    /^Error: unknown event: model_choosen$/);
  // The handlers' events, and those with which the effects' ends come back.
  const code = ['app.js', 'effects.js'].map((file) =>
    readFileSync(new URL(`../../web/${file}`, import.meta.url), 'utf8')).join('\n');
  const dispatched = [...code.matchAll(/type: '([a-z_]+)'/g)].map(([, type]) => type);
  assert.ok(dispatched.length > 10, 'app.js and effects.js dispatch events as { type: \'...\' }');
  assert.deepEqual([...new Set(dispatched)].filter((type) => !Object.hasOwn(resets, type)), [],
    'events that app.js or effects.js dispatches that have no resets');
});

test('no step changes a state or a file entry in place', () => {
  const files = z();
  const before = run([choose(...files)]).state;
  const frozen = JSON.stringify(before, (key, value) => (key === 'file' ? value.name : value));
  const entries = [...before.files];
  update(rules, before, { type: 'heads_read', run: before.files_run,
    heads: before.files.map(({ id }) => ({ id, head: null })) });
  update(rules, before, pick('4'));
  update(rules, before, press);
  assert.equal(JSON.stringify(before, (key, value) => (key === 'file' ? value.name : value)),
    frozen);
  assert.ok(before.files.every((entry, i) => entry === entries[i]));
});

test('each event\'s resets name fields of the state', () => {
  const fields = new Set([...Object.keys(first_state()), 'build', 'files']);
  for (const [type, names] of Object.entries(resets)) {
    assert.deepEqual(names.filter((name) => !fields.has(name)), [], type);
  }
});
