'use strict';
// The page around pageweld. It lists the models, takes the chosen or dropped
// files (a dropped folder's files too), says of each file whether it is used
// and why, and on "Make the image" puts the model's dump files into the
// working directory of a fresh instance of the program, runs the program's
// main with the model's option, as the command line does, and shows the one
// line the program says beside the image it wrote.
//
// What the page shows is always the outcome of what is on screen: every
// change of model or files, and every new build, starts a new generation,
// and a build (or the reading of a dropped folder) whose generation has
// passed is dropped when it ends.

// The models: the page's only list of them.
const models = [
  { option: 'p', name: 'TI-83 Plus', dumps: ['D83BE2.8xp'] },
  { option: 's', name: 'TI-83 Plus Silver Edition', dumps: ['D83SE2.8xp'] },
  { option: '4', name: 'TI-84 Plus', dumps: ['D84BE1.8xp', 'D84BE2.8xp'] },
  { option: 'z', name: 'TI-84 Plus Silver Edition', dumps: ['D84SE1.8xp', 'D84SE2.8xp'] },
];

// A dump holds its page at byte 74, 16,384 bytes long.
const smallest_dump = 16458;

const form = document.getElementById('form');
const notice = document.getElementById('notice');
const model_list = document.getElementById('models');
const dumps = document.getElementById('dumps');
const drop = document.getElementById('drop');
const chosen = document.getElementById('chosen');
const files_said = document.getElementById('files-said');
const build_button = document.getElementById('build');
const outcome = document.getElementById('outcome');
const verdict = document.getElementById('verdict');
const result = document.getElementById('result');
const hint = document.getElementById('hint');
const download = document.getElementById('download');

const image_name = (model) => `x${model.option}.rom`;
const names_list = (names) => names.join(' and ');
const byte_count = (count) => `${count.toLocaleString('en')} ${count === 1 ? 'byte' : 'bytes'}`;
const same_name = (a, b) => a.toLowerCase() === b.toLowerCase();
const unzip_again = 'Unzip (extract) the whole folder again, then open index.html from it.';

// The program, compiled once when the page loads; every build instantiates
// it afresh. Gives the compiled module, or what keeps the page from running
// it, in words for the user.
function load_program() {
  if (typeof WebAssembly !== 'object') {
    return Promise.resolve({ problem: 'This browser cannot run the program, as it has no ' +
      'WebAssembly. Open this page in a current Chrome, Edge, Firefox or Safari.' });
  }
  const missing = [
    ['pageweld-web.js', typeof create_pageweld === 'function'],
    ['pageweld-wasm.js', typeof pageweld_wasm === 'string'],
  ].filter(([, here]) => !here).map(([file]) => file);
  if (missing.length > 0) {
    return Promise.resolve({ problem: `${names_list(missing)} ${missing.length === 1 ? 'is' : 'are'} ` +
      `missing from this page's folder, so no image can be made. ${unzip_again}` });
  }
  return WebAssembly.compile(Uint8Array.from(atob(pageweld_wasm), (c) => c.charCodeAt(0)))
    .then((module) => ({ module }), (error) => ({ problem: 'The program in pageweld-wasm.js ' +
      `could not be loaded (${error}): the file may be damaged. ${unzip_again}` }));
}
const program = load_program();

let generation = 0;
let image_url = null;
// Every file given by the last pick or drop, and the names of the last one
// before it that gave any (a cancelled pick gives none in some browsers).
let received = [];
let received_before = [];
// Names of dropped folders whose files could not be read.
let unread_folders = [];

function show_models() {
  for (const model of models) {
    const label = document.createElement('label');
    label.className = 'model';
    const input = document.createElement('input');
    input.type = 'radio';
    input.name = 'model';
    input.value = model.option;
    const text = document.createElement('span');
    const name = document.createElement('strong');
    name.textContent = model.name;
    const small = document.createElement('small');
    small.textContent = `reads ${names_list(model.dumps)}, makes ${image_name(model)}`;
    text.append(name, small);
    label.append(input, text);
    model_list.append(label);
  }
}

function selected_model() {
  const checked = form.querySelector('input[name="model"]:checked');
  return checked === null ? null : models.find((model) => model.option === checked.value);
}

// The file given for each of a model's dumps: the one whose name is the
// dump's, letter case aside, as a file system that ignores case would find
// it. Two or more such files give none, so that an old dump never wins over
// a new one by the order of a drop.
function match_dumps(model) {
  return model.dumps.map((dump) => {
    const named = received.filter((file) => same_name(file.name, dump));
    return { dump, file: named.length === 1 ? named[0] : null, named };
  });
}

// Selects the model when the given names are dumps of that model only.
function select_model_by_names() {
  const found = models.filter((model) => model.dumps.some((dump) =>
    received.some((file) => same_name(file.name, dump))));
  if (found.length === 1) {
    form.querySelector(`input[name="model"][value="${found[0].option}"]`).checked = true;
  }
}

// What a file that is not one of MODEL's dumps is, and what to do with it;
// MODEL may be null, and TAKEN names the dumps that have a file already.
function not_used(name, model, taken) {
  const all = models.flatMap((owner) => owner.dumps.map((dump) => ({ owner, dump })));
  const known = all.find(({ dump }) => same_name(name, dump));
  if (known !== undefined) {
    return model === null ? `a dump of the ${known.owner.name}`
      : `not used: it is a dump of the ${known.owner.name}, not of the ${model.name}`;
  }
  const stem = (dump) => dump.slice(0, -'.8xp'.length).toLowerCase();
  const near = all.find(({ dump }) => name.toLowerCase().startsWith(stem(dump)));
  if (near !== undefined) {
    const whose = model === near.owner ? '' : ` (a dump of the ${near.owner.name})`;
    const what = taken.includes(near.dump) ? `, and ${near.dump} is chosen already`
      : `. Rename it to ${near.dump}, or choose the file of that name`;
    return `not used: its name is ${near.dump}${whose} with something added${what}`;
  }
  return model === null ? 'not a dump of any of these calculators'
    : `not used: it is not a dump of the ${model.name}`;
}

function list_item(kind, text) {
  const item = document.createElement('li');
  item.className = kind;
  item.textContent = text;
  chosen.append(item);
}

// The line of the list for one of the model's dumps.
function dump_item({ dump, file, named }) {
  if (file !== null) {
    const from = file.name === dump ? '' : `, from your file ${file.name}`;
    if (file.size >= smallest_dump) {
      list_item('found', `${dump}: chosen (${byte_count(file.size)})${from}`);
    } else {
      const what = file.size === 0 ? 'empty (0 bytes)'
        : `too short (${byte_count(file.size)}; a dump has at least 16,458)`;
      list_item('short', `${dump}: chosen${from}, but it is ${what}. ` +
        'Dump this page from your calculator again.');
    }
  } else if (named.length > 1) {
    const names = named.every((other) => other.name === named[0].name)
      ? `${named.length} files named ${named[0].name}`
      : `${named.length} files of this name (${names_list(named.map((other) => other.name))})`;
    list_item('missing', `${dump}: you gave ${names}, so none of them is used. ` +
      'Choose only one of them.');
  } else {
    list_item(received.length > 0 ? 'missing' : 'needed', `${dump}: still needed`);
  }
}

// Lists the model's dumps, each chosen or still needed, then every other
// file given, with why it is not used.
function show_chosen() {
  chosen.replaceChildren();
  const model = selected_model();
  const matches = model === null ? [] : match_dumps(model);
  matches.forEach(dump_item);
  const used = new Set(matches.flatMap((match) => match.named));
  const taken = matches.filter((match) => match.file !== null).map((match) => match.dump);
  for (const file of received.filter((given) => !used.has(given))) {
    list_item('unused', `${file.name}: ${not_used(file.name, model, taken)}`);
  }
  for (const folder of unread_folders) {
    list_item('unused', `${folder}: a folder, whose files this browser could not read. ` +
      'Open the folder and choose the files inside it.');
  }
  // A choice replaces the one before: where the one before held one of two
  // dumps that is missing now, say how to choose both at once.
  const lost = matches.length > 1 && matches.some(({ dump, named }) =>
    named.length === 0 && received_before.some((name) => same_name(name, dump)));
  if (lost) {
    list_item('note', 'Each choice replaces the files chosen before: choose ' +
      `${names_list(model.dumps)} together. In the file window, click one, then hold Ctrl ` +
      '(\u2318 on a Mac) and click the other.');
  }
}

// Takes FILES as the files given, as if chosen in the file input.
function take_files(files, folders = []) {
  clear_outcome();
  if (received.length > 0) {
    received_before = received.map((file) => file.name);
  }
  received = files;
  unread_folders = folders;
  if (dumps.files.length !== files.length || !files.every((file, i) => dumps.files[i] === file)) {
    try {
      const data = new DataTransfer();
      files.forEach((file) => data.items.add(file));
      dumps.files = data.files;
    } catch {
      // The input keeps its own text; the list says what was taken.
    }
  }
  select_model_by_names();
  show_chosen();
  // The list itself is not a live region, so that it is not read out again
  // at each move between the models: the change of files is.
  files_said.textContent = Array.from(chosen.children, (item) => item.textContent).join('; ');
}

// Forgets the shown outcome and any build still running.
function clear_outcome() {
  generation += 1;
  outcome.removeAttribute('aria-busy');
  outcome.className = 'outcome';
  verdict.textContent = '';
  result.textContent = '';
  hint.textContent = '';
  download.hidden = true;
  download.removeAttribute('href');
  download.removeAttribute('download');
  if (image_url !== null) {
    URL.revokeObjectURL(image_url);
    image_url = null;
  }
}

// The page's own words beside a failure line of the program.
function guidance(model, line) {
  if (/^\*\*\* Could not open .* for reading\.$/.test(line)) {
    const files = model.dumps.length === 1 ? 'a file of that name' : 'both files';
    return `The ${model.name} needs ${names_list(model.dumps)}: choose ${files}.`;
  }
  if (line.startsWith('*** Error while reading ')) {
    return 'A dump file must be at least 16,458 bytes long, and this one is shorter: ' +
      'dump this page from your calculator again.';
  }
  return '';
}

// What to do with the image once it is made.
function next_steps(model) {
  return `Next: open ${image_name(model)} in your emulator. If it asks which calculator ` +
    `the image is for, choose the ${model.name}. The image holds only the calculator's ` +
    `boot code, so then send the emulator the ${model.name}'s operating system upgrade ` +
    'file (.8xu, from Texas Instruments), as you would send it any other file.';
}

// The image's size in words.
function image_size(bytes) {
  const mebibyte = 1024 * 1024;
  return bytes % mebibyte === 0 ? `${bytes / mebibyte} MiB`
    : `${(bytes / 1024).toLocaleString('en')} KiB`;
}

// Reads the model's chosen dump files, and nothing else. Gives the files'
// contents, or the name of the first file that could not be read.
async function read_dumps(matches) {
  const contents = [];
  for (const { dump, file } of matches) {
    if (file === null) {
      continue;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
      return { unreadable: file.name };
    }
    // Some browsers read a file that changed on disk since it was chosen as
    // it is now; its size then tells it from the file that was chosen.
    if (bytes.length !== file.size) {
      return { unreadable: file.name };
    }
    contents.push({ dump, bytes });
  }
  return { contents };
}

// Runs the program once on the dumps, in an instance of its own, so that
// nothing carries over from an earlier build.
async function run_program(module, model, contents) {
  const lines = [];
  // The loader calls instantiateWasm and waits for done(); when the
  // instantiation fails it never rejects, so the failure ends the race.
  let fail;
  const failed = new Promise((_, reject) => {
    fail = reject;
  });
  const instance = await Promise.race([failed, create_pageweld({
    print: (line) => lines.push(line),
    printErr: (line) => lines.push(line),
    instantiateWasm: (imports, done) => {
      WebAssembly.instantiate(module, imports).then((made) => done(made, module), fail);
      return {};
    },
  })]);
  instance.FS.mkdir('/work');
  instance.FS.chdir('/work');
  for (const { dump, bytes } of contents) {
    instance.FS.writeFile(dump, bytes);
  }
  const status = instance.callMain([`-${model.option}`]);
  const image = status === 0 ? instance.FS.readFile(image_name(model)) : null;
  return { status, line: lines.join('\n'), image };
}

// Shows an ended build's outcome, brought into view. The outcome is read out
// by its live region; after a success the download takes the focus.
function show_outcome(good, line, words) {
  outcome.removeAttribute('aria-busy');
  outcome.className = `outcome ${good ? 'good' : 'bad'}`;
  verdict.textContent = good ? 'Done: the image is ready.' : 'Failed: no image was made.';
  result.textContent = line;
  hint.textContent = words;
  outcome.scrollIntoView({ block: 'center' });
  if (good) {
    download.focus({ preventScroll: true });
  }
}

async function build(model) {
  clear_outcome();
  const started = generation;
  const current = () => started === generation;
  outcome.setAttribute('aria-busy', 'true');
  verdict.textContent = `Making ${image_name(model)}\u2026`;
  const loaded = await program;
  if (!current()) {
    return;
  }
  if (loaded.problem !== undefined) {
    show_outcome(false, '', loaded.problem);
    return;
  }
  const read = await read_dumps(match_dumps(model));
  if (!current()) {
    return;
  }
  if (read.unreadable !== undefined) {
    show_outcome(false, '', `${read.unreadable} can no longer be read: it may have ` +
      'changed or moved since it was chosen. Choose it again.');
    return;
  }
  let ran;
  try {
    ran = await run_program(loaded.module, model, read.contents);
  } catch (error) {
    if (current()) {
      show_outcome(false, '', `The program stopped with an error (${error}). Reload the ` +
        `page and try again; if it happens again, ${unzip_again.toLowerCase()}`);
    }
    return;
  }
  if (!current()) {
    return;
  }
  if (ran.status !== 0) {
    show_outcome(false, ran.line, guidance(model, ran.line));
    return;
  }
  image_url = URL.createObjectURL(new Blob([ran.image], { type: 'application/octet-stream' }));
  download.href = image_url;
  download.download = image_name(model);
  download.textContent = `Download ${image_name(model)} (${image_size(ran.image.length)})`;
  download.hidden = false;
  show_outcome(true, ran.line, next_steps(model));
}

// Gives every file below the folder ENTRY, or throws when it cannot be read.
async function folder_files(entry) {
  const reader = entry.createReader();
  const files = [];
  for (;;) {
    const batch = await new Promise((done, failed) => reader.readEntries(done, failed));
    if (batch.length === 0) {
      return files;
    }
    for (const inner of batch) {
      if (inner.isDirectory) {
        files.push(...await folder_files(inner));
      } else {
        files.push(await new Promise((done, failed) => inner.file(done, failed)));
      }
    }
  }
}

// Takes what was dropped: each file as it is, and a folder's files as if
// they had been dropped one by one. A folder is read after the drop event,
// so its files are taken only if nothing else changed meanwhile.
async function take_drop(data) {
  const items = Array.from(data.items ?? []).filter((item) => item.kind === 'file');
  if (items.length === 0) {
    take_files(Array.from(data.files));
    return;
  }
  const entries = items.map((item) => ({
    entry: typeof item.webkitGetAsEntry === 'function' ? item.webkitGetAsEntry() : null,
    file: item.getAsFile(),
  }));
  // Without a folder nothing below waits, and the files are taken at once.
  clear_outcome();
  const started = generation;
  const files = [];
  const folders = [];
  for (const { entry, file } of entries) {
    if (entry === null || !entry.isDirectory) {
      if (file !== null) {
        files.push(file);
      }
      continue;
    }
    try {
      files.push(...await folder_files(entry));
    } catch {
      folders.push(entry.name);
    }
  }
  if (started === generation) {
    take_files(files, folders);
  }
}

form.addEventListener('submit', (event) => {
  event.preventDefault();
  const model = selected_model();
  if (model === null) {
    clear_outcome();
    hint.textContent = 'Choose your calculator first.';
    form.querySelector('input[name="model"]').focus();
    return;
  }
  build(model);
});

dumps.addEventListener('change', () => take_files(Array.from(dumps.files)));
form.addEventListener('change', (event) => {
  if (event.target.name === 'model') {
    clear_outcome();
    show_chosen();
  }
});

// Files dropped anywhere on the page are taken, as if chosen; the browser
// never opens them itself.
document.addEventListener('dragover', (event) => {
  event.preventDefault();
  event.dataTransfer.dropEffect = 'copy';
  drop.classList.add('over');
});
document.addEventListener('dragleave', (event) => {
  if (event.relatedTarget === null) {
    drop.classList.remove('over');
  }
});
document.addEventListener('drop', (event) => {
  event.preventDefault();
  drop.classList.remove('over');
  if (event.dataTransfer.files.length > 0) {
    take_drop(event.dataTransfer);
  }
});

show_models();
show_chosen();
dumps.disabled = false;
build_button.disabled = false;
notice.hidden = true;
program.then(({ problem }) => {
  if (problem !== undefined) {
    notice.textContent = problem;
    notice.hidden = false;
  }
});
