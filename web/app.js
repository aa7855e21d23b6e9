'use strict';
// The page around pageweld: it puts the chosen files into the working
// directory of a fresh instance of the program, runs the program's main with
// the model's option, as the command line does, shows the one line the
// program says and offers the image it wrote.

// What each model reads and writes, for the page's own guidance.
const models = {
  p: { name: 'TI-83 Plus', dumps: ['D83BE2.8xp'] },
  s: { name: 'TI-83 Plus Silver Edition', dumps: ['D83SE2.8xp'] },
  4: { name: 'TI-84 Plus', dumps: ['D84BE1.8xp', 'D84BE2.8xp'] },
  z: { name: 'TI-84 Plus Silver Edition', dumps: ['D84SE1.8xp', 'D84SE2.8xp'] },
};

const form = document.getElementById('form');
const dumps = document.getElementById('dumps');
const drop = document.getElementById('drop');
const chosen = document.getElementById('chosen');
const result = document.getElementById('result');
const hint = document.getElementById('hint');
const download = document.getElementById('download');
let image_url = null;

function selected_option() {
  const checked = form.querySelector('input[name="model"]:checked');
  return checked === null ? null : checked.value;
}

function chosen_names() {
  return Array.from(dumps.files, (file) => file.name);
}

function names_list(names) {
  return names.length === 1 ? names[0] : `${names[0]} and ${names[1]}`;
}

// Selects the model when the chosen names are dumps of that model only.
function select_model_by_names() {
  const names = chosen_names();
  const options = Object.keys(models).filter((option) =>
    models[option].dumps.some((dump) => names.includes(dump)));
  if (options.length === 1) {
    form.querySelector(`input[name="model"][value="${options[0]}"]`).checked = true;
  }
}

// Lists which of the model's dump files are among those chosen.
function show_chosen() {
  chosen.replaceChildren();
  const option = selected_option();
  if (option === null) {
    return;
  }
  const names = chosen_names();
  for (const dump of models[option].dumps) {
    const item = document.createElement('li');
    const found = names.includes(dump);
    item.className = found ? 'found' : 'missing';
    item.textContent = `${dump}: ${found ? 'chosen' : 'not chosen'}`;
    chosen.append(item);
  }
}

function clear_outcome() {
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
function guidance(option, line) {
  const model = models[option];
  if (/^\*\*\* Could not open .* for reading\.$/.test(line)) {
    const files = model.dumps.length === 1 ? 'a file of exactly that name'
      : 'files of exactly those names';
    return `The ${model.name} needs ${names_list(model.dumps)}: choose ${files}.`;
  }
  if (line.startsWith('*** Error while reading ')) {
    return 'A dump file holds its page at bytes 74 to 16,457, so it must be ' +
      'at least 16,458 bytes long: this one is shorter.';
  }
  return '';
}

// Runs the program once on the chosen files, in an instance of its own, so
// that nothing carries over from an earlier build.
async function build(option) {
  const files = Array.from(dumps.files);
  const contents = await Promise.all(files.map((file) => file.arrayBuffer()));
  const lines = [];
  const program = await create_pageweld({
    print: (line) => lines.push(line),
    printErr: (line) => lines.push(line),
  });
  program.FS.mkdir('/work');
  program.FS.chdir('/work');
  files.forEach((file, i) => {
    program.FS.writeFile(file.name, new Uint8Array(contents[i]));
  });
  const status = program.callMain([`-${option}`]);
  const image_name = `x${option}.rom`;
  const image = status === 0 ? program.FS.readFile(image_name) : null;
  return { status, line: lines.join('\n'), image_name, image };
}

form.addEventListener('submit', async (event) => {
  event.preventDefault();
  clear_outcome();
  const option = selected_option();
  if (option === null) {
    hint.textContent = 'Choose your calculator first.';
    form.querySelector('input[name="model"]').focus();
    return;
  }
  let outcome;
  try {
    outcome = await build(option);
  } catch (error) {
    hint.textContent = `The program could not run in this browser: ${error}`;
    return;
  }
  result.textContent = outcome.line;
  if (outcome.status !== 0) {
    hint.textContent = guidance(option, outcome.line);
    return;
  }
  image_url = URL.createObjectURL(
    new Blob([outcome.image], { type: 'application/octet-stream' }));
  download.href = image_url;
  download.download = outcome.image_name;
  download.textContent = `Download ${outcome.image_name} ` +
    `(${(outcome.image.length / 1024).toLocaleString('en')} KiB)`;
  download.hidden = false;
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

// Dropped files become the file input's choice, as if chosen there.
drop.addEventListener('dragover', (event) => {
  event.preventDefault();
  drop.classList.add('over');
});
drop.addEventListener('dragleave', () => drop.classList.remove('over'));
drop.addEventListener('drop', (event) => {
  event.preventDefault();
  drop.classList.remove('over');
  dumps.files = event.dataTransfer.files;
  dumps.dispatchEvent(new Event('change'));
});

show_chosen();
