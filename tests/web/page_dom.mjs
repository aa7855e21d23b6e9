// The page's own scripts, run under Node.js in jsdom, for tests that need
// the page's state and handlers but no real browser. open_page() loads
// web/index.html (or the page as built) and runs its scripts in their
// order in a window of its own, with what jsdom lacks given as a browser
// gives it:
// - the program, for web/'s page: pageweld-web.js's pageweld_wasi, as the
//   loader runs the program over files in memory (memory_files and run),
//   running the native tool in a folder of its own, and pageweld-wasm.js's
//   pageweld_wasm, a WebAssembly module that compiles;
//   or either missing, or a module that does not compile (the page as
//   built runs its own);
// - the file box, as a browser's: it holds the files chosen; setting its
//   value to '' empties it; the file window, opened by a click, tells of a
//   change only when the choice differs from what the box holds (by the
//   files' paths), and a cancelled window says 'cancel'; a browser may
//   also have restored files into it before the scripts run (Firefox, on
//   a reload);
// - a file chosen is a file on disk: its name, size and date are those it
//   had when chosen, and reading it later reads it as it is then
//   ('as_now', as Firefox does) or fails once it has changed ('refused',
//   as Chromium does);
// - object URLs, DataTransfer (for the file box), matchMedia and
//   scrollIntoView.
// settled() waits until the page has no work under way: every read of a
// file, compile and run of the program that the page started has ended,
// and what it did after them has run. The page's live regions are watched
// from the start: said holds every text they took. A build can be held
// back before the program starts (hold.held), or before the page's reads of
// files (hold.reads_held), until go(); hold.runs counts the program's runs.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import vm from 'node:vm';

const source_web = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'web');
// The smallest WebAssembly module: the magic number and version 1.
const empty_module = Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]);

let jsdom = null;
// Whether jsdom is installed (npm ci --prefix tests/web).
export async function have_jsdom() {
  try {
    jsdom = await import('jsdom');
    return true;
  } catch {
    return false;
  }
}

// A file chosen from PATH as the browser takes it: name, size and date
// of now; READS ('as_now' or 'refused') says how a read after a change on
// disk ends. WORK counts the reads under way; a read waits while
// HOLD.reads_held, until the test lets it go.
function disk_file(window, path, reads, work, hold) {
  const { size, mtimeMs } = statSync(path);
  const chosen = readFileSync(path);
  const read = (start, end) => held_start(hold, 'reads_held').then(() => work.track(() => {
    let now = null;
    try {
      now = readFileSync(path);
    } catch {
      now = null;
    }
    if (now === null || (reads === 'refused' && !now.equals(chosen))) {
      throw new window.DOMException('The file could not be read', 'NotReadableError');
    }
    const bytes = now.subarray(start, Math.min(end ?? now.length, now.length));
    return new Uint8Array(bytes).buffer;
  }));
  return {
    path, name: basename(path), size, lastModified: Math.floor(mtimeMs), type: '',
    slice: (start = 0, end = undefined) => ({ arrayBuffer: () => read(start, end) }),
  };
}

// Waits while HOLD[WHICH] (held: the program's runs; reads_held: the reads
// of files), until the test lets it go; what is held back is no work under
// way: it waits for the test.
const held_start = (hold, which = 'held') => (hold[which]
  ? new Promise((release) => hold.waiting.push(release)) : Promise.resolve());

// The program as the loader runs it, each run by the tool TOOL in a folder
// of its own in RUNS, which holds the files given; held back before it
// starts while HOLD.held, until the test lets it go.
function loader(window, tool, runs, work, hold) {
  return {
    memory_files: (given) => {
      const folder = mkdtempSync(join(runs, 'run-'));
      given.forEach(([name, bytes]) => writeFileSync(join(folder, name), bytes));
      const files = {
        folder,
        lines: '',
        bytes: (name) => {
          try {
            return new window.Uint8Array(readFileSync(join(folder, name)));
          } catch {
            return null;
          }
        },
        said: () => files.lines.replace(/\n$/, ''),
      };
      return files;
    },
    run: (module, args, files) => held_start(hold).then(() => work.track(async () => {
      hold.runs += 1;
      const ran = spawnSync(tool, args.slice(1), { cwd: files.folder, encoding: 'latin1' });
      files.lines = ran.stdout + ran.stderr;
      return ran.status;
    })),
  };
}

// Holds the runs of the loader's pageweld_wasi back while HOLD.held.
function hold_back(context, hold) {
  const wasi = new vm.Script('pageweld_wasi').runInContext(context);
  const { run } = wasi;
  wasi.run = (...args) => held_start(hold).then(() => {
    hold.runs += 1;
    return run(...args);
  });
}

// Opens the page. PROGRAM: { tool }, the native pageweld as the page's
// program, or { built }, the folder of the page as built, whose own
// program runs. OPTIONS: program ('tool' for PROGRAM's, or 'missing',
// 'no_wasm_file' or 'damaged'), restored (paths the file box
// holds as the page loads), languages (the browser's), reads ('as_now' or
// 'refused'), storage (the language kept, or null), left_out (scripts of
// the page that do not load), unwritten ({ CODE: [KEY...] }, keys that a
// language's words do not have yet), markup (the page as it stands when
// its scripts start, a function of index.html's: one saved after its
// scripts ran, say), served (how the page came, and whether the browser
// keeps it: 'installing', from 127.0.0.1 with the worker not yet active;
// 'kept', the worker active with its files kept; 'let_go', the worker
// active but its files let go; 'refused', its registration refused, as in a
// private window; 'no_worker', a browser that offers none; 'insecure',
// from a plain http address that is not the machine's own; 'disk', opened
// from disk).
export async function open_page({ tool = null, built = null }, options = {}) {
  const { program = 'tool', restored = [], languages = ['en-GB', 'en'], reads = 'as_now',
    storage = null, left_out = [], unwritten = {}, markup = (page) => page,
    served = 'installing' } = options;
  const web = built ?? source_web;
  const html = readFileSync(join(web, 'index.html'), 'utf8');
  // The page's scripts, in their order.
  const scripts = Array.from(html.matchAll(/<script src="([^"]+)" defer><\/script>/g),
    ([, src]) => src);
  const url = { insecure: 'http://school.test/pageweld/index.html',
    disk: pathToFileURL(join(web, 'index.html')).href }[served] ?? 'http://127.0.0.1/index.html';
  const dom = new jsdom.JSDOM(markup(html.replace(/<script [^>]*><\/script>\n/g, '')), {
    url, runScripts: 'outside-only', pretendToBeVisual: true,
  });
  const { window } = dom;
  // The service worker as the browser offers it, and each registration
  // asked of it.
  const registered = [];
  Object.defineProperty(window, 'isSecureContext', { get: () => served !== 'insecure' });
  if (!['insecure', 'no_worker'].includes(served)) {
    Object.defineProperty(window.navigator, 'serviceWorker', { value: {
      register: (script, settings) => {
        registered.push(JSON.parse(JSON.stringify({ script, settings })));
        return served === 'refused'
          ? Promise.reject(new window.DOMException('The operation is insecure.', 'SecurityError'))
          : Promise.resolve({});
      },
      ready: ['kept', 'let_go'].includes(served)
        ? Promise.resolve({ scope: 'http://127.0.0.1/' }) : new Promise(() => {}),
    } });
    // The caches of the worker, named as it names them: its files and
    // their list, which it keeps last; where the browser let the files go,
    // the list and one file.
    const cache = new Map(['pageweld-files.json', './', 'index.html', 'app.js']
      .filter((file, i) => served === 'kept' || i < 2)
      .map((file) => [new URL(file, 'http://127.0.0.1/').href, file]));
    const files = JSON.stringify(['./', 'index.html', 'app.js']);
    Object.defineProperty(window, 'caches', { value: {
      keys: async () => ['another site\'s', 'pageweld http://127.0.0.1/ 0123456789abcdef'],
      match: async (url, { cacheName }) => (cacheName.startsWith('pageweld ') && cache.has(url)
        ? { json: async () => JSON.parse(files) } : undefined),
    } });
  }
  const { document } = window;
  const context = dom.getInternalVMContext();

  // The work under way: each promise the page was handed by a read or the
  // program, until it has settled.
  const work = {
    running: 0,
    track(make) {
      work.running += 1;
      return Promise.resolve().then(make).finally(() => {
        work.running -= 1;
      });
    },
  };
  for (const name of ['compile', 'instantiate']) {
    const original = window.WebAssembly[name];
    window.WebAssembly[name] = (...args) => work.track(() => original(...args));
  }
  // What is held back, and the program's runs so far.
  const hold = { held: false, reads_held: false, waiting: [], runs: 0 };

  // Object URLs, each of a Blob, and those alive.
  const urls = new Map();
  let url_count = 0;
  window.URL.createObjectURL = (blob) => {
    url_count += 1;
    const url = `blob:http://127.0.0.1/${url_count}`;
    urls.set(url, blob);
    return url;
  };
  window.URL.revokeObjectURL = (url) => urls.delete(url);
  window.matchMedia = (query) => ({ matches: false, media: query });
  window.Element.prototype.scrollIntoView = () => {};
  Object.defineProperty(window.navigator, 'languages', { get: () => languages });
  Object.defineProperty(window.navigator, 'language', { get: () => languages[0] });
  if (storage !== null) {
    window.localStorage.setItem('pageweld-language', storage);
  }
  window.DataTransfer = class DataTransfer {
    constructor() {
      const list = [];
      this.files = list;
      this.items = { add: (file) => list.push(file) };
    }
  };

  // The file box.
  const box = document.getElementById('dumps');
  let held_files = restored.map((path) => disk_file(window, path, reads, work, hold));
  Object.defineProperty(box, 'files', {
    get: () => held_files, set: (files) => {
      held_files = Array.from(files);
    },
  });
  Object.defineProperty(box, 'value', {
    get: () => (held_files.length === 0 ? '' : `C:\\fakepath\\${held_files[0].name}`),
    set: (value) => {
      if (value === '') {
        held_files = [];
      }
    },
  });

  // What the live regions said, each text they took, from the start.
  const said = [];
  const live = document.querySelectorAll('[role="status"], [role="alert"], [aria-live]');
  live.forEach((region) => {
    region.last_said = region.textContent.trim();
  });
  const observer = new window.MutationObserver(() => {
    live.forEach((region) => {
      const text = region.textContent.trim();
      if (text !== '' && text !== region.last_said) {
        said.push(text);
      }
      region.last_said = text;
    });
  });
  live.forEach((region) => observer.observe(region,
    { childList: true, subtree: true, characterData: true }));

  // The program's scripts, which the page as built runs as they are, or
  // stand-ins.
  const own_program = built !== null && program === 'tool';
  const program_scripts = ['pageweld-web.js', 'pageweld-wasm.js'];
  const runs = mkdtempSync(join(tmpdir(), 'pageweld-dom-'));
  if (!own_program && program !== 'missing') {
    window.pageweld_wasi = loader(window, tool, runs, work, hold);
  }
  if (!own_program && program !== 'missing' && program !== 'no_wasm_file') {
    window.pageweld_wasm = (program === 'damaged' ? Buffer.from('not a module')
      : empty_module).toString('base64');
  }
  for (const src of scripts) {
    if (left_out.includes(src) || (!own_program && program_scripts.includes(src))) {
      continue;
    }
    new vm.Script(readFileSync(join(web, src), 'utf8'), { filename: src }).runInContext(context);
    if (src === 'pageweld-web.js') {
      hold_back(context, hold);
    }
    const code = /^words\/([a-z]+)\.js$/.exec(src)?.[1];
    for (const key of unwritten[code] ?? []) {
      delete window.pageweld_words[code][key];
    }
  }

  async function settled() {
    do {
      await new Promise((done) => setImmediate(done));
    } while (work.running > 0);
    await new Promise((done) => setImmediate(done));
  }
  await settled();

  const by_id = (id) => document.getElementById(id);
  const model_input = (option) => document.querySelector(`input[name="model"][value="${option}"]`);
  const page = {
    window, document, hold, said, registered,
    // The student's acts, each ended once the page has no work under way.
    // The file window opened on the file box and the files at PATHS chosen
    // in it.
    async choose(paths) {
      box.click();
      const files = paths.map((path) => disk_file(window, path, reads, work, hold));
      const same = files.length === held_files.length &&
        files.every((file, i) => file.path === held_files[i].path);
      if (!same) {
        held_files = files;
        box.dispatchEvent(new window.Event('input', { bubbles: true }));
        box.dispatchEvent(new window.Event('change', { bubbles: true }));
      }
      await settled();
    },
    // The file window opened on the file box, then cancelled.
    async cancel() {
      box.click();
      box.dispatchEvent(new window.Event('cancel'));
      await settled();
    },
    async pick(option) {
      model_input(option).click();
      await settled();
    },
    async press() {
      by_id('build').click();
      await settled();
    },
    async start_again() {
      by_id('again').click();
      await settled();
    },
    // The way to see every calculator, where the files chose one.
    async other_model() {
      by_id('other-model').click();
      await settled();
    },
    async speak(code) {
      const menu = by_id('language');
      menu.value = code;
      menu.dispatchEvent(new window.Event('change', { bubbles: true }));
      await settled();
    },
    // Lets the builds held back go on.
    async go() {
      hold.held = false;
      hold.reads_held = false;
      hold.waiting.splice(0).forEach((release) => release());
      await settled();
    },
    // What the page shows.
    state() {
      const text = (id) => by_id(id).textContent;
      const download = by_id('download');
      // A link shown that leads nowhere is a dead end for the student,
      // whatever the case checks.
      if (!download.hidden && !download.hasAttribute('href')) {
        throw new Error('the download link is shown without its address');
      }
      const checked = document.querySelector('input[name="model"]:checked');
      return {
        model: checked === null ? null : checked.value,
        busy: by_id('outcome').getAttribute('aria-busy') === 'true',
        // The outcome's name, which makes it a landmark, or null.
        landmark: by_id('outcome').getAttribute('aria-label'),
        verdict: text('verdict'),
        // The language of each part of the outcome said in one other than
        // the page's.
        other_lang: Object.fromEntries(['verdict', 'hint', 'download']
          .filter((id) => by_id(id).hasAttribute('lang')).map((id) => [id, by_id(id).lang])),
        result: text('result'),
        hint: text('hint'),
        offered: !download.hidden && download.hasAttribute('href'),
        download_name: download.getAttribute('download'),
        chosen: Array.from(document.querySelectorAll('#chosen > li'), (item) => ({
          text: (item.querySelector(':scope > span, :scope > details > summary') ?? item)
            .textContent,
          kind: item.className,
        })),
        model_hint: text('model-hint'),
        files_hint: text('files-hint'),
        // The spans that keep each calculator's name on one line, in the
        // list; and whether the page writes its names as they are written.
        names_in_list: Array.from(document.querySelectorAll('#chosen .name'),
          (name) => name.textContent),
        names_as_written: !document.body.textContent.includes('\u2011'),
        files_said: text('files-said'),
        // What the file box says, in the page's words.
        box_says: text('box-says'),
        box: held_files.map(({ name }) => name),
        notice_shown: !by_id('notice').classList.contains('off') &&
          by_id('notice').classList.contains('now'),
        notice: by_id('notice').textContent.trim().replace(/\s+/g, ' '),
        // The file box and the button, each whether it can be used.
        usable: { files: !box.disabled, build: !by_id('build').disabled },
        again_offered: !by_id('again').hidden,
        // The calculators shown, and whether the way to see them all is.
        models_shown: Array.from(document.querySelectorAll('label.model'))
          .filter((label) => !label.hidden).map((label) => label.querySelector('input').value),
        other_model_offered: !by_id('other-model').hidden,
        focus: document.activeElement?.id || document.activeElement?.value || null,
        lang: document.documentElement.lang,
        live_urls: urls.size,
        // What the page says of being kept for offline use, where it says it.
        offline: by_id('offline').hidden ? null : text('offline'),
      };
    },
    // The bytes of the image that the download link offers, or null.
    async download() {
      const blob = urls.get(by_id('download').getAttribute('href'));
      return blob === undefined ? null : Buffer.from(await blob.arrayBuffer());
    },
    close() {
      observer.disconnect();
      window.close();
      rmSync(runs, { recursive: true, force: true });
    },
  };
  return page;
}

// A folder of its own for a test's files; gone with remove().
export function scratch_folder() {
  const dir = mkdtempSync(join(tmpdir(), 'pageweld-dom-'));
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}
