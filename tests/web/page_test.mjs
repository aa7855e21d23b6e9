// Usage: node tests/web/page_test.mjs WEB_DIR ENGINE WEB_FILES
// Drives the page in WEB_DIR in one browser engine (chromium, firefox or
// webkit, see engines.mjs), opened from disk and from a server on
// 127.0.0.1, through one table of cases, each on a freshly loaded page.
// WEB_FILES is the build's list of the page's files, a name a line. The
// cases:
// - each model's build: the dumps it selects the model by, the exact line,
//   and the downloaded image compared byte for byte with the image computed
//   here; the time from click to download ready for -z;
// - sequences: the model changed during a build, a second build during a
//   build, a failure after a success; at most one image URL alive;
// - the files: a pick that leaves a dump out, names in another letter case,
//   only the model's dumps read, a file changed on disk after it was chosen,
//   short and empty dumps, files dropped on the zone and beside it, a
//   dropped folder, two files of one name, every other file given named
//   with why it is not used, nothing in red before a file is chosen;
// - the page opened wrongly: alone, without one of its scripts, or with
//   JavaScript off;
// - what is seen and heard: the busy state, the outcome in view on a
//   360 x 740 screen, what to do with the image next, the focus and what
//   is read out, the keyboard order, forced colours (light and dark), an
//   accessibility audit (axe-core, WCAG 2.1 A and AA), no sideways
//   scrolling on a phone, no request outside the page's folder, and no
//   console error or warning where the engine's driver reports the
//   console.
// Exits 0 when every check passes, 1 when one fails, 77 when the engine or
// its driver is not installed.
import { randomBytes } from 'node:crypto';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync,
  writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { engines } from './engines.mjs';

const skip = 77;
const web_dir = resolve(process.argv[2] ?? '');
const engine = engines[process.argv[3]];
if (engine === undefined || process.argv[4] === undefined) {
  console.log(`usage: page_test.mjs WEB_DIR ${Object.keys(engines).join('|')} WEB_FILES`);
  process.exit(2);
}
// The page's own files, as the build lists them.
const web_files = readFileSync(process.argv[4], 'utf8').split('\n').filter((name) => name !== '');

// The format and each model's layout, as this test knows them.
const page_bytes = 16384;
const page_offset = 74;
const models = {
  p: { name: 'TI-83 Plus', image: 'xp.rom', size: 524288, size_text: '512 KiB',
    pages: [['D83BE2.8xp', 507904]] },
  s: { name: 'TI-83 Plus Silver Edition', image: 'xs.rom', size: 2097152, size_text: '2 MiB',
    pages: [['D83SE2.8xp', 2080768]] },
  4: { name: 'TI-84 Plus', image: 'x4.rom', size: 1048576, size_text: '1 MiB',
    pages: [['D84BE1.8xp', 770048], ['D84BE2.8xp', 1032192]] },
  z: { name: 'TI-84 Plus Silver Edition', image: 'xz.rom', size: 2097152, size_text: '2 MiB',
    pages: [['D84SE1.8xp', 1818624], ['D84SE2.8xp', 2080768]] },
};
// The page's folder: the page's files, and in a release beside them its
// documents.
const page_files = readdirSync(web_dir);

let failures = 0;
function check(passed, what, detail = '') {
  console.log(`${passed ? 'ok' : 'not ok'} - ${what}${passed || !detail ? '' : `: ${detail}`}`);
  if (!passed) {
    failures += 1;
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

const scratch = mkdtempSync(join(tmpdir(), 'pageweld-page-'));
const download_dir = join(scratch, 'downloads');
let file_count = 0;

// Writes a model's dump files, each with a page of its own, under NAMES (the
// model's own names unless given) in a folder of their own; gives their
// paths, their bytes and the image they make.
function dumps_and_image(option, names = null) {
  const model = models[option];
  const image = Buffer.alloc(model.size, 0xff);
  const files = model.pages.map(([name, at], i) => {
    const page = randomBytes(page_bytes);
    page.copy(image, at);
    const bytes = Buffer.concat([randomBytes(page_offset), page, randomBytes(100 + i)]);
    return { name: names === null ? name : names[i], bytes };
  });
  return { files, image, ...write_files(files) };
}

// Copies the page into a new folder, but for the files LEFT_OUT, and with
// the files of REPLACED ({name: text}) in place of the page's; gives the
// address of its index.html.
function page_copy(left_out, replaced = {}) {
  file_count += 1;
  const dir = join(scratch, `page-${file_count}`);
  mkdirSync(dir);
  for (const file of page_files.filter((name) => !left_out.includes(name))) {
    copyFileSync(join(web_dir, file), join(dir, file));
  }
  for (const [file, text] of Object.entries(replaced)) {
    writeFileSync(join(dir, file), text);
  }
  return pathToFileURL(join(dir, 'index.html')).href;
}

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

// What the page shows, read in the page.
function page_state(session) {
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
      chosen: Array.from(document.querySelectorAll('#chosen li'),
        (item) => ({ text: item.textContent, kind: item.className })),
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
      live_urls: Array.from(window.live_urls),
    };
  });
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

// Clicks the download and gives the file that arrives, or null.
async function download(session, name) {
  rmSync(download_dir, { recursive: true, force: true });
  mkdirSync(download_dir, { recursive: true });
  await session.evaluate(() => document.getElementById('download').click());
  for (let i = 0; i < 200; i += 1) {
    await pause(50);
    const names = readdirSync(download_dir).filter((entry) => !entry.startsWith('.'));
    if (names.length === 1 && names[0] === name) {
      const first = readFileSync(join(download_dir, name));
      await pause(50);
      const second = readFileSync(join(download_dir, name));
      if (first.length === second.length) {
        return second;
      }
    }
  }
  return null;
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
  const state = await page_state(t.session);
  const line = `${model.image} was successfully created`;
  check(state.result === line, `${t.label}: -${option} says "${line}"`, `it said "${state.result}"`);
  check(state.offered && state.download_name === model.image,
    `${t.label}: -${option} offers ${model.image}`, JSON.stringify(state));
  check(state.verdict.startsWith('Done'), `${t.label}: and says it is done`, state.verdict);
  check(state.live_urls.length === 1 && state.live_urls[0] === state.href,
    `${t.label}: only the offered image's URL is alive`, JSON.stringify(state.live_urls));
  if (!state.offered) {
    return;
  }
  const file = await download(t.session, model.image);
  const difference = file === null ? 'nothing was downloaded' : first_difference(file, image);
  check(difference === null, `${t.label}: the downloaded ${model.image} is the expected image`,
    difference);
}

function expect_failure(t, state, line, what) {
  check(state.result === line, `${t.label}: ${what} says "${line}"`, `it said "${state.result}"`);
  check(!state.offered && state.verdict.startsWith('Failed'),
    `${t.label}: and says it failed, offering no image`, JSON.stringify(state));
  check(state.live_urls.length === 0, `${t.label}: and holds no image URL`,
    JSON.stringify(state.live_urls));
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

// The table: each case runs on a freshly loaded page.
const cases = [
  ['the keyboard reaches the model, the files and the button in turn', async (t) => {
    const reached = [];
    for (let i = 0; i < 3; i += 1) {
      await t.session.tab();
      reached.push(await t.session.evaluate(() =>
        document.activeElement.name || document.activeElement.id));
    }
    check(reached.join(' ') === 'model dumps build', t.label, reached.join(' '));
  }],

  ['nothing is red before a file is chosen, and a build needs a model', async (t) => {
    await act(t.session, ['build']);
    let state = await page_state(t.session);
    check(state.hint === 'Choose your calculator first.' && state.result === '' && !state.offered,
      `${t.label}: a build without a model asks for one`, JSON.stringify(state));
    await act(t.session, ['z']);
    state = await page_state(t.session);
    check(JSON.stringify(state.chosen.map((item) => item.text)) ===
      '["D84SE1.8xp: still needed","D84SE2.8xp: still needed"]',
    `${t.label}: the list names the model's dumps as still needed`, JSON.stringify(state.chosen));
    check(state.red === 0, `${t.label}: and shows nothing in red`, JSON.stringify(state));
  }],

  ...Object.keys(models).map((option) => [`-${option} makes its image`, async (t) => {
    const { files, paths, image } = dumps_and_image(option);
    await t.session.choose('#dumps', paths);
    const state = await page_state(t.session);
    check(state.model === option, `${t.label}: choosing ${files.map((f) => f.name).join(', ')} ` +
      `selects -${option}`, `it selected ${state.model}`);
    const sizes = files.map(({ name, bytes }) =>
      `${name}: chosen (${bytes.length.toLocaleString('en')} bytes)`);
    check(JSON.stringify(state.chosen.map((item) => item.text)) === JSON.stringify(sizes),
      `${t.label}: the list shows each dump chosen, with its size`, JSON.stringify(state.chosen));
    await act(t.session, ['build']);
    await expect_image(t, option, image);
    // The words around each model's image, here alone: the next steps in
    // full for -z, and for every model with its own image and name.
    const { name, size_text } = models[option];
    const words = await page_state(t.session);
    check(words.download_text === `Download x${option}.rom (${size_text})`,
      `${t.label}: the link gives the image's size as ${size_text}`, words.download_text);
    const next = 'Next: open xz.rom in your emulator. If it asks which calculator the image ' +
      'is for, choose the TI-84 Plus Silver Edition. The image holds only the calculator\'s ' +
      'boot code, so then send the emulator the TI-84 Plus Silver Edition\'s operating system ' +
      'upgrade file (.8xu, from Texas Instruments), as you would send it any other file.';
    check(option === 'z' ? words.hint === next : words.hint.startsWith(
      `Next: open x${option}.rom in your emulator. If it asks which calculator the image is ` +
      `for, choose the ${name}. `), `${t.label}: and says what to do with the image next`,
    words.hint);
    if (option === 'z') {
      for (let i = 0; i < 5; i += 1) {
        timings.push(await act(t.session, ['build']));
      }
    }
  }]),

  ['while a build runs the page says so, and a model changed during it drops it', async (t) => {
    const { paths } = dumps_and_image('z');
    await t.session.choose('#dumps', paths);
    const during = await t.session.evaluate(() => {
      document.getElementById('build').click();
      return {
        busy: document.getElementById('outcome').getAttribute('aria-busy'),
        verdict: document.getElementById('verdict').textContent,
        button_enabled: !document.getElementById('build').disabled,
      };
    });
    check(during.busy === 'true' && during.verdict === 'Making xz.rom\u2026' && during.button_enabled,
      `${t.label}: a running build is shown as busy, "Making xz.rom\u2026", the button still enabled`,
      JSON.stringify(during));
    await act(t.session, ['p']);
    await pause(1000);
    const state = await page_state(t.session);
    check(state.model === 'p' && state.result === '' && state.verdict === '' && !state.offered &&
      !state.busy, `${t.label}: after a change of model, no outcome of the earlier build`,
    JSON.stringify(state));
    check(state.live_urls.length === 0, `${t.label}: and no image URL alive`,
      JSON.stringify(state.live_urls));
  }],

  ['a second build during a build gives one outcome', async (t) => {
    const { paths, image } = dumps_and_image('z');
    await t.session.choose('#dumps', paths);
    await act(t.session, ['build', 'build', 'build']);
    await pause(500);
    await expect_image(t, 'z', image);
  }],

  ['a failure after a success hides the image, and a pick that leaves a dump out says so', async (t) => {
    const { paths } = dumps_and_image('z');
    await t.session.choose('#dumps', paths);
    await act(t.session, ['build']);
    check((await page_state(t.session)).offered, `${t.label}: the first build offers its image`);
    await t.session.choose('#dumps', [paths[0]]);
    let state = await page_state(t.session);
    check(!state.offered && state.live_urls.length === 0,
      `${t.label}: a new pick takes the earlier image away`, JSON.stringify(state));
    const texts = state.chosen.map((item) => item.text);
    check(texts[0].startsWith('D84SE1.8xp: chosen') && texts[1] === 'D84SE2.8xp: still needed' &&
      state.chosen[1].kind === 'missing' && texts[2] === 'Each choice replaces the files chosen ' +
      'before: choose D84SE1.8xp and D84SE2.8xp together. In the file window, click one, then ' +
      'hold Ctrl (\u2318 on a Mac) and click the other.',
    `${t.label}: the list says how to choose both files at once`, JSON.stringify(texts));
    await act(t.session, ['build']);
    state = await page_state(t.session);
    expect_failure(t, state, '*** Could not open D84SE2.8xp for reading.', '-z without D84SE2.8xp');
    check(state.hint === 'The TI-84 Plus Silver Edition needs D84SE1.8xp and D84SE2.8xp: ' +
      'choose both files.', `${t.label}: the hint names both files`, state.hint);
  }],

  ['short and empty dumps are marked before the build, and the program still reports them', async (t) => {
    const { paths } = write_files([{ name: 'D84SE1.8xp', bytes: Buffer.alloc(0) },
      { name: 'D84SE2.8xp', bytes: randomBytes(16457) }]);
    await t.session.choose('#dumps', paths);
    let state = await page_state(t.session);
    check(JSON.stringify(state.chosen.map(({ kind, text }) => [kind, text])) === JSON.stringify([
      ['short', 'D84SE1.8xp: chosen, but it is empty (0 bytes). Dump this page from your ' +
        'calculator again.'],
      ['short', 'D84SE2.8xp: chosen, but it is too short (16,457 bytes; a dump has at least ' +
        '16,458). Dump this page from your calculator again.']]),
    `${t.label}: the list gives each size and says to dump the page again`,
    JSON.stringify(state.chosen));
    await act(t.session, ['build']);
    state = await page_state(t.session);
    expect_failure(t, state, '*** Error while reading D84SE1.8xp', '-z with an empty first dump');
    check(state.hint === 'A dump file must be at least 16,458 bytes long, and this one is ' +
      'shorter: dump this page from your calculator again.',
    `${t.label}: the hint gives the least size and what to do`, state.hint);
  }],

  ['names that differ only in letter case are taken under the model\'s names', async (t) => {
    const { paths, image } = dumps_and_image('z', ['d84se1.8xp', 'D84SE2.8XP']);
    await t.session.choose('#dumps', paths);
    const state = await page_state(t.session);
    const texts = state.chosen.map((item) => item.text);
    check(state.model === 'z' && JSON.stringify(texts) === JSON.stringify([
      'D84SE1.8xp: chosen (16,558 bytes), from your file d84se1.8xp',
      'D84SE2.8xp: chosen (16,559 bytes), from your file D84SE2.8XP']),
    `${t.label}: the list says which file is taken as which dump`, JSON.stringify(texts));
    await act(t.session, ['build']);
    await expect_image(t, 'z', image);
  }],

  ['every file given is named, with why it is not used', async (t) => {
    const z = dumps_and_image('z');
    const other = (name) => ({ name, bytes: randomBytes(16458) });
    const { paths } = write_files([other('D84SE1 (1).8xp'), other('D84SE1.8xp.txt'),
      other('D84BE1.8xp'), z.files[1], other('D84SE2 (1).8xp'), other('notes.txt')]);
    // Safari on iPadOS and iOS greys out, in its file window, every file
    // whose extension has no registered type when accept lists extensions
    // alone, as .8xp would: every file must be choosable.
    const accept = await t.session.evaluate(() => document.getElementById('dumps').accept);
    check(accept === '' || accept.split(',').every((type) => type.includes('/')),
      `${t.label}: the file input lets every file be chosen`, `accept="${accept}"`);
    await t.session.choose('#dumps', paths);
    let state = await page_state(t.session);
    const given = [
      'D84SE1 (1).8xp: not used: its name is D84SE1.8xp (a dump of the TI-84 Plus Silver ' +
        'Edition) with something added. Rename it to D84SE1.8xp, or choose the file of that name',
      'D84SE1.8xp.txt: not used: its name is D84SE1.8xp (a dump of the TI-84 Plus Silver ' +
        'Edition) with something added. Rename it to D84SE1.8xp, or choose the file of that name',
      'D84BE1.8xp: a dump of the TI-84 Plus',
      'D84SE2.8xp: a dump of the TI-84 Plus Silver Edition',
      'D84SE2 (1).8xp: not used: its name is D84SE2.8xp (a dump of the TI-84 Plus Silver ' +
        'Edition) with something added. Rename it to D84SE2.8xp, or choose the file of that name',
      'notes.txt: not a dump of any of these calculators'];
    check(state.model === null && JSON.stringify(state.chosen.map((item) => item.text)) ===
      JSON.stringify(given), `${t.label}: with no model chosen, the list names every file`,
    JSON.stringify(state.chosen));
    await act(t.session, ['z']);
    state = await page_state(t.session);
    const for_z = [
      'D84SE1.8xp: still needed',
      'D84SE2.8xp: chosen (16,559 bytes)',
      'D84SE1 (1).8xp: not used: its name is D84SE1.8xp with something added. Rename it to ' +
        'D84SE1.8xp, or choose the file of that name',
      'D84SE1.8xp.txt: not used: its name is D84SE1.8xp with something added. Rename it to ' +
        'D84SE1.8xp, or choose the file of that name',
      'D84BE1.8xp: not used: it is a dump of the TI-84 Plus, not of the TI-84 Plus Silver Edition',
      'D84SE2 (1).8xp: not used: its name is D84SE2.8xp with something added, and D84SE2.8xp ' +
        'is chosen already',
      'notes.txt: not used: it is not a dump of the TI-84 Plus Silver Edition'];
    check(JSON.stringify(state.chosen.map((item) => item.text)) === JSON.stringify(for_z),
      `${t.label}: with -z, each file is used or says why not, and no advice to choose again`,
      JSON.stringify(state.chosen));
  }],

  ['two files of one dump\'s name: neither is used', async (t) => {
    const z = dumps_and_image('z');
    const older = { name: 'D84SE1.8xp', bytes: randomBytes(16458) };
    const taken = await drop(t.session, 'h1', [older, ...z.files]);
    check(taken.drop_taken, `${t.label}: the page takes the drop`, JSON.stringify(taken));
    let state = await page_state(t.session);
    check(state.model === 'z' && JSON.stringify(state.chosen.map((item) => item.text)) ===
      JSON.stringify(['D84SE1.8xp: you gave 2 files named D84SE1.8xp, so none of them is used. ' +
        'Choose only one of them.', 'D84SE2.8xp: chosen (16,559 bytes)']),
    `${t.label}: the list says that neither is used`, JSON.stringify(state.chosen));
    await act(t.session, ['build']);
    state = await page_state(t.session);
    expect_failure(t, state, '*** Could not open D84SE1.8xp for reading.', 'and the build');
  }],

  ['a dropped folder\'s files are taken as if dropped one by one', async (t) => {
    if (t.session.drop_paths === null) {
      console.log(`# ${t.label}: skipped, as this engine's driver cannot drop a folder from disk`);
      return;
    }
    const z = dumps_and_image('z');
    const folder = join(scratch, `folder-${file_count}`);
    mkdirSync(join(folder, 'inner'), { recursive: true });
    writeFileSync(join(folder, z.files[0].name), z.files[0].bytes);
    writeFileSync(join(folder, 'inner', z.files[1].name), z.files[1].bytes);
    writeFileSync(join(folder, 'notes.txt'), 'the dumps of my calculator');
    await t.session.drop_paths('#drop', [folder]);
    let state = await page_state(t.session);
    for (let i = 0; i < 100 && state.chosen.length === 0; i += 1) {
      await pause(20);
      state = await page_state(t.session);
    }
    const texts = state.chosen.map((item) => item.text).sort();
    if (t.index_url.startsWith('file:')) {
      // A page opened from disk has no origin, and Chromium does not let
      // it read a dropped folder.
      check(state.model === null && JSON.stringify(texts) === JSON.stringify([`folder-${file_count}: ` +
        'a folder, whose files this browser could not read. Open the folder and choose the ' +
        'files inside it.']), `${t.label}: from disk, the list says to choose the folder's files`,
      JSON.stringify(texts));
      return;
    }
    check(state.model === 'z' && JSON.stringify(texts) === JSON.stringify([
      'D84SE1.8xp: chosen (16,558 bytes)', 'D84SE2.8xp: chosen (16,559 bytes)',
      'notes.txt: not used: it is not a dump of the TI-84 Plus Silver Edition']),
    `${t.label}: the folder's files, its inner folder's too, are listed`, JSON.stringify(texts));
    await act(t.session, ['build']);
    await expect_image(t, 'z', z.image);
  }],

  ['only the model\'s dump files are read', async (t) => {
    const z = dumps_and_image('z');
    const other = [{ name: 'D83BE2.8xp', bytes: randomBytes(16458) },
      { name: 'notes.txt', bytes: randomBytes(1000) }];
    const { paths } = write_files([...z.files, ...other]);
    await watch_reads(t.session);
    await t.session.choose('#dumps', paths);
    await act(t.session, ['z', 'build']);
    const read = await t.session.evaluate(() => window.files_read);
    check(JSON.stringify(read.sort()) === '["D84SE1.8xp","D84SE2.8xp"]',
      `${t.label}: -z reads D84SE1.8xp and D84SE2.8xp and nothing else`, JSON.stringify(read));
    await expect_image(t, 'z', z.image);
  }],

  ['a file changed on disk since it was chosen is to be chosen again', async (t) => {
    const { paths } = dumps_and_image('z');
    await t.session.choose('#dumps', paths);
    // A new transfer from the calculator, a minute later.
    writeFileSync(paths[1], randomBytes(20000));
    const later = Date.now() / 1000 + 60;
    utimesSync(paths[1], later, later);
    await act(t.session, ['build']);
    const state = await page_state(t.session);
    check(state.result === '' && !state.offered && state.verdict.startsWith('Failed') &&
      /^D84SE2\.8xp can no longer be read.*Choose it again\.$/.test(state.hint),
    `${t.label}: the page names the file and says to choose it again`, JSON.stringify(state));
  }],

  ...['#drop', 'h1'].map((target) => [`files dropped on ${target} are taken`, async (t) => {
    const { files, image } = dumps_and_image('4');
    const taken = await drop(t.session, target, files);
    check(taken.over_taken && taken.drop_taken,
      `${t.label}: the page, not the browser, takes the drag and the drop`, JSON.stringify(taken));
    const state = await page_state(t.session);
    check(state.model === '4', `${t.label}: dropping the TI-84 Plus dumps selects -4`,
      `it selected ${state.model}`);
    await act(t.session, ['build']);
    await expect_image(t, '4', image);
  }]),

  ['the outcome is in view on a 360 x 740 screen, and read out once', async (t) => {
    const { paths } = dumps_and_image('z');
    await t.session.resize(360, 740);
    await t.session.choose('#dumps', paths);
    await t.session.evaluate(() => window.scrollTo(0, 0));
    await act(t.session, ['build']);
    await pause(300);
    const seen = () => t.session.evaluate(() => {
      const box = document.getElementById('download').getBoundingClientRect();
      const verdict = document.getElementById('verdict').getBoundingClientRect();
      const live = '[role="status"], [role="alert"], [aria-live]';
      return {
        in_view: verdict.top >= 0 && (box.height === 0 || box.bottom <= window.innerHeight),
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
    let state = await seen();
    check(state.in_view && state.focus === 'download',
      `${t.label}: after a success the outcome is on screen and the download has the focus`,
      JSON.stringify(state));
    check(state.announced, `${t.label}: the outcome's lines are in a live region, read out`,
      JSON.stringify(state));
    check(state.width <= state.inner, `${t.label}: no sideways scrolling`, JSON.stringify(state));
    await t.session.evaluate(() => window.scrollTo(0, 0));
    await act(t.session, ['p', 'build']);
    await pause(300);
    state = await seen();
    check(state.in_view && !state.focus_in_live,
      `${t.label}: after a failure the outcome is on screen, read out once`, JSON.stringify(state));
  }],

  ['the list of files is read out when the files change, not at each model', async (t) => {
    const { paths } = dumps_and_image('z');
    const heard = () => t.session.evaluate(() => {
      const live = '[role="status"], [role="alert"], [aria-live]';
      return {
        list_live: document.getElementById('chosen').closest(live) !== null,
        said: Array.from(document.querySelectorAll(live)).map((region) => region.textContent)
          .filter((text) => text.includes('D84SE1.8xp')),
      };
    });
    await t.session.choose('#dumps', [paths[0]]);
    let state = await heard();
    check(!state.list_live && state.said.length === 1 &&
      state.said[0].startsWith('D84SE1.8xp: chosen (16,558 bytes)'),
    `${t.label}: a change of files is read out, and the list itself is no live region`,
    JSON.stringify(state));
    const changes = await t.session.evaluate(async () => {
      let count = 0;
      const live = document.querySelectorAll('[role="status"], [role="alert"], [aria-live]');
      const observer = new MutationObserver((records) => {
        count += records.length;
      });
      live.forEach((region) => observer.observe(region,
        { childList: true, subtree: true, characterData: true }));
      for (const option of ['4', 'p', 'z']) {
        document.querySelector(`input[name="model"][value="${option}"]`).click();
      }
      await new Promise((done) => setTimeout(done, 50));
      observer.disconnect();
      return count;
    });
    check(changes === 0, `${t.label}: moving between the models reads nothing out`,
      `${changes} changes in live regions`);
  }],

  ['the page opened without its folder, or with JavaScript off, says what to do', async (t) => {
    // Each notice's whole words once; elsewhere only how it begins.
    const unzip = 'This page needs JavaScript and the other files of its folder. Unzip ' +
      '(extract) the whole folder first, then open index.html from it.';
    const missing = (file) => `${file} is missing from this page's folder, so no image can ` +
      'be made. Unzip (extract) the whole folder again, then open index.html from it.';
    const begins = (text) => new RegExp(`^${text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}`);
    const shown = () => t.session.evaluate(() => {
      const notice = document.getElementById('notice');
      return [notice.getBoundingClientRect().height > 0 ? notice.textContent.replace(/\s+/g, ' ') : '',
        !document.getElementById('build').disabled, !document.getElementById('dumps').disabled];
    });
    const damaged = new RegExp('^The program in pageweld-wasm\\.js could not be loaded \\(.+\\): ' +
      'the file may be damaged\\. ');
    const no_wasm = 'This browser cannot run the program, as it has no WebAssembly. Open this ' +
      'page in a current Chrome, Edge, Firefox or Safari.';
    const all_but_index = web_files.filter((file) => file !== 'index.html');
    for (const [what, left_out, replaced, notice, usable] of [
      ['index.html alone', all_but_index, {}, unzip, false],
      ['without app.js', ['app.js'], {}, begins('This page needs JavaScript'), false],
      ['without pageweld-wasm.js', ['pageweld-wasm.js'], {}, missing('pageweld-wasm.js'), true],
      ['without pageweld-web.js', ['pageweld-web.js'], {},
        begins('pageweld-web.js is missing from this page\'s folder'), true],
      ['with a damaged pageweld-wasm.js', [], { 'pageweld-wasm.js': "const pageweld_wasm = 'AAAA';" },
        damaged, true],
      ['in a browser without WebAssembly', [],
        { 'pageweld-web.js': 'delete globalThis.WebAssembly; function create_pageweld() {}' },
        no_wasm, true],
    ]) {
      await t.session.open(page_copy(left_out, replaced));
      await watch_object_urls(t.session);
      const said = (text) => (typeof notice === 'string' ? text === notice : notice.test(text));
      const [shown_notice, build_usable, dumps_usable] = await shown();
      check(said(shown_notice) && build_usable === usable && dumps_usable === usable,
        `${t.label}: ${what}, the page says "${notice}"${usable ? '' : ' and cannot be used'}`,
        JSON.stringify([shown_notice, build_usable, dumps_usable]));
      if (usable) {
        await t.session.choose('#dumps', dumps_and_image('z').paths);
        await act(t.session, ['build']);
        const after = await page_state(t.session);
        check(after.verdict.startsWith('Failed') && said(after.hint) && after.hint === shown_notice,
          `${t.label}: ${what}, the button says the same`, JSON.stringify(after));
      }
    }
    await t.session.open(t.index_url);
    check(JSON.stringify(await shown()) === '["",true,true]',
      `${t.label}: the whole page shows no notice`, JSON.stringify(await shown()));
    const off = await engine.start(download_dir, { javascript: false });
    const text = await off.session.open(t.index_url)
      .then(() => off.session.evaluate(() => document.body.innerText.replace(/\s+/g, ' ')))
      .finally(() => off.session.close());
    check(text.includes('JavaScript is turned off in this browser, and ' +
      'this page cannot work without it.'), `${t.label}: with JavaScript off, the page says so`, text);
  }, { disk_only: true, load_errors: true }],

  ['in forced colours, light and dark, every control can be read', async (t) => {
    for (const scheme of ['light', 'dark']) {
      const started = await engine.start(download_dir, { forced_colors: scheme });
      if (started.skip !== undefined) {
        console.log(`# ${t.label}: skipped, as ${started.skip}`);
        return;
      }
      const { session } = started;
      try {
        await session.open(t.index_url);
        await session.resize(1024, 900);
        const { paths } = dumps_and_image('z');
        await session.choose('#dumps', paths);
        await act(session, ['build']);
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
        const violations = await axe_violations(session);
        check(violations.length === 0, `${t.label}: ${scheme}, no WCAG 2.1 A or AA violation`,
          violations.join(' | '));
      } finally {
        await session.close();
      }
    }
  }, { disk_only: true }],

  ['the page passes an accessibility audit', async (t) => {
    const { paths } = dumps_and_image('z');
    const odd = write_files([{ name: 'D84SE1 (1).8xp', bytes: randomBytes(16458) },
      { name: 'notes.txt', bytes: randomBytes(10) }, { name: 'D84SE2.8xp', bytes: randomBytes(10) }]);
    await t.session.choose('#dumps', [paths[0]]);
    let violations = await axe_violations(t.session);
    check(violations.length === 0, `${t.label}: with a dump still needed, no WCAG 2.1 A or AA violation`,
      violations.join(' | '));
    await t.session.choose('#dumps', odd.paths);
    violations = await axe_violations(t.session);
    check(violations.length === 0, `${t.label}: with odd files listed, no WCAG 2.1 A or AA violation`,
      violations.join(' | '));
    await t.session.choose('#dumps', paths);
    await act(t.session, ['build']);
    violations = await axe_violations(t.session);
    check(violations.length === 0, `${t.label}: beside an image, no WCAG 2.1 A or AA violation`,
      violations.join(' | '));
    await act(t.session, ['p', 'build']);
    violations = await axe_violations(t.session);
    check(violations.length === 0, `${t.label}: beside a failure, no WCAG 2.1 A or AA violation`,
      violations.join(' | '));
  }],
];

// Serves WEB_DIR on 127.0.0.1 and notes every path asked for.
async function start_server() {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
    '.svg': 'image/svg+xml' };
  const asked = [];
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    asked.push(path);
    const file = join(web_dir, path === '/' ? 'index.html' : path);
    let body = null;
    if (file.startsWith(web_dir + sep)) {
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
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { server, asked, url: `http://127.0.0.1:${server.address().port}/` };
}

// Runs each case on a freshly loaded page. A case marked disk_only opens
// pages of its own from disk; one marked load_errors leaves out some of the
// page's files, whose failed loads the console reports.
async function drive(session, where, base_url, index_url) {
  const only = new RegExp(process.env.PAGEWELD_PAGE_CASES ?? '');
  const from_disk = base_url.startsWith('file:');
  for (const [name, run, { disk_only = false, load_errors = false } = {}] of cases) {
    if (!only.test(name) || (disk_only && !from_disk)) {
      continue;
    }
    const label = `${engine.name}, ${where}: ${name}`;
    await session.open(index_url);
    await session.resize(1024, 900);
    await watch_object_urls(session);
    const complaints_before = session.complaints?.length;
    try {
      await run({ session, label, index_url });
    } catch (error) {
      check(false, label, `threw ${error.stack ?? error}`);
    }
    if (load_errors && session.complaints !== null) {
      session.complaints.length = complaints_before;
    }
    const outside = await session.evaluate(() => performance.getEntriesByType('resource')
      .map((entry) => entry.name));
    const foreign = outside.filter((url) => !url.startsWith(base_url) && !url.startsWith('blob:'));
    if (foreign.length > 0) {
      check(false, `${label}: no request outside the page's folder`, foreign.join(' '));
    }
  }
  if (session.complaints !== null) {
    check(session.complaints.length === 0, `${engine.name}, ${where}: no console error or warning`,
      session.complaints.join(' | '));
    session.complaints.length = 0;
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  mkdirSync(download_dir, { recursive: true });
  const started = await engine.start(download_dir);
  if (started.skip !== undefined) {
    console.log(`skipped: ${started.skip}`);
    return skip;
  }
  const { session, version } = started;
  console.log(`# ${engine.name} ${version}`);
  try {
    const folder = pathToFileURL(web_dir + sep).href;
    await drive(session, 'from disk', folder, `${folder}index.html`);
    const disk_time = median(timings);
    timings.length = 0;
    const { server, asked, url } = await start_server();
    try {
      await drive(session, 'from 127.0.0.1', url, url);
    } finally {
      server.close();
    }
    const known = new Set(['/', ...web_files.map((file) => `/${file}`)]);
    const unknown = asked.filter((path) => !known.has(path));
    check(unknown.length === 0, `${engine.name}: the server was asked only for the page's files`,
      unknown.join(' '));
    const server_time = median(timings);
    if (disk_time !== undefined && server_time !== undefined) {
      console.log(`# ${engine.name}: click to download ready for -z, median of 5: ` +
        `${disk_time.toFixed(1)} ms from disk, ${server_time.toFixed(1)} ms from 127.0.0.1`);
    }
  } finally {
    await session.close();
    rmSync(scratch, { recursive: true, force: true });
  }
  console.log(failures === 0 ? `# ${engine.name}: every check passed` : `# ${engine.name}: ${failures} failed`);
  return failures === 0 ? 0 : 1;
}

process.exitCode = await main();
