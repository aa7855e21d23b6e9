// Usage: node tests/web/app_test.mjs PAGEWELD
//        node tests/web/app_test.mjs --built WEB_DIR
// The page's own scripts under Node.js, in jsdom (page_dom.mjs), driven as
// a student drives the page: the file window opened and a choice made or
// cancelled, models chosen, the button pressed, the language changed, a
// build overtaken by a change; the program is the native tool PAGEWELD,
// or, with --built, the page in WEB_DIR as built runs with its own.
// Each case is a sequence of acts and what the page must show after it;
// every act ends once the page has no work under way, so that nothing is
// read at a fixed moment. What only a browser shows (its own file window,
// drops, downloads, focus and scrolling, layout, the Content-Security-
// Policy) is page_test.mjs's. Exits 77 when jsdom is not installed.
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { copyFileSync, mkdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import test from 'node:test';
import { calculator_file } from './calculator_file.mjs';
import { languages_said } from './languages_said.mjs';
import { have_jsdom, open_page, scratch_folder } from './page_dom.mjs';

const program = process.argv[2] === '--built' ? { built: process.argv[3] }
  : { tool: process.argv[2] };
if (Object.values(program)[0] === undefined) {
  console.error('usage: app_test.mjs PAGEWELD | --built WEB_DIR');
  process.exit(2);
}
program[Object.keys(program)[0]] = resolve(Object.values(program)[0]);
if (!await have_jsdom()) {
  console.log('skipped: jsdom is not installed (npm ci --prefix tests/web)');
  process.exit(77);
}

// The format and the layouts of two models, as this test knows them.
const page_bytes = 16384;
const page_offset = 74;
const layouts = {
  z: { image: 'xz.rom', size: 2097152, pages: [['D84SE1.8xp', 1818624], ['D84SE2.8xp', 2080768]] },
  4: { image: 'x4.rom', size: 1048576, pages: [['D84BE1.8xp', 770048], ['D84BE2.8xp', 1032192]] },
  p: { image: 'xp.rom', size: 524288, pages: [['D83BE2.8xp', 507904]] },
};
// The page's rules, whose lists of models and languages the page draws.
const page_rules = createRequire(import.meta.url)('../../web/rules.js');
const done = 'Done: the image is ready.';
const failed = 'Failed: no image was made.';

const folder = scratch_folder();
test.after(() => folder.remove());
let folders = 0;

// Dumps OPTION's pages into its dump files in a folder of their own (or in
// the folder of PATHS, over them, as a student who dumps them again);
// gives the paths and the image they make.
function dump(option, paths = null) {
  const { size, pages } = layouts[option];
  let dir = null;
  if (paths === null) {
    folders += 1;
    dir = join(folder.dir, `dumps-${folders}`);
    mkdirSync(dir);
  }
  const image = Buffer.alloc(size, 0xff);
  const written = pages.map(([name, at], i) => {
    const page = randomBytes(page_bytes);
    page.copy(image, at);
    const path = paths === null ? join(dir, name) : paths[i];
    writeFileSync(path, calculator_file(page_offset + page_bytes + 2 + i, page));
    return path;
  });
  return { paths: written, image };
}

// Writes OPTION's pages into files named NAMES, each holding its dump's
// variable (D84SE1 for D84SE1.8xp), as a student's renamed dumps; gives
// their paths and the image they make.
function renamed(option, names) {
  folders += 1;
  const dir = join(folder.dir, `renamed-${folders}`);
  mkdirSync(dir);
  const { size, pages } = layouts[option];
  const image = Buffer.alloc(size, 0xff);
  const paths = pages.map(([dump, at], i) => {
    const page = randomBytes(page_bytes);
    page.copy(image, at);
    writeFileSync(join(dir, names[i]), calculator_file(page_offset + page_bytes + 2, page,
      dump.replace('.8xp', '')));
    return join(dir, names[i]);
  });
  return { paths, image };
}

// Opens the page with OPTIONS, runs BODY(page), closes it.
async function on_page(options, body) {
  const page = await open_page(program, options);
  try {
    await body(page);
  } finally {
    page.close();
  }
}

// What the page must show after a build of OPTION's image IMAGE: its line,
// and the image offered to download, byte for byte.
async function assert_image(page, option, image) {
  const { image: name } = layouts[option];
  const shown = page.state();
  assert.equal(shown.verdict, done, JSON.stringify(shown));
  assert.equal(shown.result, `${name} was successfully created`);
  assert.ok(shown.offered && shown.download_name === name, 'the image is offered');
  assert.equal(shown.live_urls, 1, 'one image URL alive');
  const bytes = await page.download();
  assert.ok(bytes !== null && bytes.equals(image), `the image offered is the image of the files`);
}

// Nothing is shown as an outcome, and no image is offered or kept.
function assert_no_outcome(page, what) {
  const shown = page.state();
  assert.deepEqual({ busy: shown.busy, verdict: shown.verdict, result: shown.result,
    offered: shown.offered, live_urls: shown.live_urls },
  { busy: false, verdict: '', result: '', offered: false, live_urls: 0 }, what);
}

test('choosing files', async (t) => {
  await t.test('the dumps\' names choose the model, and the list shows each dump', () =>
    on_page({}, async (page) => {
      assert.equal(page.state().landmark, null, 'no empty landmark before a build');
      const z = dump('z');
      await page.choose(z.paths);
      const shown = page.state();
      assert.equal(shown.model, 'z');
      assert.deepEqual(shown.chosen.map(({ kind }) => kind), ['found', 'found']);
      assert.match(shown.chosen[0].text, /^D84SE1\.8xp: chosen \(16,460 bytes\)/);
      assert.match(shown.files_said, /^D84SE1\.8xp: chosen/);
      assert.equal(shown.box_says, '2 files chosen', 'the file box in the page\'s words');
      await page.press();
      await assert_image(page, 'z', z.image);
      assert.equal(page.state().landmark, 'Outcome');
      await page.speak('de');
      assert.equal(page.state().landmark, 'Ergebnis', 'named in the page\'s language');
    }));

  await t.test('the same files chosen again, dumped again meanwhile, are taken as they are now',
    () => on_page({}, async (page) => {
      const z = dump('z');
      await page.choose(z.paths);
      await page.press();
      const again = dump('z', z.paths);
      await page.choose(z.paths);
      assert_no_outcome(page, 'a new choice takes the outcome away');
      await page.press();
      await assert_image(page, 'z', again.image);
    }));

  await t.test('a file window cancelled keeps the files chosen', () =>
    on_page({}, async (page) => {
      const z = dump('z');
      await page.choose(z.paths);
      await page.cancel();
      assert.deepEqual(page.state().box, ['D84SE1.8xp', 'D84SE2.8xp'], 'the box names them');
      await page.press();
      await assert_image(page, 'z', z.image);
    }));

  await t.test('files a browser restored into the file box are taken as the page loads', async () => {
    const z = dump('z');
    await on_page({ restored: z.paths }, async (page) => {
      const shown = page.state();
      assert.equal(shown.model, 'z');
      assert.deepEqual(shown.chosen.map(({ kind }) => kind), ['found', 'found']);
      await page.press();
      await assert_image(page, 'z', z.image);
    });
  });

  await t.test('the list is read out when the files change, and as it is now when a ' +
    'calculator chosen by hand changes it', () => on_page({}, async (page) => {
    const z = dump('z');
    await page.choose([z.paths[0]]);
    assert.equal(page.said.length, 1, JSON.stringify(page.said));
    assert.match(page.said[0], /^D84SE1\.8xp: chosen/);
    assert.equal(page.document.getElementById('chosen').closest('[role="status"]'), null,
      'the list itself is no live region');
    for (const option of ['4', 'p', 'z']) {
      await page.pick(option);
    }
    assert.deepEqual(page.said.slice(1).map((said) => said.split('; ')[0]), [
      'D84BE1.8xp: still needed', 'D83BE2.8xp: still needed', 'D84SE1.8xp: chosen (16,460 bytes)'],
    `read out: ${JSON.stringify(page.said)}`);
    assert.match(page.said[2], /D84SE1\.8xp: not used: it is a dump of the TI-84 Plus Silver Edition, not of the TI-83 Plus/);
    assert.equal(page.state().files_said, page.said[3], 'the copy is of the list shown');
  }));
  await t.test('a calculator chosen by hand before any file: nothing read out', () =>
    on_page({}, async (page) => {
      await page.pick('z');
      await page.pick('4');
      assert.deepEqual(page.said, []);
    }));
});

// Renamed dumps, each of which must make its image: the names a student
// gave them, and the model chosen by hand first (or null).
const renamed_dumps = [
  ['one dump renamed, the other as it came', ['Unbenannt.8xp', 'D84SE2.8xp'], null],
  ['both renamed', ['page 1.8xp', 'page 2.8xp'], null],
  ['both renamed, the calculator chosen by hand', ['a.8xp', 'b.8xp'], 'z'],
];

test('a renamed dump is known by the variable it holds', async (t) => {
  for (const [what, names, by_hand] of renamed_dumps) {
    await t.test(what, () => on_page({}, async (page) => {
      const z = renamed('z', names);
      if (by_hand !== null) {
        await page.pick(by_hand);
      }
      await page.choose(z.paths);
      const shown = page.state();
      assert.equal(shown.model, 'z');
      assert.deepEqual(shown.chosen.map(({ kind }) => kind), ['found', 'found']);
      if (names[0] !== 'D84SE1.8xp') {
        assert.match(shown.chosen[0].text, new RegExp(`your file ${names[0]} holds D84SE1, so ` +
          'it is used as D84SE1\\.8xp$'));
      }
      await page.press();
      await assert_image(page, 'z', z.image);
    }));
  }
  await t.test('a renamed copy beside the dump: neither is used, and the build says so', () =>
    on_page({}, async (page) => {
      const z = dump('z');
      const copy = renamed('z', ['page 1.8xp', 'page 2.8xp']).paths[0];
      await page.choose([...z.paths, copy]);
      const shown = page.state();
      assert.deepEqual(shown.chosen.map(({ kind }) => kind), ['missing', 'found']);
      assert.match(shown.chosen[0].text, /^D84SE1\.8xp: 2 of your files could be it/);
      await page.press();
      assert.equal(page.state().verdict, failed);
      assert.match(page.state().hint, /^You chose 2 files that could be D84SE1\.8xp/);
    }));
});

// What the files hold decides, their names only where that cannot: each
// row the files as a student has them (OPTION's pages under NAMES), the
// calculator chosen by hand before them, or null, and the calculator whose
// image the first press must make.
const held_dumps = [
  ['another calculator\'s dumps under this one\'s names', '4', ['D84SE1.8xp', 'D84SE2.8xp'], null],
  ...['p', 's', '4', 'z'].map((by_hand) => [`the same, with the ${by_hand} chosen by hand first`, '4',
    ['D84SE1.8xp', 'D84SE2.8xp'], by_hand]),
  ['two dumps renamed crosswise', 'z', ['D84SE2.8xp', 'D84SE1.8xp'], null],
  ['dumps whose names lost .8xp', 'z', ['D84SE1', 'page1'], null],
  ['dumps named as text files', 'z', ['D84SE1.txt', 'D84SE2.txt'], 'p'],
];

test('what the files hold decides, and makes that calculator\'s image at the first press',
  async (t) => {
    for (const [what, option, names, by_hand] of held_dumps) {
      await t.test(what, () => on_page({}, async (page) => {
        const files = renamed(option, names);
        if (by_hand !== null) {
          await page.pick(by_hand);
        }
        await page.choose(files.paths);
        const shown = page.state();
        assert.equal(shown.model, option);
        const switched = by_hand !== null && by_hand !== option;
        assert.deepEqual(shown.chosen.map(({ kind }) => kind),
          [...(switched ? ['note'] : []), ...(option === '4' ? ['note'] : []), 'found', 'found']);
        if (option === '4') {
          assert.equal(shown.chosen[switched ? 1 : 0].text, 'Your files hold the TI-84 Plus\'s ' +
            'memory pages, D84BE1 and D84BE2, so they are used as the TI-84 Plus\'s dumps.');
        }
        await page.press();
        await assert_image(page, option, files.image);
      }));
    }
    await t.test('the calculator their names give, chosen by hand after them: what they hold, ' +
      'and one step to the image', () => on_page({}, async (page) => {
      const files = renamed('4', ['D84SE1.8xp', 'D84SE2.8xp']);
      await page.choose(files.paths);
      await page.pick('z');
      await page.press();
      const shown = page.state();
      assert.equal(shown.verdict, failed);
      assert.equal(shown.hint, 'Your files are dumps of the TI-84 Plus, not of the TI-84 Plus ' +
        'Silver Edition: choose the TI-84 Plus as your calculator, above, and make the image ' +
        'again.');
      await page.pick('4');
      await page.press();
      await assert_image(page, '4', files.image);
    }));
    await t.test('copies with the same bytes are one dump', () => on_page({}, async (page) => {
      const z = renamed('z', ['D84SE1.8xp', 'D84SE2.8xp']);
      const copy = join(dirname(z.paths[0]), 'D84SE1 (1).8xp');
      copyFileSync(z.paths[0], copy);
      await page.choose([z.paths[0], copy, z.paths[1]]);
      const shown = page.state();
      assert.deepEqual(shown.chosen.map(({ kind }) => kind), ['found', 'found']);
      assert.equal(page.document.querySelector('#chosen > li .candidate')?.textContent,
        'D84SE1.8xp and D84SE1 (1).8xp are the same dump');
      await page.press();
      await assert_image(page, 'z', z.image);
    }));
  });

// A dump changed on disk after the page checked it: WHEN it changed, and
// how the browser reads a changed file.
const changed_on_disk = [
  ['after it was chosen, read as it is now', 'as_now'],
  ['after it was chosen, the read refused', 'refused'],
];

test('where the files chose the calculator, it alone is shown, with a way to see them all',
  () => on_page({}, async (page) => {
    const all = page_rules.models.map(({ option }) => option);
    assert.deepEqual([page.state().models_shown, page.state().other_model_offered], [all, false]);
    const z = dump('z');
    await page.choose(z.paths);
    assert.deepEqual([page.state().models_shown, page.state().other_model_offered], [['z'], true]);
    await page.other_model();
    assert.deepEqual([page.state().models_shown, page.state().other_model_offered, page.state().focus],
      [all, false, 'z']);
    await page.pick('4');
    await page.choose(z.paths);
    assert.deepEqual(page.state().models_shown, ['z'], 'a new choice shows its calculator alone');
    await page.press();
    await assert_image(page, 'z', z.image);
  }));

test('a dump whose page is blank is said so, and the image is made if asked for', () =>
  on_page({}, async (page) => {
    const z = dump('z');
    const blank = Buffer.alloc(page_bytes, 0xff);
    writeFileSync(z.paths[0], calculator_file(page_offset + page_bytes + 2, blank));
    await page.choose(z.paths);
    const [first, second] = page.state().chosen;
    assert.deepEqual([first.kind, second.kind], ['short', 'found']);
    assert.match(first.text, /^D84SE1\.8xp: chosen \(16,460 bytes\), but its memory page is blank/);
    await page.press();
    // The first dumped page, erased as its dump is, and the second's.
    await assert_image(page, 'z', z.image.fill(0xff, layouts.z.pages[0][1],
      layouts.z.pages[0][1] + page_bytes));
  }));

test('a dump changed on disk since it was checked is not used, and is to be chosen again',
  async (t) => {
    for (const [what, reads] of changed_on_disk) {
      await t.test(what, () => on_page({ reads }, async (page) => {
        const z = dump('z');
        await page.choose(z.paths);
        // Another good dump of the same size, in place of the one checked.
        writeFileSync(z.paths[1], calculator_file(page_offset + page_bytes + 3));
        await page.press();
        const shown = page.state();
        assert.equal(shown.verdict, failed);
        assert.match(shown.hint, /^D84SE2\.8xp can no longer be read.*Choose it again\.$/);
        assert.equal(shown.chosen[1].kind, 'short', 'its line in the list says so too');
        assert.match(shown.chosen[1].text, /can no longer be read/);
        assert.equal(shown.live_urls, 0);
        const again = dump('z', z.paths);
        await page.choose(z.paths);
        await page.press();
        await assert_image(page, 'z', again.image);
      }));
    }
  });

// A build overtaken: what the student does while it runs, and the outcome
// that must then be shown, by the option built last (null: none).
const overtaken = [
  ['another model chosen', async (page) => page.pick('4'), null],
  // A model chosen that is chosen already changes nothing.
  ['the same model chosen again', async (page) => page.pick('z'), 'z'],
  ['other files chosen', async (page, z) => page.choose([z.paths[0]]), null],
  ['the button pressed again', async (page) => page.press(), 'z'],
];

// Where a build is held back: before its program runs, or while its dumps
// are read again, before the page decides to run it (then a dropped build
// runs no program at all).
const held_at = [['while its program is to run', 'held', 1],
  ['while its dumps are read again', 'reads_held', 0]];

test('a build overtaken by a change shows the outcome of what is on screen', async (t) => {
  for (const [when, hold, runs_dropped] of held_at) {
    for (const [what, change, shown_after] of overtaken) {
      await t.test(`${what}, ${when}`, () => on_page({}, async (page) => {
        const z = dump('z');
        await page.choose(z.paths);
        page.hold[hold] = true;
        await page.press();
        const during = page.state();
        assert.deepEqual({ busy: during.busy, verdict: during.verdict, build: during.usable.build },
          { busy: true, verdict: 'Making xz.rom…', build: true }, 'the build is under way');
        await change(page, z);
        await page.go();
        if (shown_after === null) {
          assert_no_outcome(page, 'the build dropped shows nothing');
          assert.equal(page.hold.runs, runs_dropped, 'the program\'s runs for the build dropped');
        } else {
          await assert_image(page, 'z', z.image);
        }
      }));
    }
  }
});

test('a change after a success takes the image away', async (t) => {
  await t.test('another model', () => on_page({}, async (page) => {
    const z = dump('z');
    await page.choose(z.paths);
    await page.press();
    await assert_image(page, 'z', z.image);
    await page.pick('p');
    assert_no_outcome(page, 'nothing offered after the change');
    assert.equal(page.document.getElementById('download').hasAttribute('download'), false);
  }));
  await t.test('a pick that leaves a dump out, which the list and the failure say', () =>
    on_page({}, async (page) => {
      const z = dump('z');
      await page.choose(z.paths);
      await page.press();
      await assert_image(page, 'z', z.image);
      await page.choose([z.paths[0]]);
      assert_no_outcome(page, 'nothing offered after the change');
      const shown = page.state();
      assert.deepEqual(shown.chosen.map(({ kind }) => kind), ['found', 'missing', 'note']);
      assert.equal(shown.chosen[2].text, 'Each choice replaces the files chosen before: choose ' +
        'D84SE1.8xp and D84SE2.8xp together. In the file window, click one, then hold Ctrl ' +
        '(\u2318 on a Mac) and click the other.');
      await page.press();
      const after = page.state();
      assert.equal(after.verdict, failed);
      assert.equal(after.result, '*** Could not open D84SE2.8xp for reading.');
      assert.equal(after.hint, 'The TI-84 Plus Silver Edition needs D84SE1.8xp and ' +
        'D84SE2.8xp: choose both files.');
    }));
});

test('starting again empties the list, the file box and the outcome', async (t) => {
  // What the student had before starting again.
  const before = [
    ['after a success', async (page, z) => {
      await page.choose(z.paths);
      await page.press();
    }],
    ['after one dump of two', (page, z) => page.choose([z.paths[0]])],
    ['after a failure', async (page, z) => {
      await page.choose([z.paths[1]]);
      await page.press();
    }],
  ];
  for (const [what, give] of before) {
    await t.test(what, () => on_page({}, async (page) => {
      assert.equal(page.state().again_offered, false, 'nothing to empty yet');
      const z = dump('z');
      await give(page, z);
      assert.equal(page.state().again_offered, true);
      await page.start_again();
      const shown = page.state();
      assert.deepEqual({ chosen: shown.chosen, box: shown.box, again: shown.again_offered,
        focus: shown.focus, said: shown.files_said, model: shown.model },
      { chosen: [{ kind: 'needed', text: 'D84SE1.8xp: still needed' },
        { kind: 'needed', text: 'D84SE2.8xp: still needed' }], box: [], again: false,
      focus: 'dumps', said: '', model: 'z' });
      assert_no_outcome(page, 'no outcome after starting again');
      // The same files, chosen again, are taken, and nothing is said to
      // have replaced them.
      await page.choose(z.paths);
      assert.deepEqual(page.state().chosen.map(({ kind }) => kind), ['found', 'found']);
      await page.press();
      await assert_image(page, 'z', z.image);
    }));
  }
});

test('a build needs a model, and the files\' names choose it', async (t) => {
  await t.test('pressed with no files and no model, the page asks for the files', () =>
    on_page({}, async (page) => {
      await page.press();
      const shown = page.state();
      assert.deepEqual([shown.files_hint, shown.model_hint], ['Choose your dump files first: ' +
        'they tell the page which calculator you have.', '']);
      assert.equal(shown.focus, 'dumps', 'the file box has the focus');
      assert_no_outcome(page, 'no build');
      await page.choose(dump('z').paths);
      assert.deepEqual([page.state().files_hint, page.state().model_hint], ['', '']);
    }));
  await t.test('pressed with dumps of two calculators, the page asks for a model', () =>
    on_page({}, async (page) => {
      await page.choose([...dump('z').paths.slice(0, 1), ...dump('4').paths.slice(0, 1)]);
      await page.press();
      const shown = page.state();
      assert.match(shown.model_hint, /^Your files are dumps of more than one calculator/);
      assert.equal(shown.focus, 'p', 'the first model has the focus');
      await page.pick('z');
      assert.equal(page.state().model_hint, '');
    }));
  await t.test('a model chosen by hand that the files change is named', () =>
    on_page({}, async (page) => {
      await page.pick('s');
      const z = dump('z');
      await page.choose(z.paths);
      const shown = page.state();
      assert.equal(shown.model, 'z');
      assert.deepEqual(shown.chosen[0], { kind: 'note', text: 'Your files are dumps of the ' +
        'TI-84 Plus Silver Edition, so the TI-84 Plus Silver Edition is chosen now in place of ' +
        'the TI-83 Plus Silver Edition.' });
      // Each name whole on a line, and as it is written, for a student who
      // copies it.
      assert.deepEqual(shown.names_in_list, ['TI-84', 'TI-84', 'TI-83']);
      assert.equal(shown.names_as_written, true);
    }));
  await t.test('a failure names the calculator that the files are for', () =>
    on_page({}, async (page) => {
      const z = dump('z');
      await page.choose(z.paths);
      await page.pick('4');
      await page.press();
      const shown = page.state();
      assert.equal(shown.verdict, failed);
      assert.equal(shown.result, '*** Could not open D84BE1.8xp for reading.');
      assert.match(shown.hint, /^Your files are dumps of the TI-84 Plus Silver Edition/);
    }));
});

// Files of which none is a dump, as students give them: their names and
// bytes, the calculator a student who obeys the nearest name would then
// choose, and whether the outcome says how dumps are made (not where each
// file's line says what to do instead).
const no_dump_among = [
  ['a zip alone', [['dumps.zip', randomBytes(1000)]], '4', false],
  ['an operating system file alone', [['TI84Plus_OS.8xu', randomBytes(2000)]], 'z', true],
  ['a TI-84 Plus CE\'s files', [['D84CE1.8ek', randomBytes(20000)],
    ['PROG.8ek', randomBytes(300)]], '4', false],
  ['a zip beside a photo', [['dumps.zip', randomBytes(1000)], ['IMG_0042.jpg', randomBytes(900)]],
    'z', true],
];
const how_dumps_said = ' Dump files are made with your calculator and a computer: a dump ' +
  'program, run on the calculator, copies each memory page that is needed into a program ' +
  'variable. Then you send those variables to the computer as .8xp files, using the ' +
  'calculator\'s cable and link software.';

test('files of which none is a dump: pressing says so and points to the list', async (t) => {
  for (const [what, files, nearest, how] of no_dump_among) {
    await t.test(what, () => on_page({}, async (page) => {
      folders += 1;
      const dir = join(folder.dir, `given-${folders}`);
      mkdirSync(dir);
      const paths = files.map(([name, bytes]) => {
        writeFileSync(join(dir, name), bytes);
        return join(dir, name);
      });
      // Pressed first with nothing chosen, the page asks for the files;
      // once the files are given, a press says none is a dump, and only that.
      await page.press();
      assert.equal(page.state().files_hint, 'Choose your dump files first: they tell the page ' +
        'which calculator you have.');
      await page.choose(paths);
      // Read aloud as shown: what the list explains of each file is said,
      // and only files that are plainly no dump are counted.
      const chosen_now = page.state();
      for (const { text } of chosen_now.chosen.filter(({ text }) => !/not a dump of|^\d+ other/
        .test(text))) {
        assert.ok(chosen_now.files_said.includes(text.replace(/\s*[.:]$/, '')),
          `said aloud: ${text}`);
      }
      await page.press();
      let shown = page.state();
      assert.deepEqual({ verdict: shown.verdict, hint: shown.hint, model_hint: shown.model_hint,
        focus: shown.focus, offered: shown.offered },
      { verdict: failed, hint: 'None of your files is a dump of any of these calculators: the ' +
        `list says what each one is.${how ? how_dumps_said : ''}`, model_hint: '',
      focus: 'chosen', offered: false });
      // The student chooses a calculator all the same, and presses again.
      await page.pick(nearest);
      await page.press();
      shown = page.state();
      assert.equal(shown.verdict, failed);
      assert.match(shown.hint, /^None of your files is a dump of the TI-84 Plus( Silver Edition)?: /);
      assert.equal(shown.focus, 'chosen', 'the list has the focus');
      assert.doesNotMatch(shown.hint, /choose both files/);
      assert.equal(shown.hint.endsWith(how_dumps_said), how, 'how dumps are made, where it helps');
      for (const { text } of shown.chosen.filter(({ kind }) => kind === 'unused')) {
        if (!/not a dump of/.test(text)) {
          assert.ok(shown.hint.includes(text), `the outcome says what the list says: ${text}`);
        }
      }
    }));
  }
});

// The page without its program, or with part of it: each with the words
// the notice must say.
const no_program = [
  ['the program missing', { program: 'missing' },
    /^pageweld-web\.js and pageweld-wasm\.js are missing from this page's folder/],
  ['its WebAssembly missing', { program: 'no_wasm_file' },
    /^pageweld-wasm\.js is missing from this page's folder/],
  ['its WebAssembly damaged', { program: 'damaged' }, /damaged/],
];

test('without its program, nothing can start a build', async (t) => {
  for (const [what, options, says] of no_program) {
    await t.test(what, () => on_page(options, async (page) => {
      const shown = page.state();
      assert.equal(shown.notice_shown, true, 'the notice is shown');
      assert.match(shown.notice, says);
      assert.deepEqual(shown.usable, { files: false, build: false },
        'neither the file box nor the button can be used');
    }));
  }
  await t.test('a script of the page missing: its notice, in every language, and nothing to use',
    () => on_page({ left_out: ['rules.js'] }, async (page) => {
      const shown = page.state();
      assert.equal(shown.notice_shown, true);
      assert.match(shown.notice, /^This page needs JavaScript and the other files of its folder/);
      assert.deepEqual(shown.usable, { files: false, build: false });
    }));
});

test('the page made into one file says to download it again, not to unzip', async (t) => {
  const one_file = (page) => page.replace('<title>',
    '<meta name="pageweld-page" content="one file">\n<title>');
  for (const [what, options] of no_program) {
    await t.test(what, () => on_page({ ...options, markup: one_file }, async (page) => {
      const shown = page.state();
      assert.equal(shown.notice_shown, true);
      assert.match(shown.notice, /^This page is incomplete or damaged, so it cannot work: its /);
      assert.deepEqual(shown.usable, { files: false, build: false });
    }));
  }
});

test('saved as it stood after a build and opened again, the page has one set of controls',
  async () => {
    const z = dump('z');
    let saved = null;
    await on_page({}, async (page) => {
      await page.choose(z.paths);
      await page.press();
      saved = page.document.documentElement.outerHTML;
    });
    await on_page({ markup: () => `<!DOCTYPE html>\n${saved}` },
      async (page) => {
        const { document } = page;
        assert.deepEqual([document.querySelectorAll('input[name="model"]').length,
          document.getElementById('language').options.length],
        [page_rules.models.length, Object.keys(languages_said).length]);
        const shown = page.state();
        assert.deepEqual([shown.chosen, shown.verdict, shown.offered, shown.files_said,
          shown.notice_shown, shown.again_offered], [[], '', false, '', false, false]);
        await page.choose(z.paths);
        await page.press();
        await assert_image(page, 'z', z.image);
      });
  });

test('served, the page says whether the browser keeps it for offline use', async (t) => {
  const kept = 'Your browser has kept this page, so it works offline now (in a private ' +
    'window, only until you close it).';
  const cannot = 'This page works only while its server responds: the browser cannot keep it ' +
    'for offline use here. A browser keeps a page only if its address starts with https, and ' +
    'not in a private window.';
  const asked = [{ script: 'sw.js', settings: { updateViaCache: 'none' } }];
  for (const [served, said, registered, options = {}] of [
    ['kept', kept, asked],
    ['installing', null, asked],
    // The browser let the files go, and the worker could not keep them
    // again: nothing said of them.
    ['let_go', null, asked],
    ['refused', cannot, asked],
    ['no_worker', cannot, []],
    ['insecure', cannot, []],
    ['disk', null, []],
    ['kept', 'Ton navigateur a gardé cette page\u00a0: elle fonctionne maintenant aussi hors ' +
      'ligne (en navigation privée, seulement jusqu\'à ce que tu fermes la fenêtre).', asked,
    { languages: ['fr-BE'] }],
    // The page as one file, which has no worker and needs no server.
    ['kept', null, [], { left_out: ['offline.js'] }],
  ]) {
    const what = `${served}${options.languages ? ', in French' : ''}` +
      `${options.left_out ? ', as one file' : ''}`;
    await t.test(what, () => on_page({ served, ...options }, async (page) => {
      assert.equal(page.state().offline, said);
      assert.deepEqual(page.registered, registered);
      // Said again in the language chosen.
      if (said === kept) {
        await page.speak('de');
        assert.equal(page.state().offline,
          'Dein Browser hat diese Seite gespeichert, sie funktioniert jetzt also auch offline ' +
          '(in einem privaten Fenster nur, bis du es schließt).');
      }
    }));
  }
});

test('the language', async (t) => {
  await t.test('the browser\'s first that the page has, its numbers as its region writes them',
    () => on_page({ languages: ['ja-JP', 'de-CH', 'en'] }, async (page) => {
      const z = dump('z');
      await page.choose(z.paths);
      const shown = page.state();
      assert.equal(shown.lang, 'de');
      assert.match(shown.chosen[0].text, /\(16['’]460\sByte\)/);
      assert.equal(shown.box_says, '2 Dateien gewählt', 'the file box in German too');
    }));
  await t.test('a change says every word again, a shown outcome too, and is kept', async () => {
    const z = dump('z');
    await on_page({}, async (page) => {
      await page.choose(z.paths);
      await page.press();
      await page.speak('fr');
      const shown = page.state();
      assert.equal(shown.lang, 'fr');
      assert.equal(shown.verdict, 'Terminé\u00a0: l\'image est prête.');
      assert.equal(shown.result, 'xz.rom was successfully created', 'the program\'s line as it is');
      assert.equal(shown.files_said, '', 'the list\'s summary in English goes');
      assert.equal(page.window.localStorage.getItem('pageweld-language'), 'fr');
      assert.equal(page.window.document.querySelector('link[rel="manifest"]').href,
        new URL('manifest-fr.webmanifest', page.window.location.href).href,
        'the app installed from the page is named in French');
    });
    await on_page({ storage: 'fr' }, async (page) => assert.equal(page.state().lang, 'fr'));
  });
  await t.test('a key a language does not have yet is said in English, marked as English',
    () => on_page({ languages: ['fr-FR'], unwritten: { fr: ['done', 'bytes'] } }, async (page) => {
      const z = dump('z');
      await page.choose(z.paths);
      const chosen = page.document.querySelector('#chosen li span');
      // The line in French, its count in English's forms as French writes
      // numbers.
      assert.equal(chosen.textContent, 'D84SE1.8xp\u00a0: choisi (16\u202f460 bytes)');
      await page.press();
      const shown = page.state();
      assert.equal(shown.verdict, done);
      assert.deepEqual(shown.other_lang, { verdict: 'en' }, 'only the verdict is marked');
      await page.speak('en');
      assert.deepEqual(page.state().other_lang, {}, 'in English, nothing is marked');
    }));
});
