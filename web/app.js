'use strict';
// The page around pageweld. It lists the models, takes the chosen or dropped
// dump files, and on "Make the image" puts the model's dump files into the
// working directory of a fresh instance of the program, runs the program's
// main with the model's option, as the command line does, and shows the one
// line the program says beside the image it wrote.
//
// What the page shows is always the outcome of what is on screen: every
// change of model or files, and every new build, starts a new generation,
// and a build whose generation has passed is dropped when it ends.

// The models: the page's only list of them.
const models = [
  { option: 'p', name: 'TI-83 Plus', dumps: ['D83BE2.8xp'] },
  { option: 's', name: 'TI-83 Plus Silver Edition', dumps: ['D83SE2.8xp'] },
  { option: '4', name: 'TI-84 Plus', dumps: ['D84BE1.8xp', 'D84BE2.8xp'] },
  { option: 'z', name: 'TI-84 Plus Silver Edition', dumps: ['D84SE1.8xp', 'D84SE2.8xp'] },
];

const form = document.getElementById('form');
const model_list = document.getElementById('models');
const dumps = document.getElementById('dumps');
const drop = document.getElementById('drop');
const chosen = document.getElementById('chosen');
const outcome = document.getElementById('outcome');
const verdict = document.getElementById('verdict');
const result = document.getElementById('result');
const hint = document.getElementById('hint');
const download = document.getElementById('download');

const image_name = (model) => `x${model.option}.rom`;
const names_list = (names) => names.join(' and ');
const byte_count = (count) => `${count.toLocaleString('en')} bytes`;

// The program, compiled once when the page loads; every build instantiates
// it afresh. A failure here is reported by the first build that needs it.
const program = (async () =>
  WebAssembly.compile(Uint8Array.from(atob(pageweld_wasm), (c) => c.charCodeAt(0))))();
program.catch(() => {});

let generation = 0;
let image_url = null;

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

// The chosen file for each of a model's dumps: the one of exactly that name,
// else the only one whose name differs from it in letter case alone, as a
// file system that ignores case would find it.
function match_dumps(model) {
  const files = Array.from(dumps.files);
  return model.dumps.map((dump) => {
    const exact = files.find((file) => file.name === dump);
    if (exact !== undefined) {
      return { dump, file: exact, others: [] };
    }
    const near = files.filter((file) => file.name.toLowerCase() === dump.toLowerCase());
    return near.length === 1 ? { dump, file: near[0], others: [] }
      : { dump, file: null, others: near.map((file) => file.name) };
  });
}

// Selects the model when the chosen names are dumps of that model only.
function select_model_by_names() {
  const names = Array.from(dumps.files, (file) => file.name.toLowerCase());
  const found = models.filter((model) =>
    model.dumps.some((dump) => names.includes(dump.toLowerCase())));
  if (found.length === 1) {
    form.querySelector(`input[name="model"][value="${found[0].option}"]`).checked = true;
  }
}

// Lists, for each of the model's dumps, the file chosen for it or that it is
// still needed.
function show_chosen() {
  chosen.replaceChildren();
  const model = selected_model();
  if (model === null) {
    return;
  }
  const any_chosen = dumps.files.length > 0;
  const matches = match_dumps(model);
  for (const { dump, file, others } of matches) {
    const item = document.createElement('li');
    if (file !== null) {
      item.className = 'found';
      const as = file.name === dump ? '' : ` as ${file.name}, which is taken as ${dump}`;
      item.textContent = `${dump}: chosen${as} (${byte_count(file.size)})`;
    } else if (others.length > 1) {
      item.className = 'missing';
      item.textContent = `${dump}: ${names_list(others)} differ from it only in ` +
        'letter case; choose one of them';
    } else {
      item.className = any_chosen ? 'missing' : 'needed';
      item.textContent = `${dump}: still needed`;
    }
    chosen.append(item);
  }
  const found = matches.filter((match) => match.file !== null).length;
  if (any_chosen && found > 0 && found < matches.length) {
    const item = document.createElement('li');
    item.className = 'note';
    item.textContent = `Choose ${names_list(model.dumps)} together, in one go: ` +
      'each choice replaces the files chosen before.';
    chosen.append(item);
  }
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
    const files = model.dumps.length === 1 ? 'a file of that name' : 'both files, in one go';
    return `The ${model.name} needs ${names_list(model.dumps)}: choose ${files}.`;
  }
  if (line.startsWith('*** Error while reading ')) {
    return 'A dump file holds its page at bytes 74 to 16,457, so it must be ' +
      'at least 16,458 bytes long: this one is shorter.';
  }
  return '';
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
async function run_program(model, contents) {
  const module = await program;
  const lines = [];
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

// Shows an ended build's outcome, brought into view.
function show_outcome(good, line, words) {
  outcome.removeAttribute('aria-busy');
  outcome.className = `outcome ${good ? 'good' : 'bad'}`;
  verdict.textContent = good ? 'Done: the image is ready.' : 'Failed: no image was made.';
  result.textContent = line;
  hint.textContent = words;
  outcome.scrollIntoView({ block: 'center' });
  (good ? download : outcome).focus({ preventScroll: true });
}

async function build(model) {
  clear_outcome();
  const started = generation;
  const current = () => started === generation;
  outcome.setAttribute('aria-busy', 'true');
  verdict.textContent = `Making ${image_name(model)}\u2026`;
  const matches = match_dumps(model);
  const read = await read_dumps(matches);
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
    ran = await run_program(model, read.contents);
  } catch (error) {
    if (current()) {
      show_outcome(false, '', `The program could not run in this browser: ${error}`);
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
  download.textContent = `Download ${image_name(model)} ` +
    `(${(ran.image.length / 1024).toLocaleString('en')} KiB)`;
  download.hidden = false;
  show_outcome(true, ran.line, '');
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

dumps.addEventListener('change', () => {
  clear_outcome();
  select_model_by_names();
  show_chosen();
});
form.addEventListener('change', (event) => {
  if (event.target.name === 'model') {
    clear_outcome();
    show_chosen();
  }
});

// Files dropped anywhere on the page become the file input's choice, as if
// chosen there; the browser never opens them itself.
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
    dumps.files = event.dataTransfer.files;
    dumps.dispatchEvent(new Event('change'));
  }
});

show_models();
show_chosen();
