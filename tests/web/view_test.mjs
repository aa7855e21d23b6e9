// Usage: node tests/web/view_test.mjs
// The page's view (web/view.js) under Node.js, in jsdom, from given
// states: sequences of events as a student makes them, taken through the
// update step, each state drawn on the page from the one drawn before it,
// must leave the page as a view drawn afresh from that state alone does;
// and a part whose fields did not change is left as it is. What the
// handlers and effects do with a real page is app_test.mjs's. Exits 77
// where jsdom is not installed (npm ci --prefix tests/web).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import test from 'node:test';
import { answer_reads } from './answer_reads.mjs';
import { calculator_file } from './calculator_file.mjs';

let JSDOM;
try {
  ({ JSDOM } = await import('jsdom'));
} catch {
  console.log('skipped: jsdom is not installed (npm ci --prefix tests/web)');
  process.exit(77);
}
const require = createRequire(import.meta.url);
const rules = require('../../web/rules.js');
const update = require('../../web/update.js');
const { make_view } = require('../../web/view.js');

const markup = readFileSync(new URL('../../web/index.html', import.meta.url), 'utf8')
  .replace(/<script [^>]*><\/script>\n/g, '');

// The page with its view, before any draw, and how many times the view
// has asked for the list's lines, which costs a big folder's time.
function page() {
  const { window } = new JSDOM(markup);
  const asked = { lines: 0 };
  const counted = { ...update, lines_of: (...args) => {
    asked.lines += 1;
    return update.lines_of(...args);
  } };
  return { document: window.document, view: make_view(window.document, rules, counted), asked };
}

// What a student sees of DOCUMENT, a line a node: each element with its
// attributes in their order by name (the order they were set in says
// nothing), each text but space alone; then the title, each calculator's button checked or
// not, and the language chosen.
function seen(document) {
  const lines = [];
  const walk = (node) => {
    if (node.nodeType === node.TEXT_NODE) {
      // (Space between elements shows nothing, wherever an element moved.)
      if (node.textContent.trim() !== '') {
        lines.push(`text ${JSON.stringify(node.textContent)}`);
      }
      return;
    }
    if (node.nodeType !== node.ELEMENT_NODE) {
      return;
    }
    // (A class attribute emptied is none.)
    lines.push(`<${node.localName} ${Array.from(node.attributes)
      .filter(({ name, value }) => name !== 'class' || value !== '')
      .map(({ name, value }) => `${name}=${JSON.stringify(value)}`).sort().join(' ')}>`);
    node.childNodes.forEach(walk);
  };
  walk(document.documentElement);
  return [...lines, `title ${document.title}`,
    `checked ${Array.from(document.querySelectorAll('input[name="model"]'),
      (input) => input.checked)}`,
    `language ${document.getElementById('language').value}`];
}

// Asserts that the page drawn STEPWISE shows what the page drawn AFRESH
// does, saying the first line where they differ.
function assert_same(stepwise, afresh, when) {
  const [got, wanted] = [seen(stepwise), seen(afresh)];
  const at = got.findIndex((line, i) => line !== wanted[i]);
  assert.deepEqual([at, got[at], got.length], [-1, undefined, wanted.length],
    `${when}: the page drawn step by step [first line that differs, it, lines], drawn ` +
    `afresh: ${wanted[at]}`);
}

// A file as a student chooses one: NAME, with BYTES.
const file_of = (name, bytes) => ({ name, size: bytes.length, lastModified: 1.7e12, bytes });
const dump = (name) => file_of(name, calculator_file(16460, undefined, name.slice(0, -4)));
const chosen = (...files) => ({ type: 'files_chosen',
  files: files.map((file) => ({ file, folder: '' })) });
const success = { status: 0, line: 'xz.rom was successfully created', image_bytes: 2097152 };
const z = () => [dump('D84SE1.8xp'), dump('D84SE2.8xp'), file_of('photo.jpg', Buffer.from('x'))];
// A note of a calculator file's size, which the page reads.
const note = (name) => file_of(name, Buffer.alloc(500, 0x2e));

// Runs STEPS through the update step from the page's first state, in
// French on a browser set to French, and gives every state. A step is an
// event, or ['read'] (the last reads asked for end; ['read', 'heads'], only
// those of first bytes, not of sizes), ['built', had,
// image_url] (the last build's dumps are read and the program's run ends
// with HAD).
function states_of(steps) {
  let state = update.first_state({ preferred: ['fr-FR'] });
  const effects = [];
  const states = [];
  const take = (event) => {
    const stepped = update.update(rules, state, event);
    state = stepped.state;
    effects.push(...stepped.effects);
    states.push(state);
  };
  const last = (kind) => effects.filter((effect) => effect.kind === kind).at(-1);
  const answered = new Set();
  for (const step of [{ type: 'started', language: 'fr' }, ...steps]) {
    if (step[0] === 'read') {
      answer_reads(rules, effects, answered, take, step[1] !== 'heads');
    } else if (step[0] === 'built') {
      const { run, model } = last('build');
      take({ type: 'dumps_read', run, model, contents: [] });
      take({ type: 'build_done', run, had: { model, ...step[1] }, image_url: step[2] });
    } else {
      take(step);
    }
  }
  return states;
}

const press = { type: 'build_pressed' };
const sequences = [
  ['a build from the files to the image, said again in German', () => [chosen(...z()), ['read'],
    press, ['built', success, 'blob:1'], { type: 'language_chosen', code: 'de' },
    { type: 'model_chosen', option: '-4' }, { type: 'started_again' }]],
  ['pressed with nothing chosen, then one dump, all calculators shown, dragged over', () =>
    [press, chosen(dump('D84SE1.8xp')), ['read'], { type: 'models_opened' },
      { type: 'dragged_over' }, { type: 'drag_left' }, press]],
  ['a failure, the program gone, served and kept', () => [chosen(dump('D83BE2.8xp')), ['read'],
    press, ['built', { status: 1, line: '*** Could not open D83BE2.8xp for reading.' }, null],
    { type: 'offline_known', kept: 'kept' },
    { type: 'program_loaded', problem: rules.word('damaged_program') }]],
  ['a big choice: the dumps read first, pressed while the others are, then all read', () => [
    chosen(...z(), ...Array.from({ length: 3 }, (_, i) => note(`note ${i}.txt`))), ['read', 'heads'],
    press, ['read'], ['built', success, 'blob:1']]],
  ['a folder dropped and read, then files of two calculators and a calculator by hand', () =>
    [{ type: 'folders_dropped', folders: ['dumps'], read: null },
      { type: 'folders_read', run: 1, files: [], unread: ['dumps'] },
      chosen(dump('D84SE1.8xp'), dump('D83BE2.8xp')), ['read'], press,
      { type: 'model_chosen', option: '-p' }]],
];

test('drawn step by step, the page is what the state alone draws', async (t) => {
  for (const [what, steps] of sequences) {
    await t.test(what, () => {
      const stepwise = page();
      let previous = null;
      for (const [i, state] of states_of(steps()).entries()) {
        stepwise.view.draw(state, previous);
        previous = state;
        const afresh = page();
        afresh.view.draw(state, null);
        assert_same(stepwise.document, afresh.document, `after step ${i}`);
      }
    });
  }
});

test('a part whose fields did not change is left as it is', () => {
  const states = states_of([chosen(...z()), ['read'], { type: 'dragged_over' }, press]);
  const { document, view, asked } = page();
  view.draw(states.at(-3), null);
  const list = document.getElementById('chosen');
  const lines = Array.from(list.children);
  assert.equal(lines.length, 3, 'the two dumps and the photo are listed');
  // A line opened by the student, which a list drawn again would close.
  lines[2].querySelector('details').open = true;
  view.draw(states.at(-2), states.at(-3));
  view.draw(states.at(-1), states.at(-2));
  assert.equal(asked.lines, 1, 'the list is not worked out again through a drag and a build');
  assert.ok(Array.from(list.children).every((line, i) => line === lines[i]),
    'and keeps its lines');
  assert.equal(lines[2].querySelector('details').open, true, 'and the line opened stays open');
  assert.equal(document.getElementById('drop').classList.contains('over'), true,
    'while the file box shows the drag');
  assert.equal(document.getElementById('outcome').getAttribute('aria-busy'), 'true',
    'and the outcome the build under way');
});

test('where the files chose the calculator, the button follows the list; with every ' +
  'calculator shown, it follows them', () => {
  const states = states_of([chosen(...z()), ['read'], { type: 'models_opened' }]);
  const { document, view } = page();
  // The order of the file box, the calculators and the button.
  const order = () => Array.from(document.getElementById('form').children, (child) =>
    child.id || child.className);
  view.draw(states.at(-1), null);
  assert.deepEqual(order(), ['file-box', 'models', 'actions'], 'every calculator shown');
  view.draw(states.at(-2), states.at(-1));
  assert.deepEqual(order(), ['file-box', 'actions', 'models'], 'the calculator the files chose');
  view.draw(states.at(-1), states.at(-2));
  assert.deepEqual(order(), ['file-box', 'models', 'actions'], 'all shown again');
});
