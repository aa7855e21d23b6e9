// Usage: node tests/web/page_test.mjs WEB_DIR ENGINE WEB_FILES [ONE_FILE]
// Drives the page in WEB_DIR in one browser engine (chromium, firefox or
// webkit, see engines.mjs), opened from disk (and, for the cases where the
// page's origin matters, from a server on 127.0.0.1), through one table
// of cases, each on a freshly loaded page; and ONE_FILE, the page made
// into one file, where given, alone in a folder under the name of a second
// download of it, through the cases where it differs.
// WEB_FILES is the build's list of the page's files, a name a line. The
// cases:
// - each model's build: the dumps it selects the model by, the exact line,
//   and the downloaded image compared byte for byte with the image computed
//   here, the download's words and the numbered next steps; the time from
//   click to download ready for -z (and, of every case's load, from its
//   start to the page's scripts run);
// - the files: renamed dumps taken by the variable they hold, names with
//   something added taken as the dump, files that could be one dump (none
//   used, each with its date), every file read once but those plainly
//   something else, a dump of any size (600 MB, 3 GB), a file changed on
//   disk after it was chosen, short, empty, damaged and no calculator
//   files, files dropped on the zone and beside it, a dropped folder read
//   while a model is chosen, a dropped folder of 1,502 files (its time
//   said), a dropped folder's folders written with /, every other file
//   named with what it is and said so to a screen reader, files plainly no
//   dump folded into one line, nothing in red before a file is chosen, the
//   file box after a reload, starting again; a phone's advice and file box
//   on a touch screen;
// - the advice, followed: one table, each row a situation, what the page
//   says, what the student then does, and the image of the files as they
//   are then;
// - the page opened wrongly: alone, without one of its scripts (the notice
//   waiting for them where it can), without or with a damaged program
//   (nothing to start a build with), or with JavaScript off (one message);
// - the page as one file: each model's build; cut short anywhere after its
//   head (at 1 %, in its style sheets, in its program, at 99 %), or with a
//   script changed by one byte, it says to download it again; its policy's rule
//   for WebAssembly removed, the program is refused; with JavaScript off
//   (beside the folder's page);
// - the page saved as it stands after a build (the folder's and the one
//   file) and opened again: one set of controls, and a build that works;
//   saved as a web archive (Chromium), only the notice of what it needs;
// - served by nginx and by Python's http.server as installed, from
//   /pageweld/ beside /pageweld-next/: after one visit each copy keeps
//   exactly its files and says so, in sight on a 1366 by 768 screen in
//   every language, and Chromium finds nothing that keeps the page from
//   being installed; a new release (behind Python's server dated older
//   than the one before) is shown on the next visit online and kept in
//   place of the old, the other copy keeping its own; with the server
//   stopped the page opens and builds, and with it hung (nginx) or stalled
//   mid-answer (Python's), within seconds; from a plain http school
//   address (Chromium), the page says it works only while its server
//   answers;
// - what is seen and heard: the calculators it is for, on a 360-pixel
//   phone the file box within half a window at 100% text and 1.5 at 200%
//   in every language, and the first calculator after it, the summary for screen readers taking no
//   room on screen, the keyboard's order, the outcome in view
//   on a phone with large text, the request for a model beside the
//   models, the focus and what is read out, the keyboard order and the focus ring on the models,
//   forced colours (light and dark, the drop box under a drag), an
//   accessibility audit (axe-core, WCAG 2.1 A and AA), no sideways
//   scrolling on a phone, no word broken inside in any language on a
//   phone with large text where the engine cannot hyphenate it, no request outside the page's folder, and no
//   console error or warning where the engine's driver reports the
//   console.
// The words of the list and of the outcome are the rules' (rules_test.mjs
// checks them), and the sequences of the page's state (a build overtaken
// by a change, the same files chosen again, what is read out at a move
// between models) are app_test.mjs's, under Node.js; here a sentence is
// checked whole only where it is the point. Every check waits for what it
// checks, up to a limit; after three cases in a row fail, the rest are
// skipped.
// Runs on node:test: a subtest a case, each skipped with its reason where
// the engine cannot stage it, and the counts of passed, failed and skipped
// at the end; PAGEWELD_PAGE_CASES, a regular expression, runs only the
// cases whose names it matches. Exits 0 when every case passes, 1 when one
// fails, 77 when the engine or its driver is not installed.
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync,
  truncateSync, utimesSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, extname, join, resolve, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import test from 'node:test';
import { calculator_file, damaged } from './calculator_file.mjs';
import { list_in_page, write_notes } from './big_folder.mjs';
import { engines } from './engines.mjs';
import { languages_said } from './languages_said.mjs';
import { models_with_images } from './model_images.mjs';
import { readable_folder, start_nginx, start_python } from './web_server.mjs';

// The browsers give the dates of files in the time zone they inherit.
process.env.TZ = 'UTC';

const skip = 77;
const web_dir = resolve(process.argv[2] ?? '');
const engine = engines[process.argv[3]];
if (engine === undefined || process.argv[4] === undefined) {
  console.log(`usage: page_test.mjs WEB_DIR ${Object.keys(engines).join('|')} WEB_FILES ` +
    '[ONE_FILE]');
  process.exit(2);
}
// The checkout, whose build scripts make a new release's worker.
const source_root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
// The page's own files, as the build lists them.
const web_files = readFileSync(process.argv[4], 'utf8').split('\n').filter((name) => name !== '');
// The page made into one file, where given.
const one_file_page = process.argv[5] === undefined ? null : resolve(process.argv[5]);

// The format and each model's layout, as this test knows them.
const page_bytes = 16384;
const page_offset = 74;
// The page's models, from its rules, with their images as the tests state
// them.
const models = models_with_images(createRequire(import.meta.url)('../../web/rules.js'));
// The success line of the program for IMAGE.
const success_line = (image) => `${image} was successfully created`;

// The checks of the case running: each that fails is noted, and the case
// fails with all of them once it has run.
let failed_checks = [];
function check(passed, what, detail = '') {
  if (!passed) {
    failed_checks.push(`${what}${detail ? `: ${detail}` : ''}`);
  }
}

// Where two byte strings first differ, or null when they are the same.
function first_difference(actual, expected) {
  const length = Math.min(actual.length, expected.length);
  for (let i = 0; i < length; i += 1) {
    if (actual[i] !== expected[i]) {
      return `lengths ${actual.length} and ${expected.length}, first difference ` +
        `at byte ${i} (page ${Math.floor(i / page_bytes)}): ` +
        `${actual[i].toString(16)} against ${expected[i].toString(16)}`;
    }
  }
  return actual.length === expected.length ? null
    : `lengths ${actual.length} and ${expected.length}, the same up to byte ${length}`;
}

const pause = (ms) => new Promise((done) => setTimeout(done, ms));
// The folders of nested folders dropped so far, each named anew.
let nested_drops = 0;

const scratch = mkdtempSync(join(tmpdir(), 'pageweld-page-'));
const download_dir = join(scratch, 'downloads');
let file_count = 0;

// Writes a model's dump files, each with a page of its own and holding its
// dump's variable (D84SE1 for D84SE1.8xp), as the dumper names it, under
// NAMES (the model's own names unless given) in a folder of their own;
// gives their paths, their bytes and the image they make.
function dumps_and_image(option, names = null) {
  const model = models[option];
  const image = Buffer.alloc(model.size, 0xff);
  const files = model.pages.map(([name, at], i) => {
    const page = randomBytes(page_bytes);
    page.copy(image, at);
    const bytes = calculator_file(page_offset + page_bytes + 100 + i, page,
      name.replace('.8xp', ''));
    return { name: names === null ? name : names[i], bytes };
  });
  return { files, image, ...write_files(files) };
}

// Dumps OPTION's pages again, new ones, into the files at PATHS (the
// model's dumps in turn), as a student does who dumps them again and sends
// them under the same names; gives the image they make now.
function dump_again(option, paths) {
  const model = models[option];
  const image = Buffer.alloc(model.size, 0xff);
  model.pages.forEach(([, at], i) => {
    const page = randomBytes(page_bytes);
    page.copy(image, at);
    writeFileSync(paths[i], calculator_file(page_offset + page_bytes + 2, page));
  });
  return image;
}

// Chooses PATHS in the file box again, as a student does: a click opens the
// file window, and the files are chosen in it. Where the engine's driver
// cannot open the file window, the page is told of the click, and the
// files are put into the box.
async function choose_again(session, paths) {
  if (session.choose_in_window !== null) {
    await session.choose_in_window('#dumps', paths);
    return;
  }
  await session.evaluate(() => document.getElementById('dumps')
    .dispatchEvent(new MouseEvent('click', { bubbles: true })));
  await session.choose('#dumps', paths);
}

// For the table of advice: what a student gives who has dump I of a
// TI-84 Plus Silver Edition's, Z, gone wrong as BYTES; and what one does
// who dumps the pages again and chooses the same files again, giving the
// image those make.
const give_bad_dump = (i, bytes) => async (t, z) => {
  writeFileSync(z.paths[i], bytes);
  await t.session.choose('#dumps', z.paths);
};
async function dump_and_choose_again(t, z) {
  const image = dump_again('z', z.paths);
  await choose_again(t.session, z.paths);
  return image;
}

// Copies the page's folder into a new one, but for the files LEFT_OUT, and
// with the files of REPLACED ({name: text}) in place of the page's; gives
// the address of its index.html.
function page_copy(left_out, replaced = {}) {
  file_count += 1;
  const dir = join(scratch, `page-${file_count}`);
  cpSync(web_dir, dir, { recursive: true });
  for (const file of left_out) {
    rmSync(join(dir, file));
  }
  for (const [file, text] of Object.entries(replaced)) {
    writeFileSync(join(dir, file), text);
  }
  return pathToFileURL(join(dir, 'index.html')).href;
}

// Writes TEXT, the page as one file, alone into a new folder as NAME (by
// default as a second download of it is named); gives its address.
function one_file_copy(text, name = engine.name === 'firefox' ? 'pageweld(1).html'
  : 'pageweld (1).html') {
  file_count += 1;
  const dir = join(scratch, `one-file-${file_count}`);
  mkdirSync(dir);
  writeFileSync(join(dir, name), text);
  return pathToFileURL(join(dir, name)).href;
}

// The one file's notice before its scripts run, in every language; its
// words in English, as app.js says them.
const download_again_english = 'This page is incomplete or damaged, so it cannot work: its ' +
  'download may have stopped before the end. Download it again, then open the new file.';
const download_again = new RegExp(`^${download_again_english.replace(/[.]/g, '\\.')} Cette ` +
  'page est incomplète.* Diese Seite ist unvollständig.* Deze pagina is onvolledig.* Esta ' +
  'página está incompleta.*$');

// Writes FILES ({name, bytes}) into a new folder; gives their paths.
function write_files(files) {
  file_count += 1;
  const dir = join(scratch, `files-${file_count}`);
  mkdirSync(dir);
  const paths = files.map(({ name, bytes }) => {
    writeFileSync(join(dir, name), bytes);
    return join(dir, name);
  });
  return { paths };
}

// What the page shows, read in the page once the list is settled: no
// folder being read, no dump being checked.
async function page_state(session) {
  for (let i = 0; i < 100; i += 1) {
    if (!await session.evaluate(() => document.getElementById('chosen').hasAttribute('aria-busy'))) {
      break;
    }
    await pause(20);
  }
  return session.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const download = document.getElementById('download');
    const checked = document.querySelector('input[name="model"]:checked');
    return {
      model: checked === null ? null : checked.value,
      busy: document.getElementById('outcome').getAttribute('aria-busy') === 'true',
      verdict: text('verdict'),
      result: text('result'),
      hint: text('hint'),
      offered: !download.hidden,
      download_name: download.getAttribute('download'),
      download_text: download.textContent,
      href: download.getAttribute('href'),
      // The lines of the list, each with the lines under it; the files
      // folded into one line are in that line's sub.
      chosen: Array.from(document.querySelectorAll('#chosen > li'), (item) => ({
        text: (item.querySelector(':scope > span, :scope > details > summary') ?? item)
          .textContent,
        kind: item.className,
        sub: Array.from(item.querySelectorAll('li'), (inner) => inner.textContent),
      })),
      model_hint: text('model-hint'),
      steps: Array.from(document.querySelectorAll('#steps li'), (step) => step.textContent),
      said: text('files-said'),
      // Items and lines shown in the colour of a failure.
      red: (() => {
        const probe = document.createElement('span');
        probe.style.color = 'var(--bad)';
        document.body.append(probe);
        const bad = getComputedStyle(probe).color;
        probe.remove();
        return Array.from(document.querySelectorAll('#chosen li, #outcome p'))
          .filter((element) => getComputedStyle(element).color === bad).length;
      })(),
      live_urls: Array.from(window.live_urls ?? []),
    };
  });
}

// Reads READ() until WANTED(what it read) holds, up to LIMIT_MS (twenty
// seconds), which a page that works passes on a machine however loaded;
// gives the last reading.
async function when(read, wanted, limit_ms = 20000) {
  const give_up = Date.now() + limit_ms;
  for (;;) {
    const reading = await read();
    if (wanted(reading) || Date.now() > give_up) {
      return reading;
    }
    await pause(20);
  }
}

// Reads the page's state until WANTED(state) holds; gives the last state.
const state_when = (session, wanted) => when(() => page_state(session), wanted);

// Checks that WANTED(state) comes to hold, saying WHAT it is; gives the
// state.
async function expect_state(t, wanted, what) {
  const state = await state_when(t.session, wanted);
  check(wanted(state), `${t.label}: ${what}`, JSON.stringify(state));
  return state;
}

// Counts the object URLs that the page holds: created and not yet revoked.
function watch_object_urls(session) {
  return session.evaluate(() => {
    window.live_urls = new Set();
    const create = URL.createObjectURL;
    const revoke = URL.revokeObjectURL;
    URL.createObjectURL = (object) => {
      const url = create(object);
      window.live_urls.add(url);
      return url;
    };
    URL.revokeObjectURL = (url) => {
      window.live_urls.delete(url);
      revoke(url);
    };
  });
}

// Notes the name of every file that the page reads, by any of the ways a
// page can read one.
function watch_reads(session) {
  return session.evaluate(() => {
    window.files_read = [];
    const note = (prototype, method, file_of) => {
      const original = prototype[method];
      prototype[method] = function read(...args) {
        window.files_read.push(file_of(this, args).name);
        return original.apply(this, args);
      };
    };
    for (const method of ['arrayBuffer', 'text', 'stream', 'slice']) {
      note(Blob.prototype, method, (blob) => blob);
    }
    for (const method of ['readAsArrayBuffer', 'readAsText', 'readAsDataURL', 'readAsBinaryString']) {
      note(FileReader.prototype, method, (reader, [blob]) => blob);
    }
  });
}

// Runs ACTIONS in the page (names of steps below, in one go, as a quick user
// would), then waits until no build runs. Gives the time from the first step
// to the end of the build.
function act(session, actions) {
  return session.evaluate(async (steps) => {
    const outcome = document.getElementById('outcome');
    const started = performance.now();
    for (const step of steps) {
      if (step === 'build') {
        document.getElementById('build').click();
      } else {
        document.querySelector(`input[name="model"][value="${step}"]`).click();
      }
    }
    const give_up = started + 20000;
    while (outcome.getAttribute('aria-busy') === 'true' && performance.now() < give_up) {
      await new Promise((done) => setTimeout(done, 0));
    }
    return performance.now() - started;
  }, actions);
}

// Clicks the download and gives the file NAME once it has arrived whole:
// SIZE bytes, the image's size (an engine may create it empty, and write
// it later); gives what is there, or null, if it is not whole in time.
async function download(session, name, size) {
  rmSync(download_dir, { recursive: true, force: true });
  mkdirSync(download_dir, { recursive: true });
  await session.evaluate(() => document.getElementById('download').click());
  const path = join(download_dir, name);
  const arrived = () => (existsSync(path) ? statSync(path).size : -1);
  await when(arrived, (bytes) => bytes === size);
  return existsSync(path) ? readFileSync(path) : null;
}

// Drops FILES on the element SELECTOR, as a drag from the desktop ends;
// gives whether the page took the dragover and the drop from the browser.
function drop(session, selector, files) {
  return session.evaluate((target, dropped) => {
    const data = new DataTransfer();
    for (const { name, base64 } of dropped) {
      data.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
    }
    const element = document.querySelector(target);
    const event = (type) => new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: data });
    const over_taken = !element.dispatchEvent(event('dragover'));
    const drop_taken = !element.dispatchEvent(event('drop'));
    return { over_taken, drop_taken };
  }, selector, files.map(({ name, bytes }) => ({ name, base64: bytes.toString('base64') })));
}

async function expect_image(t, option, image) {
  const model = models[option];
  const line = success_line(model.image);
  const state = await state_when(t.session, (shown) => shown.result === line && shown.offered);
  check(state.result === line, `${t.label}: -${option} says "${line}"`, `it said "${state.result}"`);
  check(state.offered && state.download_name === model.image,
    `${t.label}: -${option} offers ${model.image}`, JSON.stringify(state));
  check(state.verdict.startsWith('Done'), `${t.label}: and says it is done`, state.verdict);
  check(state.live_urls.length === 1 && state.live_urls[0] === state.href,
    `${t.label}: only the offered image's URL is alive`, JSON.stringify(state.live_urls));
  if (!state.offered) {
    return;
  }
  const file = await download(t.session, model.image, model.size);
  const difference = file === null ? 'nothing was downloaded' : first_difference(file, image);
  check(difference === null, `${t.label}: the downloaded ${model.image} is the expected image`,
    difference);
}

// Waits for the failure of LINE; gives the state.
async function expect_failure(t, line, what) {
  const state = await state_when(t.session, (shown) => shown.result === line &&
    shown.verdict.startsWith('Failed'));
  check(state.result === line, `${t.label}: ${what} says "${line}"`, `it said "${state.result}"`);
  check(!state.offered && state.verdict.startsWith('Failed'),
    `${t.label}: and says it failed, offering no image`, JSON.stringify(state));
  check(state.live_urls.length === 0, `${t.label}: and holds no image URL`,
    JSON.stringify(state.live_urls));
  return state;
}

// The notice's words, but for the browser's own, folded away; whether the
// button and the file box are there and can be used; and the browser's
// words.
function notice_shown(session) {
  return session.evaluate(() => {
    const notice = document.getElementById('notice');
    const visible = notice.getBoundingClientRect().height > 0 &&
      getComputedStyle(notice).visibility === 'visible';
    const words = Array.from(notice.querySelectorAll(':scope > p'), (p) => p.textContent)
      .join(' ').replace(/\s+/g, ' ').trim();
    return [visible ? words : '', document.getElementById('build')?.disabled === false,
      document.getElementById('dumps')?.disabled === false,
      notice.querySelector('details:not([open]) > p')?.textContent ?? ''];
  });
}

async function axe_violations(session) {
  const source = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
  await session.evaluate_source(source);
  return session.evaluate(async () => {
    const run = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
      // The audit would fetch the style sheets itself, which the page's
      // Content-Security-Policy forbids; it reads them from the page.
      preload: false,
    });
    return run.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`);
  });
}

const timings = [];
// For each kind of page, the times from the start of each load to its
// scripts run (the page ready), in ms.
const ready_times = { disk: [], server: [], file: [] };
// The times from the drop of a folder of 1,500 files to its list, in ms.
const folder_times = [];

// The table: each case runs on a freshly loaded page.
const cases = [
  ['the keyboard reaches the language, the files, how to get them, the model and the button in ' +
    'turn', async (t) => {
    const reached = [];
    for (let i = 0; i < 5; i += 1) {
      await t.session.tab();
      reached.push(await t.session.evaluate(() => document.activeElement.name ||
        document.activeElement.id || document.activeElement.parentElement.id));
    }
    check(reached.join(' ') === 'language dumps how model build', t.label, reached.join(' '));
    // The arrow keys move through the calculators, the focus ring with them.
    await t.session.evaluate(() => document.querySelector('input[name="model"]').focus());
    await t.session.press('ArrowDown');
    const ring = await t.session.evaluate(() => [document.activeElement.value,
      getComputedStyle(document.activeElement).outlineStyle, document.hasFocus(),
      document.activeElement.matches(':focus')]);
    check(ring[0] === 's' && ring[1] !== 'none', `${t.label}: an arrow key moves to the next ` +
      'calculator, with a focus ring', JSON.stringify(ring));
  }],

  ['nothing is red before a file is chosen, and a build with no file asks for the ' +
    'files', async (t) => {
    await t.session.resize(390, 844);
    await t.session.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
    await act(t.session, ['build']);
    let state = await page_state(t.session);
    const where = await t.session.evaluate(() => {
      const box = document.getElementById('files-hint').getBoundingClientRect();
      return { in_view: box.height > 0 && box.top >= 0 && box.bottom <= window.innerHeight,
        focus: document.activeElement.id, hint: document.getElementById('files-hint').textContent,
        model_hint: document.getElementById('model-hint').textContent };
    });
    check(where.hint === 'Choose your dump files first: they tell the page which calculator you ' +
      'have.' && where.model_hint === '' && where.in_view && where.focus === 'dumps' &&
      state.result === '' && !state.offered,
    `${t.label}: a build with no file asks for the files beside the file box, in view, ` +
      'with the focus there', JSON.stringify(where));
    await act(t.session, ['z']);
    state = await page_state(t.session);
    check(state.model_hint === '' && JSON.stringify(state.chosen.map((item) => item.text)) ===
      '["D84SE1.8xp: still needed","D84SE2.8xp: still needed"]',
    `${t.label}: choosing one takes the request away and names the model's dumps as still ` +
      'needed', JSON.stringify(state));
    check(state.red === 0, `${t.label}: and shows nothing in red`, JSON.stringify(state));
  }],

  ['the page says which calculators it is for and not for', async (t) => {
    const text = await t.session.evaluate(() => document.getElementById('calculators').textContent
      .replace(/\s+/g, ' '));
    check(['TI-83 Plus.fr', 'TI-82 Plus', 'TI-84 Pocket.fr', 'TI-84 Plus Pocket SE',
      'TI-84 Plus CE', 'TI-83 Premium CE', 'TI-84 Plus C Silver Edition', 'TI-82 Advanced',
      'TI-84 Plus T', 'TI-83 (without Plus)', 'TI-82 STATS', 'TI-82 Stats.fr']
      .every((name) => text.includes(name)), t.label, text);
  }],

  ...Object.keys(models).map((option) => [`-${option} makes its image`, async (t) => {
    const { files, paths, image } = dumps_and_image(option);
    await t.session.choose('#dumps', paths);
    const sizes = files.map(({ name, bytes }) =>
      `${name}: chosen (${bytes.length.toLocaleString('en')} bytes)`);
    await expect_state(t, (state) => state.model === option &&
      JSON.stringify(state.chosen.map((item) => item.text)) === JSON.stringify(sizes),
    `choosing ${files.map((f) => f.name).join(', ')} selects -${option}, and the list shows ` +
      'each dump chosen, with its size');
    await act(t.session, ['build']);
    await expect_image(t, option, image);
    // The words around each model's image, here alone: the next steps in
    // full for -z, and for every model with its own name.
    const { name, size_text } = models[option];
    const words = await page_state(t.session);
    check(words.download_text === `Download x${option}.rom (${size_text})`,
      `${t.label}: the link gives the image's size as ${size_text}`, words.download_text);
    const next = ['Your browser saves xz.rom with your downloads (in the Downloads folder, or in ' +
      'your browser\'s list of downloads). If you download it again, the copy may be named ' +
      'xz (1).rom: the emulator can open that copy too.',
    'Open the file you downloaded in your emulator, as its ROM image.',
      'If the emulator asks which calculator the image is for, choose the TI-84 Plus Silver ' +
        'Edition.',
      'Send the TI-84 Plus Silver Edition\'s operating system upgrade file (.8xu, from Texas ' +
        'Instruments) to the emulator, as you would send it any other file.'];
    check(words.hint === '' && (option === 'z' ? JSON.stringify(words.steps) === JSON.stringify(next)
      : words.steps.length === 4 && words.steps[2].endsWith(`choose the ${name}.`)),
    `${t.label}: and says what to do with the image next, in numbered steps`,
    JSON.stringify(words.steps));
    if (option === 'z') {
      for (let i = 0; i < 5; i += 1) {
        timings.push(await act(t.session, ['build']));
      }
    }
    // From the server, -z alone: each model's build differs only in its
    // files, which come the same way.
  }, { on: option === 'z' ? ['disk', 'server', 'file'] : ['disk', 'file'] }]),

  ['on a touch screen the advice is a phone\'s, and offers no drop', async (t) => {
    await t.session.emulate_touch();
    const { paths } = dumps_and_image('z');
    await t.session.choose('#dumps', paths);
    await t.session.choose('#dumps', [paths[1]]);
    await expect_state(t, (state) => state.chosen[state.chosen.length - 1].text.endsWith(
      'In the file window, press and hold one, then tap the other, then confirm.'),
    'the note says how a phone\'s file window chooses several files');
    const box = await t.session.evaluate(() =>
      document.querySelector('#drop [data-words="drop"]').textContent);
    check(box === 'Choose your dump files, all of them at once', `${t.label}: the file box ` +
      'offers no drop', box);
  }, { cannot: (session) => (session.emulate_touch === undefined
    ? 'this engine\'s driver cannot make a touch screen' : null) }],

  ['short, empty and no calculator files are marked, and the program still gets them', async (t) => {
    const { paths } = write_files([{ name: 'D84SE1.8xp', bytes: Buffer.alloc(0) },
      { name: 'D84SE2.8xp', bytes: calculator_file(16457) }]);
    await t.session.choose('#dumps', paths);
    let state = await expect_state(t, (shown) =>
      JSON.stringify(shown.chosen.map(({ kind }) => kind)) === '["short","short"]' &&
      shown.chosen[0].text.endsWith('but it is empty. Dump this page from your calculator again.'),
    'the list marks both, and says to dump the page again');
    await act(t.session, ['build']);
    state = await expect_failure(t, '*** Error while reading D84SE1.8xp', '-z with an empty first dump');
    check(state.hint === 'A dump file must be at least 16,458 bytes long, and this one is ' +
      'shorter: dump this page from your calculator again.',
    `${t.label}: the hint gives the least size and what to do`, state.hint);
    // A web page saved under a dump's name, and a dump damaged on its way.
    const z = dumps_and_image('z');
    const odd = write_files([{ name: 'D84SE1.8xp', bytes: Buffer.alloc(16458, '<html>') },
      { name: 'D84SE2.8xp', bytes: damaged(z.files[1].bytes) }]);
    await t.session.choose('#dumps', odd.paths);
    await expect_state(t, (shown) =>
      JSON.stringify(shown.chosen.map(({ kind }) => kind)) === '["short","short"]' &&
      shown.chosen[0].text.includes('it is not a calculator file') &&
      shown.chosen[1].text.includes('it is damaged (its checksum is wrong)'),
    'a file that is no calculator file and a damaged one are marked');
    await act(t.session, ['build']);
    await expect_state(t, (shown) => shown.result === success_line('xz.rom') && shown.offered &&
      shown.verdict === 'Done, with a warning: the image may not hold your calculator\'s pages.' &&
      shown.hint.startsWith('But D84SE1.8xp is not a calculator file, and D84SE2.8xp is damaged'),
    'the program makes the image, with a verdict that warns, and the outcome repeats both ' +
      'warnings in one sentence');
    const styled = await t.session.evaluate(() => document.getElementById('outcome').className);
    check(styled === 'outcome warn', `${t.label}: the verdict is styled as a warning`, styled);
  }],

  ['a dump of any size gives the command line\'s outcome, reading only its first bytes', async (t) => {
    const z = dumps_and_image('z');
    // Sparse files: 600 MB and 3 GB of zeros, under the first dump's name.
    for (const size of [600e6, 3e9]) {
      const { paths } = write_files(z.files);
      truncateSync(paths[0], size);
      await t.session.choose('#dumps', paths);
      await state_when(t.session, (state) => state.chosen.length === 2 &&
        state.chosen[0].kind === 'short');
      const took = await act(t.session, ['build']);
      const state = await state_when(t.session, (shown) => shown.result !== '');
      check(state.result === success_line('xz.rom') &&
        state.hint.startsWith('But D84SE1.8xp is not a calculator file'),
      `${t.label}: ${size / 1e6} MB, in ${Math.round(took)} ms`, JSON.stringify(state));
    }
  }],

  ['renamed dumps are taken by the variable they hold', async (t) => {
    const { paths, image } = dumps_and_image('z', ['Unbenannt.8xp', 'page 2.8xp']);
    await t.session.choose('#dumps', paths);
    await expect_state(t, (state) => state.model === 'z' &&
      JSON.stringify(state.chosen.map((item) => item.text)) === JSON.stringify([
        'D84SE1.8xp: chosen (16,558 bytes): your file Unbenannt.8xp holds D84SE1, so it is used ' +
          'as D84SE1.8xp',
        'D84SE2.8xp: chosen (16,559 bytes): your file page 2.8xp holds D84SE2, so it is used as ' +
          'D84SE2.8xp']),
    'the calculator is chosen, and the list says which file is taken as which dump');
    await act(t.session, ['build']);
    await expect_image(t, 'z', image);
  }],

  ['a name with something added is taken as the dump when it is the only one', async (t) => {
    const { paths, image } = dumps_and_image('z', ['D84SE1 (1).8xp', 'd84se2.8xp.txt']);
    await t.session.choose('#dumps', paths);
    await expect_state(t, (state) => state.model === 'z' &&
      JSON.stringify(state.chosen.map((item) => item.text)) === JSON.stringify([
        'D84SE1.8xp: chosen (16,558 bytes): your file D84SE1 (1).8xp is used as D84SE1.8xp',
        'D84SE2.8xp: chosen (16,559 bytes): your file d84se2.8xp.txt is used as D84SE2.8xp']),
    'the list says which file is taken as which dump');
    await act(t.session, ['build']);
    await expect_image(t, 'z', image);
  }],

  ['after a reload, the list says what the file box holds', async (t) => {
    const { paths } = dumps_and_image('z');
    await t.session.choose('#dumps', paths);
    await state_when(t.session, ({ chosen }) => chosen.length === 2);
    await t.session.reload();
    // A browser that restores the file box (Firefox) has the page take its
    // files; one that does not leaves both empty.
    const seen = () => t.session.evaluate(() => [document.getElementById('dumps').files.length,
      document.querySelectorAll('#chosen li.found').length,
      !document.getElementById('build').disabled]);
    const [box, listed] = await when(seen, ([held, found, usable]) => usable && held === found);
    check(box === listed, `${t.label}: the box holds ${box} files, the list shows ${listed} chosen`);
  }, { on: ['disk', 'server'] }],

  ['every file given is named; files plainly no dump fold into one line', async (t) => {
    const z = dumps_and_image('z');
    const other = (name) => ({ name, bytes: randomBytes(100) });
    const notes = Array.from({ length: 30 }, (_, i) => other(`photo ${i}.jpg`));
    const { paths } = write_files([...z.files, other('D84BE1.8xp'), other('dumps.zip'),
      other('TI84Plus_OS.8xu'), other('PROG.8ek'), ...notes]);
    // Safari on iPadOS and iOS greys out, in its file window, every file
    // whose extension has no registered type when accept lists extensions
    // alone, as .8xp would: every file must be choosable.
    const accept = await t.session.evaluate(() => document.getElementById('dumps').accept);
    check(accept === '' || accept.split(',').every((type) => type.includes('/')),
      `${t.label}: the file input lets every file be chosen`, `accept="${accept}"`);
    await act(t.session, ['z']);
    await t.session.choose('#dumps', paths);
    const state = await expect_state(t, ({ chosen }) => {
      const texts = chosen.map((item) => item.text);
      return texts.length === 7 && texts[2].startsWith('D84BE1.8xp: not used') &&
        texts[3].startsWith('dumps.zip: a zip file') &&
        texts[4].startsWith('TI84Plus_OS.8xu: an operating system upgrade file') &&
        texts[5].startsWith('PROG.8ek: a file of a TI-84 Plus CE') &&
        texts[6] === '30 other files, not dumps' && chosen[6].sub.length === 0;
    }, 'a line for each file, and one for the 30 that are plainly no dumps, drawn as their ' +
      'count until opened');
    check(state.said === 'D84SE1.8xp: chosen (16,558 bytes); D84SE2.8xp: chosen (16,559 bytes); ' +
      'D84BE1.8xp: not used: it is a dump of the TI-84 Plus, not of the TI-84 Plus Silver ' +
      'Edition; dumps.zip: a zip file. Open it, extract (unzip) the dump files in it, and choose ' +
      'those; TI84Plus_OS.8xu: an operating system upgrade file, not a dump. Send it to the ' +
      'emulator once you have opened the image in it; PROG.8ek: a file of a TI-84 Plus CE or ' +
      'TI-83 Premium CE, which this page does not support: those calculators need other images ' +
      'and other emulators; 30 other files, not used', `${t.label}: a screen reader hears what ` +
      'the list explains of each file, and the count of those plainly no dumps', state.said);
    const opened = await t.session.evaluate(() => {
      document.querySelector('#chosen details summary').click();
      const items = document.querySelectorAll('#chosen details li');
      const last = items[items.length - 1];
      return [items.length, last.getBoundingClientRect().height > 0 ? last.textContent : ''];
    });
    check(JSON.stringify(opened) === JSON.stringify([30, 'photo 29.jpg: not used: it is not a ' +
      'dump of the TI-84 Plus Silver Edition']), `${t.label}: a click opens the folded line, ` +
      'each of its files', JSON.stringify(opened));
  }],

  ['files that could be one dump: none is used, each with its date', async (t) => {
    const z = dumps_and_image('z');
    // Two dumps of the page, made at two times (copies of the same bytes
    // would be one dump).
    const { paths } = write_files([{ name: 'D84SE1 (1).8xp',
      bytes: calculator_file(z.files[0].bytes.length) }, ...z.files]);
    const january = new Date(Date.UTC(2026, 0, 12, 14, 3));
    utimesSync(paths[1], january, january);
    await t.session.choose('#dumps', paths);
    await expect_state(t, ({ model, chosen }) => model === 'z' && chosen[0].kind === 'missing' &&
      chosen[0].text.startsWith('D84SE1.8xp: 2 of your files could be it') &&
      chosen[0].sub.length === 2 && chosen[0].sub[1].startsWith('D84SE1.8xp, modified Jan 12, 2026'),
    'the list names both, with dates');
    await act(t.session, ['build']);
    const state = await expect_failure(t, '*** Could not open D84SE1.8xp for reading.', 'and the build');
    check(state.hint === 'You chose 2 files that could be D84SE1.8xp, so none of them was used: ' +
      'choose your dump files again, with only one of them.', `${t.label}: and the outcome gives ` +
      'that reason', state.hint);
  }],

  ['a dropped folder of 1,500 files and two dumps is listed, and the time it takes said',
    async (t) => {
      const z = dumps_and_image('z');
      file_count += 1;
      const folder = join(scratch, `big-folder-${file_count}`);
      mkdirSync(folder);
      z.files.forEach(({ name, bytes }) => writeFileSync(join(folder, name), bytes));
      for (let i = 0; i < 1500; i += 1) {
        writeFileSync(join(folder, `photo ${i}.jpg`), 'a photo');
      }
      const started = Date.now();
      await t.session.drop_paths('#drop', [folder]);
      const state = await state_when(t.session, ({ chosen }) => chosen.length === 3 &&
        chosen[2].text === '1,500 other files, not dumps');
      folder_times.push(Date.now() - started);
      check(state.chosen[0].kind === 'found' && state.chosen[1].kind === 'found',
        `${t.label}: both dumps and the 1,500 other files are listed`, JSON.stringify(state.chosen));
    }, { cannot: (session) => (session.drop_paths === null
      ? 'this engine\'s driver cannot drop a folder from disk' : null) }],

  ['a dropped folder named as the zip it was unpacked from, beside a photo, is read as a ' +
    'folder',
    async (t) => {
      const z = dumps_and_image('z');
      file_count += 1;
      const folder = join(scratch, `unpacked-${file_count}`, 'dumps.zip');
      mkdirSync(folder, { recursive: true });
      z.files.forEach(({ name, bytes }) => writeFileSync(join(folder, name), bytes));
      const photo = join(scratch, `unpacked-${file_count}`, 'photo.jpg');
      writeFileSync(photo, 'a photo');
      await t.session.drop_paths('#drop', [folder, photo]);
      const state = await state_when(t.session, ({ chosen }) => chosen.length === 3);
      check(state.chosen[0].kind === 'found' && state.chosen[1].kind === 'found',
        `${t.label}: both dumps in the folder are listed as chosen`, JSON.stringify(state.chosen));
    }, { cannot: (session) => (session.drop_paths === null
      ? 'this engine\'s driver cannot drop a folder from disk' : null) }],

  ['a big folder is listed, chosen or dropped: 1,502 and 10,002 files, the others drawn as ' +
    'their count', async (t) => {
    const z = dumps_and_image('z');
    const dumps = z.files.map(({ name, bytes }) => ({ name, bytes: bytes.toString('base64') }));
    const seen = [];
    // (WebKit's page hangs while it makes ten thousand files of its own:
    // there, 1,502 files. How long each takes is bench/big_folder.mjs's.)
    for (const count of engine.name === 'webkit' ? [1502] : [1502, 10002]) {
      for (const way of ['chosen', 'dropped']) {
        const [, , , folded] = JSON.parse(await t.session.evaluate(list_in_page, dumps, count,
          way, 1));
        seen.push([count, way, folded]);
      }
    }
    const wrong = seen.filter(([count, , said]) =>
      said !== `${(count - 2).toLocaleString('en-US')} other files, not dumps`);
    check(wrong.length === 0, `${t.label}: both dumps listed as chosen, and the others drawn as ` +
      'their count [files, how given, the folded line]', JSON.stringify(seen));
  }],

  ['a big folder chosen from disk: the dumps listed at once, the others counted while ' +
    'they are checked, and the image asked for meanwhile made once they are', async (t) => {
    const z = dumps_and_image('z');
    file_count += 1;
    const folder = join(scratch, `checked-${file_count}`);
    mkdirSync(folder);
    const paths = z.files.map(({ name, bytes }) => {
      const path = join(folder, name);
      writeFileSync(path, bytes);
      return path;
    });
    // Notes of a calculator file's size, each of which the page reads.
    // (WebKit's driver takes the paths as typed keys: fewer there.)
    const notes = engine.name === 'webkit' ? 300 : 1500;
    paths.push(...write_notes(folder, 0, notes, 500));
    await watch_object_urls(t.session);
    // "Make the image" pressed as soon as both dumps are listed.
    await t.session.evaluate(() => {
      const list = document.getElementById('chosen');
      const watch = new MutationObserver(() => {
        if (list.querySelectorAll(':scope > li.found').length === 2) {
          watch.disconnect();
          window.pressed_when = { busy: list.hasAttribute('aria-busy'),
            lines: Array.from(list.children, (line) => line.textContent) };
          document.getElementById('build').click();
        }
      });
      watch.observe(list, { childList: true, subtree: true, attributes: true });
    });
    await t.session.choose('#dumps', paths);
    await expect_image(t, 'z', z.image);
    const pressed = await t.session.evaluate(() => window.pressed_when ?? null);
    const counted = `Checking ${notes.toLocaleString('en-US')} files\u2026`;
    check(pressed?.busy === true && pressed.lines.at(-1) === counted,
      `${t.label}: both dumps listed while the others were checked, they counted ` +
      `("${counted}")`, JSON.stringify(pressed));
    const state = await page_state(t.session);
    check(JSON.stringify(state.chosen.map(({ text }) => text).slice(2)) ===
      JSON.stringify([`${notes.toLocaleString('en-US')} other files, not dumps`]),
    `${t.label}: and then listed as read`, JSON.stringify(state.chosen.slice(2)));
  }],

  ['a dropped folder\'s files are taken, and a model chosen meanwhile keeps the drop', async (t) => {
    const z = dumps_and_image('z');
    const folder = join(scratch, `folder-${file_count}`);
    mkdirSync(join(folder, 'inner'), { recursive: true });
    writeFileSync(join(folder, z.files[0].name), z.files[0].bytes);
    writeFileSync(join(folder, 'inner', z.files[1].name), z.files[1].bytes);
    for (let i = 0; i < 200; i += 1) {
      writeFileSync(join(folder, `note ${i}.txt`), 'the dumps of my calculator');
    }
    await t.session.evaluate(() => {
      window.lines_seen = [];
      new MutationObserver(() => window.lines_seen.push(document.getElementById('chosen')
        .textContent)).observe(document.getElementById('chosen'), { childList: true, subtree: true });
      // The TI-84 Plus chosen by hand right after the drop, while the
      // folder is read.
      document.addEventListener('drop', () =>
        document.querySelector('input[name="model"][value="4"]').click(), { once: true });
    });
    await t.session.drop_paths('#drop', [folder]);
    const state = await state_when(t.session, ({ chosen }) => chosen.length >= 4);
    const seen = await t.session.evaluate(() => window.lines_seen);
    check(seen.some((text) => text.startsWith(`Reading the folder folder-${file_count}\u2026`)),
      `${t.label}: while the folder is read, the list says so`, JSON.stringify(seen.slice(0, 3)));
    const texts = state.chosen.map((item) => item.text);
    check(state.model === 'z' && JSON.stringify(texts) === JSON.stringify([
      'Your files are dumps of the TI-84 Plus Silver Edition, so the TI-84 Plus Silver Edition ' +
        'is chosen now in place of the TI-84 Plus.',
      'D84SE1.8xp: chosen (16,558 bytes)', 'D84SE2.8xp: chosen (16,559 bytes)',
      '200 other files, not dumps']),
    `${t.label}: the folder's files, its inner folder's too, are listed, and the model the page ` +
      'changed is named', JSON.stringify(texts));
    await act(t.session, ['build']);
    await expect_image(t, 'z', z.image);
  }, { cannot: (session) => (session.drop_paths === null
    ? 'this engine\'s driver cannot drop a folder from disk' : null) }],

  ['a dropped folder\'s folders within are named with /, as the page writes paths',
    async (t) => {
      const z = dumps_and_image('z');
      nested_drops += 1;
      const folder = join(scratch, `nested-${nested_drops}`);
      mkdirSync(join(folder, 'inner', 'deeper'), { recursive: true });
      writeFileSync(join(folder, z.files[0].name), z.files[0].bytes);
      writeFileSync(join(folder, 'inner', 'deeper', z.files[0].name),
        calculator_file(z.files[0].bytes.length));
      writeFileSync(join(folder, z.files[1].name), z.files[1].bytes);
      await t.session.drop_paths('#drop', [folder]);
      const state = await state_when(t.session, ({ chosen }) =>
        chosen.some(({ sub }) => sub.length === 2));
      const folders = (state.chosen.find(({ sub }) => sub.length === 2)?.sub ?? [])
        .map((line) => / in the folder (.*)$/.exec(line)?.[1] ?? line).sort();
      check(JSON.stringify(folders) === JSON.stringify([`nested-${nested_drops}`,
        `nested-${nested_drops}/inner/deeper`]), `${t.label}: the two files that could be ` +
        'D84SE1.8xp, each in its folder, written with /', JSON.stringify(state.chosen));
    }, { cannot: (session) => (session.drop_paths === null
      ? 'this engine\'s driver cannot drop a folder from disk' : null) }],

  ['the list\'s summary for screen readers is read out, never shown', async (t) => {
    const { paths } = dumps_and_image('z');
    await t.session.choose('#dumps', paths);
    await state_when(t.session, ({ said }) => said !== '');
    const box = await t.session.evaluate(() => {
      const { width, height } = document.getElementById('files-said').getBoundingClientRect();
      return [width, height];
    });
    check(box[0] * box[1] <= 1, `${t.label}: the summary takes no room on screen`,
      JSON.stringify(box));
  }],

  ['every file is read once for what it holds, but one plainly something else, and only the ' +
    'model\'s dumps again', async (t) => {
    const z = dumps_and_image('z');
    const other = [{ name: 'D83BE2.8xp', bytes: randomBytes(16458) },
      { name: 'notes.txt', bytes: randomBytes(1000) }, { name: 'dumps.zip', bytes: randomBytes(900) }];
    const { paths } = write_files([...z.files, ...other]);
    await watch_reads(t.session);
    await t.session.choose('#dumps', paths);
    await state_when(t.session, ({ chosen }) => chosen.length === 5);
    await act(t.session, ['z', 'build']);
    const read = await t.session.evaluate(() => window.files_read);
    // A slice of a file is a Blob with no name of its own.
    const names = [...new Set(read.filter((name) => typeof name === 'string'))].sort();
    check(JSON.stringify(names) === '["D83BE2.8xp","D84SE1.8xp","D84SE2.8xp","notes.txt"]',
      `${t.label}: every file but the zip is read, for the variable it holds`,
      JSON.stringify(read));
    const again = ['D83BE2.8xp', 'notes.txt'].map((file) =>
      read.filter((name) => name === file).length);
    check(JSON.stringify(again) === '[1,1]', `${t.label}: the files that are no dump of -z are ` +
      'read once, and not again for its build', JSON.stringify(read));
    await expect_image(t, 'z', z.image);
  }],

  // The page's advice, followed as written: each row the situation (what
  // the student gives), what the page then says (the words' key, and the
  // line of the list or the outcome that says it), what the student does,
  // and the image that must come of it, of the files as they are now.
  ...[
    ['an empty dump', 'dump_empty', (state) => state.chosen[0].text.endsWith('but it is empty. ' +
      'Dump this page from your calculator again.'), give_bad_dump(0, Buffer.alloc(0)),
    dump_and_choose_again],
    ['a dump too short', 'dump_short', (state) => state.chosen[1].text.includes('it is too short'),
      give_bad_dump(1, calculator_file(16457)), dump_and_choose_again],
    ['a damaged dump', 'dump_damaged', (state) => state.chosen[0].text.includes('it is damaged'),
      give_bad_dump(0, damaged(calculator_file(16460))), dump_and_choose_again],
    ['no calculator file', 'dump_not_program', (state) => state.chosen[1].text.includes('not a ' +
      'calculator file') && state.chosen[1].text.endsWith('Dump this memory page and send it to ' +
      'the computer again.'), give_bad_dump(1, Buffer.alloc(16460, '<html>')),
    dump_and_choose_again],
    ['a dump changed on disk since it was chosen', 'unreadable', (state) =>
      /^D84SE2\.8xp can no longer be read.*Choose it again\.$/.test(state.hint) &&
      state.chosen[1].kind === 'short' && state.chosen[1].text.includes('can no longer be read'),
    async (t, z) => {
      await t.session.choose('#dumps', z.paths);
      await state_when(t.session, ({ chosen }) => chosen.every(({ kind }) => kind === 'found'));
      writeFileSync(z.paths[1], calculator_file(20000));
      const later = Date.now() / 1000 + 60;
      utimesSync(z.paths[1], later, later);
      await act(t.session, ['build']);
    }, dump_and_choose_again],
    // The student takes the second download, a dump made again, and keeps
    // the other dump: the image holds the page taken.
    ['two downloads of a dump that differ', 'dump_several', (state) => state.chosen[0].text
      .startsWith('D84SE1.8xp: 2 of your files could be it'), async (t, z) => {
      const copy = join(dirname(z.paths[0]), 'D84SE1 (1).8xp');
      z.again = randomBytes(page_bytes);
      writeFileSync(copy, calculator_file(page_offset + page_bytes + 2, z.again, 'D84SE1'));
      await t.session.choose('#dumps', [...z.paths, copy]);
    }, async (t, z) => {
      await t.session.choose('#dumps', [join(dirname(z.paths[0]), 'D84SE1 (1).8xp'),
        z.paths[1]]);
      const image = Buffer.from(z.image);
      z.again.copy(image, models.z.pages[0][1]);
      return image;
    }],
    ['a zip', 'zip', (state) => state.chosen[2].text.startsWith('dumps.zip: a zip file. Open it, ' +
      'extract (unzip) the dump files in it, and choose those.'), async (t, z) => {
      const zip = join(dirname(z.paths[0]), 'dumps.zip');
      writeFileSync(zip, randomBytes(1000));
      await act(t.session, ['z']);
      await t.session.choose('#dumps', [zip]);
    }, async (t, z) => {
      await t.session.choose('#dumps', z.paths);
      return z.image;
    }],
    // (The zip's own line says what to do: no word of how dumps are made.)
    ['a zip alone, and no calculator chosen', 'no_dumps', (state) => state.hint === 'None ' +
      'of your files is a dump of any of these calculators: the list says what each one is.' &&
      state.model === null && state.chosen[0].text.startsWith('dumps.zip: a zip file.'),
    async (t, z) => {
      const zip = join(dirname(z.paths[0]), 'dumps.zip');
      writeFileSync(zip, randomBytes(1000));
      await t.session.choose('#dumps', [zip]);
      await state_when(t.session, ({ chosen }) => chosen.length === 1);
      await act(t.session, ['build']);
      const focus = await when(() => t.session.evaluate(() => document.activeElement.id),
        (id) => id === 'chosen');
      check(focus === 'chosen', `${t.label}: the list has the focus`, focus);
    }, async (t, z) => {
      await t.session.choose('#dumps', z.paths);
      return z.image;
    }],
    ['one dump, then the other', 'replaced', (state) => state.chosen[2]?.text.startsWith('Each ' +
      'choice replaces the files chosen before: choose D84SE1.8xp and D84SE2.8xp together.'),
    async (t, z) => {
      await t.session.choose('#dumps', [z.paths[0]]);
      await state_when(t.session, ({ chosen }) => chosen.length === 2);
      await t.session.choose('#dumps', [z.paths[1]]);
    }, async (t, z) => {
      await t.session.choose('#dumps', z.paths);
      return z.image;
    }],
    ['no calculator chosen, with dumps of two', 'choose_model_of', (state) => state.model_hint ===
      'Your files are dumps of more than one calculator (TI-84 Plus and TI-84 Plus Silver ' +
      'Edition); the list says which file is whose. Choose your calculator first.',
    async (t, z) => {
      // The TI-84 Plus's two dumps beside them, so that what the files
      // hold makes neither calculator alone.
      const others = ['D84BE1', 'D84BE2'].map((variable) => {
        const path = join(dirname(z.paths[0]), `${variable}.8xp`);
        writeFileSync(path, calculator_file(16460, undefined, variable));
        return path;
      });
      await t.session.choose('#dumps', [...z.paths, ...others]);
      await state_when(t.session, ({ chosen }) => chosen.length === 4);
      await act(t.session, ['build']);
    }, async (t) => {
      await act(t.session, ['z']);
      return null;
    }],
    ['a calculator chosen that the files are not for', 'files_for_other', (state) => state.hint ===
      'Your files are dumps of the TI-84 Plus Silver Edition, not of the TI-83 Plus Silver ' +
      'Edition: choose the TI-84 Plus Silver Edition as your calculator, above, and make the ' +
      'image again.', async (t, z) => {
      await t.session.choose('#dumps', z.paths);
      await state_when(t.session, ({ model }) => model === 'z');
      await act(t.session, ['s', 'build']);
    }, async (t) => {
      await act(t.session, ['z']);
      return null;
    }],
  ].map(([situation, key, says, give, does]) => [`advice followed: ${situation}, ${key}`,
    async (t) => {
      const z = dumps_and_image('z');
      await give(t, z);
      await expect_state(t, says, `the page says ${key}`);
      const image = await does(t, z);
      await state_when(t.session, ({ chosen, model }) => model === 'z' &&
        chosen.filter(({ kind }) => kind === 'found').length === 2);
      await act(t.session, ['build']);
      await expect_image(t, 'z', image ?? z.image);
      await expect_state(t, ({ verdict }) => verdict === 'Done: the image is ready.',
        'with no warning');
    }]),

  ['starting again after a success empties the file box, the list and the outcome', async (t) => {
    const z = dumps_and_image('z');
    await t.session.choose('#dumps', z.paths);
    await state_when(t.session, ({ chosen }) => chosen.every(({ kind }) => kind === 'found'));
    await act(t.session, ['build']);
    await expect_state(t, ({ offered }) => offered, 'the image is offered');
    await t.session.evaluate(() => document.getElementById('again').click());
    const emptied = await when(() => t.session.evaluate(() => ({
      box: document.getElementById('dumps').files.length,
      again_shown: !document.getElementById('again').hidden,
      focus: document.activeElement.id,
    })), ({ box }) => box === 0);
    const state = await page_state(t.session);
    check(emptied.box === 0 && !emptied.again_shown && emptied.focus === 'dumps' &&
      !state.offered && state.verdict === '' && state.live_urls.length === 0 &&
      state.chosen.every(({ kind }) => kind === 'needed'), `${t.label}: the box, the list and ` +
      'the outcome are empty, the focus on the file box', JSON.stringify({ emptied, state }));
    const image = dump_again('z', z.paths);
    await choose_again(t.session, z.paths);
    await state_when(t.session, ({ chosen }) => chosen.every(({ kind }) => kind === 'found'));
    await act(t.session, ['build']);
    await expect_image(t, 'z', image);
  }],

  ['a file changed on disk since it was chosen is to be chosen again', async (t) => {
    const { paths } = dumps_and_image('z');
    await t.session.choose('#dumps', paths);
    // The dumps are checked before they change.
    await state_when(t.session, ({ chosen }) => chosen.length === 2 &&
      chosen.every(({ kind }) => kind === 'found'));
    // A new transfer from the calculator, a minute later.
    writeFileSync(paths[1], calculator_file(20000));
    const later = Date.now() / 1000 + 60;
    utimesSync(paths[1], later, later);
    await act(t.session, ['build']);
    await expect_state(t, (state) => state.result === '' && !state.offered &&
      state.verdict.startsWith('Failed') &&
      /^D84SE2\.8xp can no longer be read.*Choose it again\.$/.test(state.hint),
    'the page names the file and says to choose it again');
  }],

  ...['#drop', 'h1'].map((target) => [`files dropped on ${target} are taken`, async (t) => {
    const { files, image } = dumps_and_image('4');
    const taken = await drop(t.session, target, files);
    check(taken.over_taken && taken.drop_taken,
      `${t.label}: the page, not the browser, takes the drag and the drop`, JSON.stringify(taken));
    await expect_state(t, (state) => state.model === '4', 'dropping the TI-84 Plus dumps ' +
      'selects -4');
    await act(t.session, ['build']);
    await expect_image(t, '4', image);
  }]),

  ['on a 390-pixel phone, the file box\'s count is on one line in every language, for no file ' +
    'and one to three', async (t) => {
    await t.session.resize(390, 844);
    const broken = await t.session.evaluate(async (codes) => {
      const box = document.getElementById('dumps');
      const says = document.getElementById('box-says');
      const menu = document.getElementById('language');
      // The lines the count is drawn on, by the tops of its text's boxes.
      const lines = () => {
        const range = document.createRange();
        range.selectNodeContents(says);
        return new Set(Array.from(range.getClientRects(), ({ top }) => Math.round(top))).size;
      };
      const seen = [];
      for (const code of codes) {
        menu.value = code;
        menu.dispatchEvent(new Event('change', { bubbles: true }));
        for (const count of [0, 1, 2, 3]) {
          const data = new DataTransfer();
          for (let i = 0; i < count; i += 1) {
            data.items.add(new File(['a note'], `note ${i}.txt`));
          }
          box.files = data.files;
          box.dispatchEvent(new Event('change', { bubbles: true }));
          seen.push([code, count, says.textContent, lines()]);
        }
      }
      // (The language chosen is kept for the page's next visits.)
      menu.value = 'en';
      menu.dispatchEvent(new Event('change', { bubbles: true }));
      return JSON.stringify(seen.filter(([, , , drawn]) => drawn !== 1));
    }, Object.keys(languages_said));
    check(broken === '[]', `${t.label}: [language, files, the count, its lines] on more than ` +
      'one line', broken);
  }],

  ['on a phone with large text, the outcome is in view, and read out once', async (t) => {
    const { paths } = dumps_and_image('z');
    await t.session.resize(390, 844);
    // The browser's text at 200%: the page sizes everything in rem.
    await t.session.evaluate(() => {
      document.documentElement.style.fontSize = '200%';
    });
    await t.session.choose('#dumps', paths);
    await state_when(t.session, ({ model }) => model === 'z');
    await t.session.evaluate(() => window.scrollTo(0, 0));
    await act(t.session, ['build']);
    const seen = () => t.session.evaluate(() => {
      const visible = (id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        // A scroll can leave a fraction of a pixel above the top.
        return box.height === 0 || (box.top > -1 && box.bottom <= window.innerHeight);
      };
      const live = '[role="status"], [role="alert"], [aria-live]';
      return {
        in_view: ['verdict', 'result', 'download'].every(visible),
        boxes: ['verdict', 'result', 'download'].map((id) => {
          const box = document.getElementById(id).getBoundingClientRect();
          return [Math.round(box.top), Math.round(box.bottom)];
        }),
        height: window.innerHeight,
        focus: document.activeElement.id,
        // Where the focus is inside the outcome's live region, or holds it,
        // the outcome is read out twice.
        focus_in_live: document.activeElement.closest(live) !== null ||
          (document.activeElement !== document.body &&
            document.activeElement.querySelector('#verdict') !== null),
        announced: ['verdict', 'result', 'hint'].every((id) =>
          document.getElementById(id).closest('[role="status"]') !== null),
        width: document.documentElement.scrollWidth,
        inner: window.innerWidth,
      };
    });
    let state = await when(seen, ({ in_view, focus }) => in_view && focus === 'download');
    check(state.in_view && state.focus === 'download',
      `${t.label}: after a success "Done", the line and the download are on screen together, ` +
        'the download with the focus', JSON.stringify(state));
    check(state.announced, `${t.label}: the outcome's lines are in a live region, read out`,
      JSON.stringify(state));
    check(state.width <= state.inner, `${t.label}: no sideways scrolling`, JSON.stringify(state));
    await t.session.evaluate(() => window.scrollTo(0, 0));
    await act(t.session, ['p', 'build']);
    state = await when(seen, ({ in_view, focus_in_live }) => in_view && !focus_in_live);
    check(state.in_view && !state.focus_in_live,
      `${t.label}: after a failure the outcome is on screen, read out once`, JSON.stringify(state));
  }],

  ['in each language, a success and a failure, and the menu says a shown outcome again', async (t) => {
    const choose_language = (code) => t.session.evaluate((wanted) => {
      const menu = document.getElementById('language');
      menu.value = wanted;
      menu.dispatchEvent(new Event('change', { bubbles: true }));
      return document.documentElement.lang;
    }, code);
    const { paths, image } = dumps_and_image('z');
    try {
      const names = await t.session.evaluate(() => Array.from(
        document.querySelectorAll('#language option'), (option) => `${option.value} ${option.text}`));
      check(JSON.stringify(names) === JSON.stringify(Object.entries(languages_said)
        .map(([code, { name }]) => `${code} ${name}`)), `${t.label}: the menu names each ` +
        'language in itself', JSON.stringify(names));
      for (const [code, { done, download: offer, failed, needs }] of Object.entries(languages_said)) {
        const lang = await choose_language(code);
        await t.session.choose('#dumps', paths);
        await state_when(t.session, ({ chosen }) => chosen.length === 2);
        await act(t.session, ['build']);
        await expect_state(t, (state) => lang === code && state.result === success_line('xz.rom') &&
          state.verdict === done && state.download_text === offer,
        `${code}: <html lang> set, the program's line as it said it, the page's words in the ` +
          'language');
        const violations = await axe_violations(t.session);
        check(violations.length === 0, `${t.label}: ${code}: no WCAG 2.1 A or AA violation`,
          violations.join(' | '));
        await t.session.choose('#dumps', [paths[0]]);
        await state_when(t.session, ({ chosen }) => chosen.length === 3);
        await act(t.session, ['build']);
        await expect_state(t, (state) =>
          state.result === '*** Could not open D84SE2.8xp for reading.' &&
          state.verdict === failed && state.hint === needs,
        `${code}: a failure, its line exact and the words in the language`);
      }
      // A shown outcome, said again in another language, with no new build.
      await choose_language('en');
      await t.session.choose('#dumps', paths);
      await state_when(t.session, ({ chosen }) => chosen.length === 2);
      await act(t.session, ['build']);
      await expect_image(t, 'z', image);
      const before = await page_state(t.session);
      await choose_language('fr');
      const after = await page_state(t.session);
      check(after.verdict === languages_said.fr.done &&
        after.download_text === languages_said.fr.download &&
        after.result === before.result && after.href === before.href &&
        after.steps[0].startsWith('Ton navigateur enregistre xz.rom') &&
        after.steps[1].startsWith('Dans ton émulateur, ouvre le fichier téléchargé') &&
        after.chosen[0].text.startsWith('D84SE1.8xp\u00a0: choisi (16\u202f558\u00a0octets)'),
      `${t.label}: the menu says the outcome, the steps and the list again in French`,
      JSON.stringify(after));
      if (!t.index_url.startsWith('file:')) {
        await t.session.open(t.index_url);
        check(await t.session.evaluate(() => document.documentElement.lang) === 'fr',
          `${t.label}: the choice is kept for the next visit`);
      }
    } finally {
      await choose_language('en');
    }
  }, { on: ['disk', 'server'] }],

  ['on a 360-pixel phone, the file box comes first and the calculators next, in every language, ' +
    'at 100% and 200% text, served as from disk', async (t) => {
    if (!await t.session.resize(360, 640).then(() => t.session.evaluate(() =>
      innerWidth === 360))) {
      t.skip('this engine\'s window cannot be 360 pixels wide');
      return;
    }
    // Served, the page says it is kept: the case measures once it has.
    if (t.kind === 'server') {
      await when(() => t.session.evaluate(() => !document.getElementById('offline').hidden),
        (shown) => shown);
    }
    // Where the file box and the first calculator start, in windows, for
    // each language and size of text.
    const starts = await t.session.evaluate((codes) => {
      const start = (element) => Math.round(((element.getBoundingClientRect().top + scrollY) /
        innerHeight) * 100) / 100;
      const menu = document.getElementById('language');
      const seen = [];
      for (const code of codes) {
        for (const size of ['100%', '200%']) {
          menu.value = code;
          menu.dispatchEvent(new Event('change', { bubbles: true }));
          document.documentElement.style.fontSize = size;
          seen.push([code, size, start(document.getElementById('drop')),
            start(document.querySelector('label.model'))]);
        }
      }
      document.documentElement.style.fontSize = '';
      // (The language chosen is kept for the page's next visits.)
      menu.value = 'en';
      menu.dispatchEvent(new Event('change', { bubbles: true }));
      return seen;
    }, Object.keys(languages_said));
    const far = starts.filter(([, size, box, calculator]) => (size === '100%'
      ? box > 0.5 || calculator > 1.5 : box > 1.5 || calculator > 3.5));
    check(starts.length === 2 * Object.keys(languages_said).length && far.length === 0,
      `${t.label}: [language, text, file box, first calculator], in windows: the file box ` +
      'within half a window at 100% and 1.5 windows at 200%, the first calculator within 1.5 ' +
      'and 3.5', JSON.stringify(starts));
  }, { on: ['disk', 'server'] }],

  ['on a 360-pixel phone with large text, once both dumps have named the calculator, the ' +
    'button follows the list within 3.5 windows, in every language, served as from disk',
  async (t) => {
    await t.session.resize(360, 640);
    await t.session.emulate_touch();
    try {
      await t.session.choose('#dumps', dumps_and_image('z').paths);
      await when(() => t.session.evaluate(() =>
        document.querySelector('input[name="model"]:checked')?.value ?? null),
      (option) => option === 'z');
      const buttons = await t.session.evaluate((codes) => {
        const menu = document.getElementById('language');
        const seen = codes.map((code) => {
          menu.value = code;
          menu.dispatchEvent(new Event('change', { bubbles: true }));
          document.documentElement.style.fontSize = '200%';
          const button = document.getElementById('build').getBoundingClientRect();
          return [code, Math.round(((button.top + scrollY) / innerHeight) * 100) / 100];
        });
        document.documentElement.style.fontSize = '';
        // (The language chosen is kept for the page's next visits.)
        menu.value = 'en';
        menu.dispatchEvent(new Event('change', { bubbles: true }));
        return seen;
      }, Object.keys(languages_said));
      check(buttons.length === Object.keys(languages_said).length &&
        buttons.every(([, at]) => at <= 3.5), `${t.label}: [language, the button's start in ` +
        'windows]: each within 3.5', JSON.stringify(buttons));
    } finally {
      await t.session.emulate_touch(false);
    }
  }, { on: ['disk', 'server'], cannot: (session) => (session.emulate_touch === undefined
    ? 'this engine\'s driver cannot make a touch screen, as a phone\'s is' : null) }],

  ['in German, on a 320-pixel phone with large text, nothing is wider than the screen', async (t) => {
    if (!await t.session.resize(320, 700).then(() => t.session.evaluate(() => innerWidth === 320))) {
      t.skip('this engine\'s window cannot be 320 pixels wide');
      return;
    }
    const { paths } = dumps_and_image('z', ['D84SE1 (1).8xp', 'D84SE2.8xp']);
    const widths = () => t.session.evaluate(() => {
      const inside = (id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return box.width === 0 || (box.left >= 0 && box.right <= innerWidth);
      };
      return { width: document.documentElement.scrollWidth, inner: innerWidth,
        controls: ['build', 'download', 'language', 'dumps'].every(inside) };
    });
    try {
      await t.session.evaluate(() => {
        const menu = document.getElementById('language');
        menu.value = 'de';
        menu.dispatchEvent(new Event('change', { bubbles: true }));
        document.documentElement.style.fontSize = '200%';
      });
      await t.session.choose('#dumps', paths);
      await state_when(t.session, ({ chosen }) => chosen.length === 2);
      const listed = await widths();
      await act(t.session, ['build']);
      const built = await widths();
      check([listed, built].every(({ width, inner, controls }) => width <= inner && controls),
        t.label, JSON.stringify([listed, built]));
    } finally {
      await t.session.evaluate(() => {
        const menu = document.getElementById('language');
        menu.value = 'en';
        menu.dispatchEvent(new Event('change', { bubbles: true }));
      });
    }
  }],

  ['in every language, on a 360-pixel phone with large text, no word breaks inside where the ' +
    'browser cannot hyphenate', async (t) => {
    if (!await t.session.resize(360, 800).then(() => t.session.evaluate(() => innerWidth === 360))) {
      t.skip('this engine\'s window cannot be 360 pixels wide');
      return;
    }
    const { paths } = dumps_and_image('z', ['D84SE1 (1).8xp', 'D84SE2.8xp']);
    await t.session.evaluate(() => {
      document.documentElement.style.fontSize = '200%';
    });
    await t.session.choose('#dumps', paths);
    await state_when(t.session, ({ chosen }) => chosen.length === 2);
    await act(t.session, ['build']);
    await expect_state(t, ({ offered }) => offered, 'the image is offered');
    for (const code of Object.keys(languages_said)) {
      // In the page: the language chosen, whether the browser hyphenates
      // it (its longest word in a box one letter wide), and each word on
      // the page broken across lines elsewhere than after a hyphen, a soft
      // hyphen or a slash, where it does not.
      const seen = await t.session.evaluate((wanted) => {
        const menu = document.getElementById('language');
        menu.value = wanted;
        menu.dispatchEvent(new Event('change', { bubbles: true }));
        const main = document.querySelector('main');
        const longest = (main.innerText.match(/\p{L}+/gu) ?? [''])
          .reduce((a, b) => (b.length > a.length ? b : a));
        const probe = document.createElement('div');
        probe.lang = wanted;
        probe.textContent = longest;
        probe.style.cssText = 'width: 1ch; hyphens: auto; overflow-wrap: normal; position: absolute;';
        document.body.append(probe);
        const hyphenates = probe.getClientRects().length > 0 && probe.offsetHeight >
          parseFloat(getComputedStyle(probe).lineHeight || '0') * 1.5;
        probe.remove();
        const broken = [];
        const top_of = (node, at) => {
          const range = document.createRange();
          range.setStart(node, at);
          range.setEnd(node, at + 1);
          const rect = Array.from(range.getClientRects()).find((box) => box.width > 0);
          return rect === undefined ? null : Math.round(rect.top);
        };
        const texts = document.createTreeWalker(main, NodeFilter.SHOW_TEXT);
        for (let node = texts.nextNode(); node !== null; node = texts.nextNode()) {
          if (node.parentElement.closest('[hidden]:not(.outcome), .hidden, .notice, select') !==
            null) {
            continue;
          }
          for (const word of node.data.matchAll(/\S+/g)) {
            let last = null;
            for (let i = 0; i < word[0].length; i += 1) {
              const top = top_of(node, word.index + i);
              // A character beside a soft hyphen's break may be measured
              // on either line: the break is allowed there.
              if (top !== null && last !== null && top > last.top + 2 &&
                  !/[-\u00ad/]/.test(word[0].slice(Math.max(0, last.i - 1), i))) {
                broken.push(`${word[0].slice(0, i)}|${word[0].slice(i)}`);
                break;
              }
              last = top === null ? last : { top, i };
            }
          }
        }
        return { lang: document.documentElement.lang, hyphenates, broken };
      }, code);
      check(seen.lang === code && (seen.hyphenates || seen.broken.length === 0),
        `${t.label}: in ${code}, no word broken inside where the browser cannot hyphenate`,
        JSON.stringify(seen));
    }
    // The page keeps the language chosen for the next visit: the cases
    // after this one are in English.
    await t.session.evaluate(() => {
      const menu = document.getElementById('language');
      menu.value = 'en';
      menu.dispatchEvent(new Event('change', { bubbles: true }));
    });
  }],

  ['the page opened without its folder says what to do', async (t) => {
    // Each notice's whole words once; elsewhere only how it begins.
    const unzip = 'This page needs JavaScript and the other files of its folder. Unzip ' +
      '(extract) the whole folder first, then open index.html from it.';
    const missing = (file) => `${file} is missing from this page's folder, so no image can ` +
      'be made. Unzip (extract) the whole folder again, then open index.html from it.';
    const begins = (text) => new RegExp(`^${text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}`);
    const shown = () => notice_shown(t.session);
    const damaged_program = 'The program in pageweld-wasm.js could not be loaded: the file may ' +
      'be damaged. Unzip (extract) the whole folder again, then open index.html from it.';
    const no_wasm = 'This browser cannot run the program, as it has no WebAssembly. Open this ' +
      'page in a current Chrome, Edge, Firefox or Safari.';
    const all_but_index = web_files.filter((file) => file !== 'index.html');
    // The rows: what is left out or replaced, the notice, whether the page
    // can be used, and whether the notice waits for the scripts first (it
    // cannot without its style sheet).
    for (const [what, left_out, replaced, notice, usable, waits] of [
      ['index.html alone', all_but_index, {}, new RegExp(`${begins(unzip).source} Cette page a ` +
        'besoin de JavaScript.* Diese Seite braucht JavaScript.* Deze pagina heeft JavaScript.* ' +
        'Esta página necesita JavaScript'), false, false],
      ['without pageweld-page.js', ['pageweld-page.js'], {}, begins('This page needs JavaScript'),
        false, true],
      ['without pageweld-wasm.js', ['pageweld-wasm.js'], {}, missing('pageweld-wasm.js'), false,
        false],
      ['without pageweld-web.js', ['pageweld-web.js'], {},
        begins('pageweld-web.js is missing from this page\'s folder'), false, false],
      ['with a damaged pageweld-wasm.js', [], { 'pageweld-wasm.js': "const pageweld_wasm = 'AAAA';" },
        damaged_program, false, false],
      ['in a browser without WebAssembly', [],
        { 'pageweld-web.js': 'delete globalThis.WebAssembly; const pageweld_wasi = {};' },
        no_wasm, false, false],
    ]) {
      await t.session.open(page_copy(left_out, replaced));
      await watch_object_urls(t.session);
      const said = (text) => (typeof notice === 'string' ? text === notice : notice.test(text));
      if (waits) {
        const [at_once] = await shown();
        check(at_once === '', `${t.label}: ${what}, the page waits a few seconds for its ` +
          'scripts before it says anything', at_once);
      }
      const [shown_notice, build_usable, dumps_usable, detail] = await when(shown,
        ([text, build, dumps]) => said(text) && build === usable && dumps === usable);
      check(said(shown_notice) && build_usable === usable && dumps_usable === usable,
        `${t.label}: ${what}, the page says "${notice}"${usable ? '' : ' and cannot be used'}`,
        JSON.stringify([shown_notice, build_usable, dumps_usable]));
      if (notice === damaged_program) {
        check(/CompileError/.test(detail), `${t.label}: ${what}, the browser's words are folded ` +
          'away under the notice', detail);
      }
    }
    // The whole page: once it can be used, its notice is gone for good.
    await t.session.open(t.index_url);
    const whole = await when(() => t.session.evaluate(() => [
      !document.getElementById('build').disabled,
      getComputedStyle(document.getElementById('notice')).display === 'none']),
    ([usable, hidden]) => usable && hidden);
    check(JSON.stringify(whole) === '[true,true]', `${t.label}: the whole page shows no notice`,
      JSON.stringify(whole));
  }, { load_errors: true }],

  ['with JavaScript off, the page says so, in every language, and only that', async (t) => {
    // The folder's page and the one file, in one start of the engine.
    const off = await engine.start(download_dir, { javascript: false });
    try {
      for (const url of [t.index_url, ...(one_file_page === null ? []
        : [one_file_copy(readFileSync(one_file_page))])]) {
        await off.session.open(url);
        const text = await off.session.evaluate(() => document.body.innerText.replace(/\s+/g, ' '));
        check(text.includes('JavaScript is turned off in this browser, and this page cannot work ' +
          'without it.') && text.includes('JavaScript est désactivé') &&
          text.includes('JavaScript está desactivado') && !text.includes('Unzip') &&
          !text.includes('Your calculator') && !text.includes('Make the image') &&
          !text.includes('Turn the memory pages') && !text.includes('Download it again'),
        `${t.label}: with JavaScript off, ${url.endsWith('index.html') ? 'the page' : 'the one file'} ` +
          'says so, in every language, and only that', text);
      }
    } finally {
      await off.session.close();
    }
  }],

  ['the page as one file, cut short anywhere after its head, says to download it again, and ' +
    'cannot start', async (t) => {
    const whole = readFileSync(one_file_page, 'utf8');
    const bytes = Buffer.from(whole);
    const notice_end = Buffer.byteLength(whole.slice(0, whole.indexOf('</div>',
      whole.indexOf('<div id="notice"'))));
    // Where a download may stop: at 1 % of the file (in the notice, after
    // its English words), in the style sheets, in the program's script,
    // which is most of the file, and short of its last byte.
    const cuts = [['1 %', Math.floor(bytes.length / 100)],
      ['in the style sheets', Buffer.byteLength(whole.slice(0, whole.indexOf(':root {') + 500))],
      ['in the program', Buffer.byteLength(whole.slice(0, whole.indexOf('const pageweld_wasm') +
        50000))], ['at 99 %', Math.floor(bytes.length * 0.99)]];
    const seen = [];
    for (const [where, at] of cuts) {
      await t.session.open(one_file_copy(bytes.subarray(0, at)));
      const [said, build, dumps] = await when(() => notice_shown(t.session), ([text]) =>
        text !== '');
      const whole_notice = at > notice_end;
      if (!(whole_notice ? download_again.test(said) : said.startsWith(download_again_english)) ||
          build || dumps) {
        seen.push({ where, at, whole_notice, said, build, dumps });
      }
    }
    check(seen.length === 0, `${t.label}: cut at 1 %, in its style sheets, in its program and ` +
      'at 99 %, the page says to download it again (at 1 % in English, its first words; after ' +
      'the notice in every language), and cannot be used', JSON.stringify(seen));
  }, { on: ['file'], load_errors: true }],

  ['the page as one file refuses a script changed by one byte', async (t) => {
    const whole = readFileSync(one_file_page, 'utf8');
    const at = whole.indexOf('/* global pageweld_rules, pageweld_update, pageweld_view');
    // ("global" to "Global", in app.js's comment of its globals.)
    await t.session.open(one_file_copy(`${whole.slice(0, at + 3)}G${whole.slice(at + 4)}`));
    const [said, build, dumps] = await when(() => notice_shown(t.session), ([text]) => text !== '');
    check(download_again.test(said) && !build && !dumps, `${t.label}: app.js changed, the page ` +
      'does not run it, and says to download it again', JSON.stringify([said, build, dumps]));
  }, { on: ['file'], load_errors: true }],

  ['the page as one file compiles no WebAssembly without its policy\'s rule for it', async (t) => {
    const whole = readFileSync(one_file_page, 'utf8');
    await t.session.open(one_file_copy(whole.replace(" 'wasm-unsafe-eval'", '')));
    const [said, build, dumps, detail] = await when(() => notice_shown(t.session),
      ([text]) => text !== '');
    check(said === download_again_english && !build && !dumps && detail !== '', `${t.label}: ` +
      'the program refused, the page says to download it again, and cannot be used',
    JSON.stringify([said, build, dumps, detail]));
  }, { on: ['file'], load_errors: true, cannot: () => (engine.name === 'webkit'
    ? 'WebKitGTK compiles WebAssembly whatever the policy says' : null) }],

  ['saved as it stands after a build and opened again, it has one set of controls and works',
    async (t) => {
      const { paths, image } = dumps_and_image('z');
      await t.session.choose('#dumps', paths);
      await state_when(t.session, ({ model }) => model === 'z');
      await act(t.session, ['build']);
      await state_when(t.session, ({ offered }) => offered);
      const saved = await t.session.evaluate(() =>
        `<!DOCTYPE html>\n${document.documentElement.outerHTML}\n`);
      // The folder's page saved beside its files, which the browser saves
      // with it; the one file alone.
      await t.session.open(t.kind === 'file' ? one_file_copy(saved, 'pageweld.html')
        : page_copy([], { 'saved.html': saved }).replace(/index\.html$/, 'saved.html'));
      await watch_object_urls(t.session);
      const seen = await when(() => t.session.evaluate(() => [
        document.querySelectorAll('input[name="model"]').length,
        document.getElementById('language').options.length,
        document.querySelectorAll('#chosen li, #steps li').length,
        document.getElementById('verdict').textContent, document.getElementById('download').hidden,
        !document.getElementById('build').disabled]), (now) => now[5]);
      const once = [Object.keys(models).length, Object.keys(languages_said).length];
      check(JSON.stringify(seen) === JSON.stringify([...once, 0, '', true, true]), `${t.label}: ` +
        `opened again, ${once[0]} models, ${once[1]} languages, no list, no outcome, and the ` +
        'page ready', JSON.stringify(seen));
      await t.session.choose('#dumps', paths);
      await state_when(t.session, ({ model }) => model === 'z');
      await act(t.session, ['build']);
      await expect_image(t, 'z', image);
    }, { on: ['disk', 'file'] }],

  ['saved as a web archive after a build and opened again: only the notice of what the page ' +
    'needs, no outcome', async (t) => {
    const { paths } = dumps_and_image('z');
    await t.session.choose('#dumps', paths);
    await state_when(t.session, ({ model }) => model === 'z');
    await act(t.session, ['build']);
    await state_when(t.session, ({ offered }) => offered);
    const archive = join(scratch, `saved-${t.kind}.mhtml`);
    writeFileSync(archive, await t.session.web_archive());
    await t.session.open(pathToFileURL(archive).href);
    const seen = await t.session.evaluate(() => {
      const shown = (element) => element !== null && element.getClientRects().length > 0;
      return { outcome: shown(document.getElementById('outcome')),
        download: shown(document.getElementById('download')),
        done: document.body.innerText.includes('Done: the image is ready.'),
        notice: shown(document.getElementById('notice'))
          ? document.getElementById('notice').innerText.trim().split('\n')[0] : null };
    });
    const needs = t.kind === 'file' ? download_again_english : 'This page needs JavaScript and the ' +
      'other files of its folder. Unzip (extract) the whole folder first, then open index.html ' +
      'from it.';
    check(JSON.stringify(seen) === JSON.stringify({ outcome: false, download: false, done: false,
      notice: needs }), `${t.label}: the archive shows no outcome and no download, and says what ` +
      'the page needs', JSON.stringify(seen));
    // With its style sheet and without it (the archive moved away from the
    // page's folder), no control shows.
    const controls = await t.session.evaluate(() => {
      const shown = () => Array.from(document.querySelectorAll('input, button, select, ' +
        'summary, a[href], label')).filter((element) => element.getClientRects().length > 0)
        .map((element) => element.id || element.tagName);
      const styled = shown();
      for (const sheet of document.styleSheets) {
        sheet.disabled = true;
      }
      return { styled, unstyled: shown() };
    });
    check(JSON.stringify(controls) === JSON.stringify({ styled: [], unstyled: [] }),
      `${t.label}: the archive shows no control, with its style sheet or without`,
      JSON.stringify(controls));
    // (The archive asks for the page's style sheet where it was saved.)
    await t.session.open(t.index_url);
  }, { on: ['disk', 'file'], cannot: (session) => (session.web_archive === undefined
    ? 'only Chromium\'s driver saves a page as a web archive' : null) }],

  ['served by nginx from a folder beside a second copy: kept whole, a release reaches the ' +
    'next visit online, and the server stopped or hung costs seconds',
  (t) => behind(start_nginx, t, (site, server) => served_copies(t, site, server,
    { first_days: 30, release_days: 1, unanswered: 'hang', whole: true })),
  { on: ['server'], load_errors: true }],

  ['served by Python\'s http.server, a release dated older than the one before reaches the ' +
    'next visit online and is kept whole, and a server that stalls mid-answer costs seconds',
  (t) => behind(start_python, t, (site, server) => served_copies(t, site, server,
    { first_days: 0, release_days: 30, unanswered: 'stall', whole: false })),
  { on: ['server'], load_errors: true }],

  ['two copies on one site, one in a subfolder of the other\'s parent, each opened offline in ' +
    'turn, after the first\'s address without its last slash',
  (t) => behind(start_nginx, t, (site, server) => copies_offline(t, site, server)),
  { on: ['server'], load_errors: true }],

  ['served over plain http from a school\'s address, the page says that it works only while ' +
    'its server answers', (t) => behind(start_nginx, t, async (site, server) => {
    const started = await engine.start(download_dir, { host: 'school.test' });
    if (started.skip !== undefined) {
      t.skip(started.skip);
      return;
    }
    const { session } = started;
    try {
      cpSync(web_dir, join(site, 'pageweld'), { recursive: true });
      await session.open(`${server.origin.replace('127.0.0.1', 'school.test')}/pageweld/`);
      const said = await when(() => session.evaluate(() => {
        const line = document.getElementById('offline');
        return [isSecureContext, line.hidden ? null : line.textContent];
      }), ([, text]) => text !== null);
      check(JSON.stringify(said) === JSON.stringify([false, 'This page works only while its ' +
        'server responds: the browser cannot keep it for offline use here. A browser keeps a ' +
        'page only if its address starts with https, and not in a private window.']),
      `${t.label}: not a secure context, and the page says what that costs`, JSON.stringify(said));
    } finally {
      await session.close();
    }
  }), { on: ['server'], cannot: () => (engine.maps_hosts ? null
    : 'only Chromium takes a school\'s host name for 127.0.0.1 from its command line') }],

  ['in forced colours, light and dark, every control can be read', async (t) => {
    for (const scheme of ['light', 'dark']) {
      const started = await engine.start(download_dir, { forced_colors: scheme });
      if (started.skip !== undefined) {
        t.skip(started.skip);
        return;
      }
      const { session } = started;
      try {
        await session.open(t.index_url);
        await session.resize(1024, 900);
        const { paths } = dumps_and_image('z');
        await session.choose('#dumps', paths);
        await state_when(session, ({ chosen }) => chosen.length === 2);
        await act(session, ['build']);
        await state_when(session, ({ offered }) => offered);
        const unreadable = await session.evaluate(() => {
          const forced = matchMedia('(forced-colors: active)').matches;
          const background = (element) => {
            for (let at = element; at !== null; at = at.parentElement) {
              const colour = getComputedStyle(at).backgroundColor;
              if (colour !== 'rgba(0, 0, 0, 0)' && colour !== 'transparent') {
                return colour;
              }
            }
            return 'none';
          };
          const controls = document.querySelectorAll('button, a[href], label, legend, #chosen li, #outcome p');
          return [forced, ...Array.from(controls)
            .filter((element) => getComputedStyle(element).color === background(element))
            .map((element) => `${element.id || element.tagName}: ${getComputedStyle(element).color}`)];
        });
        check(unreadable[0] === true && unreadable.length === 1,
          `${t.label}: ${scheme}, no text in the colour of its background`, JSON.stringify(unreadable));
        // Files dragged over the page: the drop box shows it.
        const borders = await session.evaluate(() => {
          const box = document.getElementById('drop');
          const border = () => `${getComputedStyle(box).borderTopStyle} ` +
            `${getComputedStyle(box).borderTopColor}`;
          const before = border();
          document.body.dispatchEvent(new DragEvent('dragover', { bubbles: true, cancelable: true,
            dataTransfer: new DataTransfer() }));
          const over = border();
          document.body.dispatchEvent(new DragEvent('drop', { bubbles: true, cancelable: true,
            dataTransfer: new DataTransfer() }));
          return [before, over];
        });
        check(borders[0] !== borders[1], `${t.label}: ${scheme}, the drop box changes under a drag`,
          JSON.stringify(borders));
        const violations = await axe_violations(session);
        check(violations.length === 0, `${t.label}: ${scheme}, no WCAG 2.1 A or AA violation`,
          violations.join(' | '));
      } finally {
        await session.close();
      }
    }
  }],

  ['the page passes an accessibility audit', async (t) => {
    const { paths } = dumps_and_image('z');
    const odd = write_files([{ name: 'D84SE1 (1).8xp', bytes: randomBytes(16458) },
      { name: 'notes.txt', bytes: randomBytes(10) }, { name: 'D84SE2.8xp', bytes: randomBytes(10) }]);
    await t.session.choose('#dumps', [paths[0]]);
    await state_when(t.session, ({ chosen }) => chosen.length === 2);
    let violations = await axe_violations(t.session);
    check(violations.length === 0, `${t.label}: with a dump still needed, no WCAG 2.1 A or AA violation`,
      violations.join(' | '));
    await t.session.choose('#dumps', odd.paths);
    await state_when(t.session, ({ chosen }) => chosen.length === 3);
    violations = await axe_violations(t.session);
    check(violations.length === 0, `${t.label}: with odd files listed, no WCAG 2.1 A or AA violation`,
      violations.join(' | '));
    await t.session.choose('#dumps', paths);
    await state_when(t.session, ({ chosen }) => chosen.every(({ kind }) => kind === 'found'));
    await act(t.session, ['build']);
    await state_when(t.session, ({ offered }) => offered);
    violations = await axe_violations(t.session);
    check(violations.length === 0, `${t.label}: beside an image, no WCAG 2.1 A or AA violation`,
      violations.join(' | '));
    await act(t.session, ['p', 'build']);
    await state_when(t.session, ({ verdict }) => verdict.startsWith('Failed'));
    violations = await axe_violations(t.session);
    check(violations.length === 0, `${t.label}: beside a failure, no WCAG 2.1 A or AA violation`,
      violations.join(' | '));
  }],
];

// Serves ROOT on 127.0.0.1 and notes every path asked for; stop() ends
// it, connections and all, and start() begins it again on the same port.
// Runs BODY(site, server) with the server that START (web_server.mjs's)
// starts serving SITE, a scratch folder; the case T is skipped where that
// server is not installed.
async function behind(start, t, body) {
  const site = readable_folder('pageweld-site-');
  const server = await start(site);
  try {
    if (server.skip !== undefined) {
      t.skip(server.skip);
      return;
    }
    await body(site, server);
  } finally {
    await server.close?.();
    rmSync(site, { recursive: true, force: true });
  }
}

// The served case: the page's folder as a release put in SITE as
// pageweld/ and pageweld-next/, its files dated FIRST_DAYS back (unzipped
// 30 days back, which the browser then holds as fresh for three; copied
// in, now), behind SERVER (web_server.mjs's); a new release dated
// RELEASE_DAYS back, older than the first where it was unzipped over one
// copied in; and, last, the server UNANSWERED ('hang': it takes the
// connection and never answers; 'stall': it stops mid-answer). WHOLE also
// checks what does not depend on the server: the app Chromium would
// install, and a build offline.
async function served_copies(t, site, server, { first_days, release_days, unanswered, whole }) {
  const copies = ['pageweld', 'pageweld-next'];
  const dated = (folder, days) => {
    const when = new Date(Date.now() - days * 24 * 3600 * 1000);
    for (const file of web_files) {
      utimesSync(join(site, folder, file), when, when);
    }
  };
  for (const folder of copies) {
    cpSync(web_dir, join(site, folder), { recursive: true });
    dated(folder, first_days);
  }
  const url = (folder) => `${server.origin}/${folder}/`;
  const cache_of = (folder) => `pageweld ${url(folder)} `;
  // The caches' names, listed alone (opening a cache makes it), and the
  // paths that the one named NAME keeps, opened only once listed.
  const listed = () => t.session.evaluate(async () => ({
    controlled: (navigator.serviceWorker?.controller ?? null) !== null,
    names: typeof caches === 'undefined' ? [] : (await caches.keys()).sort() }));
  const paths_kept = (name) => t.session.evaluate(async (cache) =>
    (await (await caches.open(cache)).keys()).map(({ url }) => new URL(url).pathname).sort(),
  name);
  const kept_text = (name, path) => t.session.evaluate(async (cache, file) =>
    (await (await caches.open(cache)).match(file))?.text() ?? null, name, path);
  // The folder, which opens index.html, every file but the worker, and the
  // list of them that the worker keeps last.
  const page_paths = (folder) => [`/${folder}/`, `/${folder}/pageweld-files.json`,
    ...web_files.filter((file) => file !== 'sw.js').map((file) => `/${folder}/${file}`)].sort();
  const versions = (names, folder) => names.filter((name) => name.startsWith(cache_of(folder)));
  const button = () => t.session.evaluate(() => document.getElementById('build')?.textContent);
  const offline_line = () => t.session.evaluate(() => {
    const line = document.getElementById('offline');
    return line === null || line.hidden ? null : line.textContent;
  });

  // The first visit of each copy: its worker keeps exactly its files, and
  // the page says so.
  for (const folder of copies) {
    await t.session.open(url(folder));
    if (!await t.session.evaluate(() => 'serviceWorker' in navigator)) {
      t.skip('this engine offers no service worker to the page under automation');
      return;
    }
    const first = await when(listed, ({ controlled, names }) => controlled &&
      versions(names, folder).length === 1);
    const [name] = versions(first.names, folder);
    const paths = name === undefined ? [] : await paths_kept(name);
    check(first.controlled && JSON.stringify(paths) === JSON.stringify(page_paths(folder)),
      `${t.label}: /${folder}/ after one visit keeps exactly its files`,
      JSON.stringify({ first, paths }));
    const said = await when(offline_line, (text) => text !== null);
    check(said === 'Your browser has kept this page, so it works offline now (in a private ' +
      'window, only until you close it).',
      `${t.label}: /${folder}/ says that it works offline now`, said);
  }
  // On a 1366 by 768 screen, the line is in sight without scrolling, in
  // every language.
  await t.session.resize(1366, 768);
  const sight = await t.session.evaluate((codes) => {
    const menu = document.getElementById('language');
    const seen = codes.map((code) => {
      menu.value = code;
      menu.dispatchEvent(new Event('change', { bubbles: true }));
      const box = document.getElementById('offline').getBoundingClientRect();
      return [code, box.height > 0 && box.bottom + scrollY <= innerHeight];
    });
    menu.value = 'en';
    menu.dispatchEvent(new Event('change', { bubbles: true }));
    return seen;
  }, Object.keys(languages_said));
  check(sight.length === Object.keys(languages_said).length && sight.every(([, seen]) => seen),
    `${t.label}: the offline line in sight without scrolling on a 1366 by 768 screen`,
    JSON.stringify(sight));
  await t.session.resize(1024, 900);
  if (whole && t.session.installability_errors !== undefined) {
    const errors = await t.session.installability_errors();
    check(errors.length === 0, `${t.label}: Chromium finds nothing that keeps the page ` +
      'from being installed', JSON.stringify(errors));
    // The app that would be installed is named in the page's language.
    const named = [];
    for (const code of Object.keys(languages_said)) {
      await t.session.evaluate((language) => {
        const menu = document.getElementById('language');
        menu.value = language;
        menu.dispatchEvent(new Event('change', { bubbles: true }));
      }, code);
      const title = await t.session.evaluate(() => document.title);
      const manifest = await when(() => t.session.app_manifest(),
        ({ url, name }) => url.endsWith(`/manifest-${code}.webmanifest`) && name === title);
      named.push([code, manifest.url.endsWith(`/manifest-${code}.webmanifest`) &&
        manifest.name === title]);
    }
    await t.session.evaluate(() => {
      const menu = document.getElementById('language');
      menu.value = 'en';
      menu.dispatchEvent(new Event('change', { bubbles: true }));
    });
    // Chromium reads the manifest linked anew after each change, and finds
    // it missing while it does.
    const errors_after = await when(() => t.session.installability_errors(),
      (errors) => errors.length === 0);
    check(named.every(([, right]) => right) && errors_after.length === 0,
      `${t.label}: the app to install named in each language, and nothing that keeps it ` +
      'from being installed after the changes', JSON.stringify({ named, errors_after }));
  }
  const before = await listed();
  const other_copy = versions(before.names, 'pageweld-next');

  // A new release unzipped over the first copy: the button's word BEFORE
  // changed to AFTER, and the worker made anew from the files, as the
  // build makes it; all its files dated RELEASE_DAYS back. Gives its
  // version.
  const folder = join(site, 'pageweld');
  const release = (before, after) => {
    const script = join(folder, 'pageweld-page.js');
    writeFileSync(script, readFileSync(script, 'utf8')
      .replace(`build: '${before}'`, `build: '${after}'`));
    const made = spawnSync(process.execPath, [join(source_root, 'cmake', 'service_worker.js'),
      folder, process.argv[4], join(source_root, 'web', 'worker.js'), join(folder, 'sw.js'),
      join(source_root, 'web', 'words')], { encoding: 'utf8' });
    check(made.status === 0, `${t.label}: the new release's worker is made`, made.stderr);
    dated('pageweld', release_days);
    return /const cache_version = '([0-9a-f]+)'/.exec(readFileSync(join(folder, 'sw.js'),
      'utf8'))[1];
  };
  const new_version = release('Make the image', 'Now make the image');

  // The next visit online shows it, and keeps it in place of the old one;
  // the second copy keeps its own.
  await t.session.open(url('pageweld'));
  const online = await when(button, (text) => text === 'Now make the image');
  check(online === 'Now make the image', `${t.label}: the next visit online after a release ` +
    'shows it', online);
  const renewed = await when(listed, ({ names }) =>
    JSON.stringify(versions(names, 'pageweld')) ===
      JSON.stringify([`${cache_of('pageweld')}${new_version}`]));
  check(JSON.stringify(versions(renewed.names, 'pageweld')) ===
    JSON.stringify([`${cache_of('pageweld')}${new_version}`]) &&
    JSON.stringify(versions(renewed.names, 'pageweld-next')) === JSON.stringify(other_copy),
  `${t.label}: the new release is kept in place of the old, and the other copy's files stay`,
  JSON.stringify({ before: before.names, after: renewed.names, new_version }));
  const kept_word = await kept_text(`${cache_of('pageweld')}${new_version}`,
    '/pageweld/pageweld-page.js');
  check(kept_word?.includes("build: 'Now make the image'") === true, `${t.label}: the words ` +
    'kept are the new release\'s, not the browser\'s old copy');

  // The server stopped, and the HTTP cache gone where the engine can let it
  // go: the page opens, the new release, and builds.
  await server.stop();
  await t.session.clear_http_cache?.();
  await t.session.reload();
  const ready = await when(() => t.session.evaluate(() => [
    document.getElementById('build')?.disabled === false,
    document.getElementById('build')?.textContent]), ([usable]) => usable);
  check(ready[0] && ready[1] === 'Now make the image', `${t.label}: with the server gone, the ` +
    'page opens again, the new release, ready', JSON.stringify(ready));
  if (whole && ready[0]) {
    await watch_object_urls(t.session);
    const { paths, image } = dumps_and_image('z');
    await t.session.choose('#dumps', paths);
    await state_when(t.session, ({ model }) => model === 'z');
    await act(t.session, ['build']);
    await expect_image(t, 'z', image);
  }

  // The second copy, with the server still stopped: from its own files,
  // its own words.
  await t.session.open(url('pageweld-next'));
  const other = await when(() => t.session.evaluate(() => [
    document.getElementById('build')?.disabled === false,
    document.getElementById('build')?.textContent]), ([usable]) => usable);
  check(JSON.stringify(other) === '[true,"Make the image"]', `${t.label}: the second copy opens ` +
    'from its own files, its own words', JSON.stringify(other));
  // The server takes the connection and never answers, or stops
  // mid-answer: the kept page, after the worker's four seconds. A browser
  // alone shows no usable page while the server does this (at most its
  // own error, after a minute or more), so a page ready at all is the
  // worker's doing, however long a loaded machine took to draw it.
  await server[unanswered]();
  const started = Date.now();
  await t.session.open(url('pageweld'));
  const usable = await when(() => t.session.evaluate(() =>
    document.getElementById('build')?.disabled === false), (ready_now) => ready_now,
  unanswered_limit_ms);
  check(usable, `${t.label}: with the server ${unanswered === 'hang' ? 'hung'
    : 'stalled mid-answer'}, the kept page ready`, `${Date.now() - started} ms`);

  // The server itself again, with the next release: the next visit,
  // answered from the files kept at once where the worker still waits
  // for none, keeps the release whole in place of the one before, and
  // says the page is kept; the visit after shows it.
  await server.stop();
  await server.start();
  const next_version = release('Now make the image', 'Make the image now');
  await t.session.open(url('pageweld'));
  const kept_next = await when(listed, ({ names }) => JSON.stringify(versions(names, 'pageweld')) ===
    JSON.stringify([`${cache_of('pageweld')}${next_version}`]));
  const next_paths = versions(kept_next.names, 'pageweld').length === 1
    ? await paths_kept(`${cache_of('pageweld')}${next_version}`) : [];
  const next_said = await when(offline_line, (text) => text !== null);
  check(JSON.stringify(next_paths) === JSON.stringify(page_paths('pageweld')) &&
    next_said?.startsWith('Your browser has kept this page') === true, `${t.label}: after the ` +
    'visit the server left unanswered, the next visit online keeps the next release whole in ' +
    'place of the one before, and says the page is kept',
  JSON.stringify({ names: kept_next.names, next_paths, next_said }));
  await t.session.open(url('pageweld'));
  const shown = await when(button, (text) => text === 'Make the image now');
  check(shown === 'Make the image now', `${t.label}: and the visit after shows it`, shown);
}

// Two copies of the page on one site, /pageweld/ and /maths/pageweld/,
// behind SERVER (web_server.mjs's), each kept after a visit; then, with the
// server stopped, the first copy's address without its last slash (which
// no worker answers: the browser's own page), and each copy again, which
// must open from its files, never with a worker's error.
async function copies_offline(t, site, server) {
  const folders = ['pageweld', 'maths/pageweld'];
  for (const folder of folders) {
    cpSync(web_dir, join(site, folder), { recursive: true });
  }
  const url = (folder) => `${server.origin}/${folder}/`;
  const kept = (folder) => t.session.evaluate(async (name) =>
    (navigator.serviceWorker?.controller ?? null) !== null &&
      (await caches.keys()).some((cache) => cache.startsWith(name)),
  `pageweld ${url(folder)} `);
  for (const folder of folders) {
    await t.session.open(url(folder));
    if (!await t.session.evaluate(() => 'serviceWorker' in navigator)) {
      t.skip('this engine offers no service worker to the page under automation');
      return;
    }
    check(await when(() => kept(folder), (yes) => yes), `${t.label}: /${folder}/ is kept`);
  }
  await server.stop();
  // (The browser's own page for an address it cannot reach, or an error.)
  await t.session.open(`${server.origin}/pageweld`).catch(() => {});
  for (const folder of [...folders].reverse()) {
    await t.session.open(url(folder)).catch(() => {});
    const seen = await when(() => t.session.evaluate(() => ({
      ready: document.getElementById('build')?.disabled === false,
      text: document.body?.innerText.slice(0, 200) ?? '' })), ({ ready }) => ready);
    check(seen.ready && !/respondWith|TypeError/.test(seen.text), `${t.label}: with the server ` +
      `stopped, /${folder}/ opens from its files, ready`, JSON.stringify(seen));
  }
  // The browser lets the first copy's files go, its worker staying: the
  // next visit, the server still stopped, gets the page's own words, never
  // the browser's words for a worker's error.
  await t.session.evaluate(async (name) => {
    for (const cache of await caches.keys()) {
      if (cache.startsWith(name)) {
        await caches.delete(cache);
      }
    }
  }, `pageweld ${url('pageweld')} `);
  await t.session.reload().catch(() => {});
  const said = await when(() => t.session.evaluate(() => document.body?.innerText ?? ''),
    (text) => text.includes('This page cannot open'));
  check(said.startsWith('This page cannot open: its server does not respond, and this browser ' +
    'has not kept it for offline use.') && !/respondWith|TypeError/.test(said),
  `${t.label}: nothing kept and the server stopped, the page's own words`, said);
}

// How long a case waits for the kept page with the server hung or
// stalled: the worker's time limit (4 s) and the drawing of the page, on
// a machine however loaded.
const unanswered_limit_ms = 90000;

async function start_server(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
    '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json' };
  const asked = [];
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    asked.push(path);
    const file = join(root, path === '/' ? 'index.html' : path);
    let body = null;
    if (file.startsWith(root + sep)) {
      try {
        body = readFileSync(file);
      } catch {
        body = null;
      }
    }
    if (body === null) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
    response.end(body);
  });
  let port = 0;
  const start = async () => {
    await new Promise((done) => server.listen(port, '127.0.0.1', done));
    port = server.address().port;
  };
  const stop = async () => {
    if (server.listening) {
      const closed = new Promise((done) => server.close(done));
      server.closeAllConnections();
      await closed;
    }
  };
  await start();
  return { asked, start, stop, url: `http://127.0.0.1:${port}/` };
}

// After this many cases failed one after the other, the page is taken as
// broken at its core: the rest are skipped, so that the run ends soon with
// the first failures, instead of each case waiting out its checks.
const failures_in_a_row_to_stop = 3;
let failures_in_a_row = 0;
// The cases that failed, each with its first failure, said again at the
// end, where a log cut short in its middle still shows them.
const failed_cases = [];

// Runs each case of KIND, a subtest of T, on a freshly loaded page: a
// case runs where its ON says ('disk' unless it says otherwise): on the
// page opened from disk; served, where what differs is how the page's
// files come and what the browser keeps for its origin (a build of -z,
// the languages, the file box after a reload, the page offline); or on
// the one file ('file'). One marked load_errors leaves out some of the
// page's files, whose failed loads the console reports; one whose CANNOT
// gives a reason (of the engine's SESSION) is skipped with it, unopened.
async function drive(t, session, where, index_url, kind) {
  const only = new RegExp(process.env.PAGEWELD_PAGE_CASES ?? '');
  for (const [name, run, { on = ['disk'], load_errors = false, cannot = () => null } = {}]
    of cases) {
    if (!only.test(name) || !on.includes(kind)) {
      continue;
    }
    if (cannot(session) !== null) {
      await t.test(name, { skip: cannot(session) });
      continue;
    }
    if (failures_in_a_row >= failures_in_a_row_to_stop) {
      await t.test(name, { skip: `${failures_in_a_row} cases in a row failed, so the page is ` +
        'broken at its core: see the first failures' });
      continue;
    }
    await t.test(name, async (subtest) => {
      // Counted as failed until it has passed, whatever way it fails.
      failures_in_a_row += 1;
      const label = `${engine.name}, ${where}: ${name}`;
      await session.open(index_url);
      ready_times[kind].push(await session.evaluate(() =>
        performance.getEntriesByType('navigation')[0]?.domContentLoadedEventEnd ?? null));
      await session.resize(1024, 900);
      await watch_object_urls(session);
      const complaints_before = session.complaints?.length;
      failed_checks = [];
      try {
        await run({ session, label, index_url, kind, skip: (reason) => subtest.skip(reason) });
      } catch (error) {
        // The checks failed before the error are the first failures.
        failed_cases.push(`${label}: ${[...failed_checks, error.message][0]}`);
        throw new Error([...failed_checks, error.message].join('\n'), { cause: error });
      } finally {
        if (load_errors && session.complaints !== null) {
          session.complaints.length = complaints_before;
        }
      }
      // (the folder of the page open now, which a case may have changed).
      const [folder, asked] = await session.evaluate(() => [
        location.href.slice(0, location.href.lastIndexOf('/') + 1),
        performance.getEntriesByType('resource').map((entry) => entry.name)]);
      const foreign = asked.filter((url) => !url.startsWith(folder) && !url.startsWith('blob:') &&
        !url.startsWith('data:'));
      check(foreign.length === 0, `${label}: no request outside the page's folder`,
        foreign.join(' '));
      if (failed_checks.length > 0) {
        failed_cases.push(failed_checks[0]);
        throw new Error(failed_checks.join('\n'));
      }
      failures_in_a_row = 0;
    });
  }
  await t.test('no console error or warning', (subtest) => {
    if (session.complaints === null) {
      subtest.skip('this engine\'s driver does not hand over the console');
      return;
    }
    const { complaints } = session;
    session.complaints.length = 0;
    if (complaints.length > 0) {
      throw new Error(complaints.join(' | '));
    }
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

mkdirSync(download_dir, { recursive: true });
const started = await engine.start(download_dir);
if (started.skip !== undefined) {
  console.log(`skipped: ${started.skip}`);
  rmSync(scratch, { recursive: true, force: true });
  process.exit(skip);
}
const { session, version } = started;
console.log(`# ${engine.name} ${version}`);
const times = {};
try {
  const folder = pathToFileURL(web_dir + sep).href;
  await test(`${engine.name}, from disk`, (t) => drive(t, session, 'from disk',
    `${folder}index.html`, 'disk'));
  times.disk = median(timings);
  timings.length = 0;
  const { asked, stop, url } = await start_server(web_dir);
  try {
    await test(`${engine.name}, from 127.0.0.1`, (t) => drive(t, session, 'from 127.0.0.1', url,
      'server'));
  } finally {
    await stop();
  }
  times.server = median(timings);
  timings.length = 0;
  if (one_file_page !== null) {
    const alone = one_file_copy(readFileSync(one_file_page));
    await test(`${engine.name}, the page as one file`, (t) => drive(t, session, 'as one file',
      alone, 'file'));
    times.file = median(timings);
  }
  await test(`${engine.name}: the server was asked only for the page's files`, () => {
    const known = new Set(['/', ...web_files.map((file) => `/${file}`)]);
    const unknown = asked.filter((path) => !known.has(path));
    if (unknown.length > 0) {
      throw new Error(unknown.join(' '));
    }
  });
  if (folder_times.length > 0) {
    console.log(`# ${engine.name}: a dropped folder of 1,502 files listed in ` +
      `${folder_times.map((ms) => `${ms} ms`).join(' and ')} from disk`);
  }
  const ready = Object.entries(ready_times).map(([kind, all]) =>
    [kind, all.filter((ms) => typeof ms === 'number')]).filter(([, all]) => all.length > 0);
  if (ready.length > 0) {
    console.log(`# ${engine.name}: load to ready, median: ${ready.map(([kind, all]) =>
      `${median(all).toFixed(1)} ms ${{ disk: 'from disk', server: 'from 127.0.0.1',
        file: 'as one file' }[kind]} (of ${all.length})`).join(', ')}`);
  }
  if (times.disk !== undefined && times.server !== undefined) {
    console.log(`# ${engine.name}: click to download ready for -z, median of 5: ` +
      `${times.disk.toFixed(1)} ms from disk, ${times.server.toFixed(1)} ms from 127.0.0.1` +
      (times.file === undefined ? '' : `, ${times.file.toFixed(1)} ms as one file`));
  }
} finally {
  await session.close();
  rmSync(scratch, { recursive: true, force: true });
  failed_cases.forEach((failure) => console.log(`# failed: ${failure.split('\n')[0]}`));
}
