'use strict';
// The page around pageweld: its DOM. rules.js says which file given is
// which dump and what every line of the page says; this script shows the
// models, takes the chosen or dropped files (a dropped folder's files
// too), checks the model's dumps, and on "Make the image" puts the model's
// dumps into the working directory of a fresh instance of the program,
// runs the program's main with the model's option, as the command line
// does, and shows the one line the program says beside the image it wrote.
//
// What the page shows is always the outcome of what is on screen: every
// change of model or files, and every new build, starts a new generation,
// and a build whose generation has passed is dropped when it ends. The
// files have a generation of their own, which a change of model leaves
// alone: a folder still being read, or a dump still being checked, then
// lands all the same.

const notice = document.getElementById('notice');
const form = document.getElementById('form');
const model_list = document.getElementById('models');
const model_hint = document.getElementById('model-hint');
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
const steps = document.getElementById('steps');
const language_line = document.getElementById('language-line');
const language_menu = document.getElementById('language');

// Shows the notice at once: a file of the page is known to be missing.
function show_notice(text) {
  if (text !== undefined) {
    notice.textContent = text;
  }
  notice.classList.add('now');
  notice.hidden = false;
}

if (typeof pageweld_rules !== 'object' || pageweld_rules === null) {
  // rules.js or words-en.js is missing: the notice's own words say what to
  // do, and nothing can be chosen.
  show_notice();
} else {
  start_page(pageweld_rules);
}

function start_page(rules) {
  const { say } = rules;

  // The program, compiled once when the page loads; every build
  // instantiates it afresh. Gives the compiled module, or what keeps the
  // page from running it, as a function that says it in the page's words.
  function load_program() {
    if (typeof WebAssembly !== 'object') {
      return Promise.resolve({ problem: () => say('no_wasm') });
    }
    const missing = [
      ['pageweld-web.js', typeof create_pageweld === 'function'],
      ['pageweld-wasm.js', typeof pageweld_wasm === 'string'],
    ].filter(([, here]) => !here).map(([file]) => file);
    if (missing.length > 0) {
      return Promise.resolve({ problem: () => say(missing.length === 1 ? 'missing_one'
        : 'missing_other', { files: rules.names_list(missing) }) });
    }
    return WebAssembly.compile(Uint8Array.from(atob(pageweld_wasm), (c) => c.charCodeAt(0)))
      .then((module) => ({ module }),
        (error) => ({ problem: () => say('damaged_program', { error }) }));
  }
  const program = load_program();

  let generation = 0;
  let files_generation = 0;
  let image_url = null;
  // Every file given by the last pick or drop, each { file, name, size,
  // modified, folder }, and the names of the last choice before it that
  // gave any (a cancelled pick gives none in some browsers).
  let received = [];
  let received_before = [];
  // Dropped folders still being read, and those whose files could not be.
  let reading_folders = [];
  let unread_folders = [];
  // The model that the files' names chose in place of one chosen by hand.
  let switched_from = null;
  let model_by_hand = false;
  // For each file read: the promise of its first bytes (null when it
  // could not be read), and what they say of it as a dump.
  const heads = new WeakMap();
  const checks = new WeakMap();
  // What the page shows beyond the list, kept as functions that say it,
  // so that a change of language says it again: the outcome with its
  // download, the request for a model, the notice.
  let shown = null;
  let asked_for_model = false;
  let notice_words = null;

  const selected_model = () => {
    const checked = form.querySelector('input[name="model"]:checked');
    return checked === null ? null : rules.models.find((model) => model.option === checked.value);
  };
  const touch_screen = () => matchMedia('(pointer: coarse)').matches;

  function show_models() {
    const checked = selected_model();
    model_list.querySelectorAll('label.model').forEach((label) => label.remove());
    for (const model of rules.models) {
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
      small.textContent = say('model_reads', { dumps: rules.names_list(model.dumps),
        image: rules.image_name(model) });
      text.append(name, small);
      if (model.also.length > 0) {
        const also = document.createElement('small');
        also.textContent = say('model_also', { names: rules.names_list(model.also) });
        text.append(also);
      }
      input.checked = model === checked;
      label.append(input, text);
      model_list.append(label);
    }
  }

  function item(kind, text) {
    const li = document.createElement('li');
    li.className = kind;
    const span = document.createElement('span');
    span.textContent = text;
    li.append(span);
    return li;
  }

  // Shows the list; files that are plainly no dump fold into one line.
  // Gives the lines shown.
  function show_chosen() {
    const model = selected_model();
    const lines = rules.list_lines(model, { files: received, checks, before: received_before,
      switched_from, reading: reading_folders, unread: unread_folders, touch: touch_screen() });
    const folded = lines.filter((line) => line.folded);
    const items = lines.filter((line) => !line.folded).map(({ kind, text, sub = [] }) => {
      const li = item(kind, text);
      if (sub.length > 0) {
        const inner = document.createElement('ul');
        inner.append(...sub.map((line) => item('candidate', line)));
        li.append(inner);
      }
      return li;
    });
    if (folded.length > 0) {
      const details = document.createElement('details');
      const summary = document.createElement('summary');
      summary.textContent = say(folded.length === 1 ? 'folded_one' : 'folded_other',
        { count: rules.number(folded.length) });
      const inner = document.createElement('ul');
      inner.append(...folded.map(({ kind, text }) => item(kind, text)));
      details.append(summary, inner);
      const li = document.createElement('li');
      li.className = 'folded';
      li.append(details);
      items.push(li);
    }
    const checking = model !== null && rules.match_dumps(model, received)
      .some(({ file }) => file !== null && !checks.has(file));
    if (checking || reading_folders.length > 0) {
      chosen.setAttribute('aria-busy', 'true');
    } else {
      chosen.removeAttribute('aria-busy');
    }
    chosen.replaceChildren(...items);
    return lines;
  }

  // Reads the first bytes of the file given, once: as much as the check of
  // a calculator file needs, never more than the program reads of a file
  // that cannot be one.
  function head_of(given) {
    if (!heads.has(given)) {
      heads.set(given, given.file.slice(0, rules.read_length(given.size)).arrayBuffer()
        .then((buffer) => new Uint8Array(buffer), () => null));
    }
    return heads.get(given);
  }

  // Checks each of the model's dumps that has a file, then shows the list
  // again, and, when WITH_SUMMARY, tells a screen reader what it says.
  async function check_dumps(with_summary) {
    const started = files_generation;
    const model = selected_model();
    const used = model === null ? []
      : rules.match_dumps(model, received).filter(({ file }) => file !== null);
    for (const { file } of used) {
      const head = await head_of(file);
      checks.set(file, head === null || head.length !== rules.read_length(file.size) ? 'unreadable'
        : rules.check_dump(file.size, head));
    }
    if (started !== files_generation) {
      return;
    }
    const lines = show_chosen();
    if (with_summary && model === selected_model()) {
      files_said.textContent = rules.list_summary(lines);
    }
  }

  // Takes ENTRIES ({ file, folder }) as the files given, as if chosen in
  // the file input; UNREAD names dropped folders that could not be read.
  function take_files(entries, unread = []) {
    files_generation += 1;
    clear_outcome();
    if (received.length > 0) {
      received_before = received.map((given) => given.name);
    }
    received = entries.map(({ file, folder }) => ({ file, name: file.name, size: file.size,
      modified: file.lastModified, folder }));
    reading_folders = [];
    unread_folders = unread;
    const files = entries.map(({ file }) => file);
    if (dumps.files.length !== files.length || !files.every((file, i) => dumps.files[i] === file)) {
      try {
        const data = new DataTransfer();
        files.forEach((file) => data.items.add(file));
        dumps.files = data.files;
      } catch {
        // The input keeps its own text; the list says what was taken.
      }
    }
    const by_names = rules.model_by_names(received);
    const before = selected_model();
    switched_from = null;
    if (by_names !== null && by_names !== before) {
      if (before !== null && model_by_hand) {
        switched_from = before;
      }
      form.querySelector(`input[name="model"][value="${by_names.option}"]`).checked = true;
      model_by_hand = false;
      clear_model_hint();
    }
    // The list itself is not a live region, so that it is not read out
    // again at each move between the models; the change of files is, once
    // the dumps are checked.
    files_said.textContent = '';
    show_chosen();
    check_dumps(true);
  }

  // Forgets the shown outcome and any build still running.
  function clear_outcome() {
    generation += 1;
    shown = null;
    outcome.removeAttribute('aria-busy');
    outcome.className = 'outcome';
    verdict.textContent = '';
    result.textContent = '';
    hint.textContent = '';
    steps.replaceChildren();
    steps.hidden = true;
    download.hidden = true;
    download.removeAttribute('href');
    download.removeAttribute('download');
    if (image_url !== null) {
      URL.revokeObjectURL(image_url);
      image_url = null;
    }
  }

  function clear_model_hint() {
    asked_for_model = false;
    model_hint.textContent = '';
    model_list.classList.remove('attention');
  }

  // Reads the model's chosen dumps again, and nothing else, as they were
  // checked. Gives for each the bytes the program reads, or the name of the
  // first file that could not be read or has changed since it was chosen.
  async function read_dumps(matches) {
    const contents = [];
    for (const { dump, file } of matches) {
      if (file === null) {
        continue;
      }
      const checked = await head_of(file);
      let bytes = null;
      try {
        bytes = new Uint8Array(await file.file.slice(0, rules.read_length(file.size)).arrayBuffer());
      } catch {
        bytes = null;
      }
      // Some browsers read a file that changed on disk since it was chosen
      // as it is now: it must still hold the bytes that were checked.
      if (bytes === null || checked === null || bytes.length !== checked.length ||
          bytes.some((byte, i) => byte !== checked[i])) {
        return { unreadable: file.name };
      }
      contents.push({ dump, bytes: bytes.subarray(0, rules.program_reads) });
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
    const image = status === 0 ? instance.FS.readFile(rules.image_name(model)) : null;
    return { status, line: lines.join('\n'), image };
  }

  // Says the shown outcome in the page's words; the program's line stays
  // as the program said it.
  function say_outcome() {
    const { good, line, words, next, offer } = shown;
    verdict.textContent = say(good ? 'done' : 'failed');
    result.textContent = line;
    hint.textContent = words();
    steps.replaceChildren(...next().map((text) => {
      const li = document.createElement('li');
      li.textContent = text;
      return li;
    }));
    steps.hidden = steps.children.length === 0;
    if (offer !== null) {
      download.textContent = offer();
    }
  }

  // Shows an ended build's outcome, its top brought into view. WORDS, NEXT
  // and OFFER say the page's words beside the program's LINE, the steps
  // after a success and the download's words. The outcome is read out by
  // its live region; after a success the download takes the focus, and the
  // next steps follow it.
  function show_outcome(good, line, words, next = () => [], offer = null) {
    outcome.removeAttribute('aria-busy');
    outcome.className = `outcome ${good ? 'good' : 'bad'}`;
    shown = { good, line, words, next, offer };
    say_outcome();
    outcome.scrollIntoView({ block: 'start' });
    if (good) {
      download.focus({ preventScroll: true });
    }
  }

  async function build(model) {
    clear_outcome();
    const started = generation;
    const current = () => started === generation;
    outcome.setAttribute('aria-busy', 'true');
    verdict.textContent = say('making', { image: rules.image_name(model) });
    const loaded = await program;
    if (!current()) {
      return;
    }
    if (loaded.problem !== undefined) {
      show_outcome(false, '', loaded.problem);
      return;
    }
    const matches = rules.match_dumps(model, received);
    const read = await read_dumps(matches);
    if (!current()) {
      return;
    }
    if (read.unreadable !== undefined) {
      show_outcome(false, '', () => say('unreadable', { file: read.unreadable }));
      return;
    }
    let ran;
    try {
      ran = await run_program(loaded.module, model, read.contents);
    } catch (error) {
      if (current()) {
        show_outcome(false, '', () => say('stopped', { error }));
      }
      return;
    }
    if (!current()) {
      return;
    }
    if (ran.status !== 0) {
      show_outcome(false, ran.line, () => rules.guidance(model, ran.line, matches));
      return;
    }
    image_url = URL.createObjectURL(new Blob([ran.image], { type: 'application/octet-stream' }));
    download.href = image_url;
    download.download = rules.image_name(model);
    download.hidden = false;
    show_outcome(true, ran.line, () => rules.warnings(matches, checks).join(' '),
      () => rules.next_steps(model), () => say('download', { image: rules.image_name(model),
        size: rules.image_size(ran.image.length) }));
  }

  // Gives every file below the folder handle DIRECTORY as { file, folder },
  // PATH being the folder's own path.
  async function handle_files(directory, path) {
    const files = [];
    for await (const handle of directory.values()) {
      if (handle.kind === 'directory') {
        files.push(...await handle_files(handle, `${path}/${handle.name}`));
      } else {
        files.push({ file: await handle.getFile(), folder: path });
      }
    }
    return files;
  }

  // The same through the older entries of a drop.
  async function entry_files(entry) {
    const reader = entry.createReader();
    const files = [];
    for (;;) {
      const batch = await new Promise((done, failed) => reader.readEntries(done, failed));
      if (batch.length === 0) {
        return files;
      }
      for (const inner of batch) {
        if (inner.isDirectory) {
          files.push(...await entry_files(inner));
        } else {
          files.push({ file: await new Promise((done, failed) => inner.file(done, failed)),
            folder: entry.fullPath.replace(/^\//, '') });
        }
      }
    }
  }

  // Takes what was dropped: each file as it is, and a folder's files as if
  // they had been dropped one by one. Every item must be asked for during
  // the drop event; a folder is read after it, with the list saying so, and
  // its files are taken only if no other files were given meanwhile.
  function take_drop(data) {
    const items = Array.from(data.items ?? []).filter((dropped) => dropped.kind === 'file');
    if (items.length === 0) {
      take_files(Array.from(data.files, (file) => ({ file, folder: '' })));
      return;
    }
    const asked = items.map((dropped) => ({
      handle: typeof dropped.getAsFileSystemHandle === 'function'
        ? dropped.getAsFileSystemHandle().catch(() => null) : Promise.resolve(null),
      entry: typeof dropped.webkitGetAsEntry === 'function' ? dropped.webkitGetAsEntry() : null,
      file: dropped.getAsFile(),
    }));
    const folders = asked.filter(({ entry }) => entry?.isDirectory);
    if (folders.length === 0) {
      take_files(asked.filter(({ file }) => file !== null).map(({ file }) => ({ file, folder: '' })));
      return;
    }
    files_generation += 1;
    const started = files_generation;
    clear_outcome();
    if (received.length > 0) {
      received_before = received.map((given) => given.name);
    }
    received = [];
    reading_folders = folders.map(({ entry }) => entry.name);
    files_said.textContent = rules.list_summary(show_chosen());
    read_drop(asked).then(({ files, unread }) => {
      if (started === files_generation) {
        take_files(files, unread);
      }
    });
  }

  async function read_drop(asked) {
    const files = [];
    const unread = [];
    for (const { handle, entry, file } of asked) {
      if (entry === null || !entry.isDirectory) {
        if (file !== null) {
          files.push({ file, folder: '' });
        }
        continue;
      }
      const directory = await handle;
      try {
        files.push(...(directory?.kind === 'directory' ? await handle_files(directory, entry.name)
          : await entry_files(entry)));
      } catch {
        unread.push(entry.name);
      }
    }
    return { files, unread };
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const model = selected_model();
    if (model === null) {
      clear_outcome();
      asked_for_model = true;
      model_hint.textContent = say('choose_model');
      model_list.classList.add('attention');
      model_list.scrollIntoView({ block: 'start' });
      form.querySelector('input[name="model"]').focus({ preventScroll: true });
      return;
    }
    build(model);
  });

  dumps.addEventListener('change', () =>
    take_files(Array.from(dumps.files, (file) => ({ file, folder: '' }))));
  form.addEventListener('change', (event) => {
    if (event.target.name === 'model') {
      model_by_hand = true;
      switched_from = null;
      clear_model_hint();
      clear_outcome();
      // The screen reader's copy of the list is of the files, not of a
      // model: it goes, so that it never tells of a list no longer shown.
      files_said.textContent = '';
      show_chosen();
      check_dumps(false);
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

  // Says everything on the page in its language: its own text, the models,
  // the list, the outcome, the request for a model and the notice. The
  // screen reader's copy of the list goes, as it would say it in the
  // language before.
  function say_page() {
    const code = language_menu.value;
    document.documentElement.lang = code;
    document.title = say('page_title');
    document.querySelectorAll('[data-words]').forEach((element) => {
      element.textContent = say(element.dataset.words);
    });
    document.querySelectorAll('[data-words-label]').forEach((element) => {
      element.setAttribute('aria-label', say(element.dataset.wordsLabel));
    });
    show_models();
    show_chosen();
    files_said.textContent = '';
    if (shown !== null) {
      say_outcome();
    } else if (outcome.getAttribute('aria-busy') === 'true') {
      verdict.textContent = say('making', { image: rules.image_name(selected_model()) });
    }
    if (asked_for_model) {
      model_hint.textContent = say('choose_model');
    }
    if (notice_words !== null) {
      notice.textContent = notice_words();
    }
  }

  // The language kept from an earlier visit, where the browser lets the
  // page keep it, else the first of the browser's that the page has.
  function first_language() {
    let kept = null;
    try {
      kept = localStorage.getItem('pageweld-language');
    } catch {
      // No storage for this page: the browser's languages decide.
    }
    const wanted = kept ?? rules.language_for(navigator.languages ?? [navigator.language ?? 'en']);
    return rules.set_language(wanted);
  }

  for (const { code, name } of rules.languages) {
    const option = document.createElement('option');
    option.value = code;
    option.lang = code;
    option.textContent = name;
    language_menu.append(option);
  }
  language_menu.value = first_language();
  language_menu.addEventListener('change', () => {
    rules.set_language(language_menu.value);
    try {
      localStorage.setItem('pageweld-language', language_menu.value);
    } catch {
      // Kept for this visit only.
    }
    say_page();
  });
  language_line.hidden = false;
  say_page();
  dumps.disabled = false;
  build_button.disabled = false;
  notice.hidden = true;
  program.then(({ problem }) => {
    if (problem !== undefined) {
      notice_words = problem;
      show_notice(problem());
    }
  });
}
