'use strict';
/* global pageweld_rules, pageweld_drop, pageweld_program, pageweld_offline */
// The page around pageweld: its state, the one function that draws the
// whole page from it, and the handlers that change it and draw. rules.js
// decides what every line of the list and every outcome says, drop.js
// reads what is dropped, program.js loads and runs the program, and
// offline.js, in the served folder alone, tells whether its files are kept.
//
// What the page shows is always the outcome of what is on screen: a build
// is tied to what started it by an AbortController, which every change of
// model or files, and every new build, aborts; the work on the files given
// (a dropped folder's read, the check of dumps) by another, which only new
// files abort, so that after a change of model it lands all the same.

const notice = document.getElementById('notice');

if (typeof pageweld_rules !== 'object' || pageweld_rules === null ||
    typeof pageweld_drop !== 'object' || typeof pageweld_program !== 'object') {
  // A script of the page is missing: the notice's own words, in every
  // language, say what to do, and nothing can be chosen.
  notice.classList.add('now');
} else {
  start_page(pageweld_rules, pageweld_drop, pageweld_program,
    typeof pageweld_offline === 'undefined' ? null : pageweld_offline);
}

function start_page(rules, drop, program, offline) {
  const form = document.getElementById('form');
  const model_list = document.getElementById('models');
  const model_hint = document.getElementById('model-hint');
  const dumps = document.getElementById('dumps');
  const drop_box = document.getElementById('drop');
  const box_says = document.getElementById('box-says');
  const chosen = document.getElementById('chosen');
  const files_said = document.getElementById('files-said');
  const build_button = document.getElementById('build');
  const again_button = document.getElementById('again');
  const outcome = document.getElementById('outcome');
  const verdict = document.getElementById('verdict');
  const result = document.getElementById('result');
  const hint = document.getElementById('hint');
  const download = document.getElementById('download');
  const steps = document.getElementById('steps');
  const language_line = document.getElementById('language-line');
  const language_menu = document.getElementById('language');
  const offline_line = document.getElementById('offline');

  // Everything the page shows comes from here; draw() shows it.
  const state = {
    // The language the page speaks: a code of rules.languages; and the
    // browser's language tags, of which the first of that language says
    // how its numbers and dates are written (de-CH, fr-CA).
    language: 'en',
    preferred: Array.from(navigator.languages ?? [navigator.language ?? 'en']),
    // The model chosen (an entry of rules.models) or null, and whether it
    // was chosen by hand rather than by the files' names.
    model: null,
    model_by_hand: false,
    // The model chosen by hand that the files' names replaced, or null.
    switched_from: null,
    // Every file given by the last pick or drop, each { file, name, size,
    // modified, folder, holds (once read, the name of the variable that a
    // .8xp file holds, or null) }, and the names of the last choice before
    // it that gave any (a cancelled pick gives none in some browsers).
    files: [],
    before: [],
    // What each file given was found to be once read: check_dump's word,
    // or 'unreadable'.
    checks: new WeakMap(),
    // Dropped folders still being read, and those whose files could not be.
    reading: [],
    unread: [],
    // Whether files are being dragged over the page.
    dragging: false,
    // Whether a build was asked for with no model chosen.
    asked_for_model: false,
    // The outcome shown, as the rules give it (while a build runs, theirs
    // for it), or null; and the address of its image, or null.
    outcome: null,
    image_url: null,
    // What keeps the program from running, as words (with the browser's
    // DETAIL where it gave one), or null.
    problem: null,
    // Served, whether the page's files are kept in the browser ('kept') or
    // cannot be ('cannot'); null from disk, as the one file, or until known.
    offline: null,
    // The build under way and the work on the files given, each aborted
    // when what started it has changed.
    build_run: new AbortController(),
    files_run: new AbortController(),
  };

  // For each file read: the promise of its first bytes (null when it
  // could not be read), read once.
  const heads = new WeakMap();
  // Whether this is the page made into one file, whose words of a page not
  // whole say to download it again, not to unzip a folder.
  const one_file = document.querySelector('meta[name="pageweld-page"]')?.content === 'one file';
  const loaded = program.load(rules, one_file);
  const touch_screen = () => matchMedia('(pointer: coarse)').matches;
  // Whether the device keeps downloads in its Files app: an iPhone or an
  // iPad, whose Safari says it is a Mac with a touch screen.
  const files_app = () => /iPad|iPhone|iPod/.test(navigator.userAgent) ||
    (/Macintosh/.test(navigator.userAgent) && navigator.maxTouchPoints > 1);

  // The speaker of the page's language.
  const speaker = () => rules.speaking(state.language, state.preferred);

  // Puts TEXT into ELEMENT where it says something else, each "TI-84" of
  // it in a span that keeps it on one line: the hyphen of a calculator's
  // name is no place to break, and the name stays as it is written, for a
  // student who copies it.
  const set_text = (element, text) => {
    if (element.textContent === text) {
      return;
    }
    element.replaceChildren(...text.split(/(\bTI-\d+)/).map((part, i) => {
      if (i % 2 === 0) {
        return part;
      }
      const name = document.createElement('span');
      name.className = 'name';
      name.textContent = part;
      return name;
    }).filter((part) => part !== ''));
  };
  // Marks ELEMENT as said in LANG where that is not the page's language (a
  // key the language does not have yet is said in English).
  const set_lang = (element, lang, say) => {
    if (lang === say.code) {
      element.removeAttribute('lang');
    } else if (element.lang !== lang) {
      element.lang = lang;
    }
  };
  // Says WORDS in ELEMENT.
  const set_words = (element, words, say) => {
    set_text(element, say.text(words));
    set_lang(element, say.lang_of(words), say);
  };

  // The radio buttons of the models, made once; draw() says their words.
  // A page saved as it stood and opened again has those it drew then: they
  // go, as do the menu's languages, so that there is one set, and what it
  // read out then.
  model_list.querySelectorAll('label.model').forEach((label) => label.remove());
  language_menu.replaceChildren();
  files_said.textContent = '';
  const model_inputs = rules.models.map((model) => {
    const label = document.createElement('label');
    label.className = 'model';
    const input = document.createElement('input');
    input.type = 'radio';
    input.name = 'model';
    input.value = model.option;
    const text = document.createElement('span');
    const name = document.createElement('strong');
    set_text(name, model.name);
    const reads = document.createElement('small');
    text.append(name, reads);
    let also = null;
    if (model.also.length > 0) {
      also = document.createElement('small');
      text.append(also);
    }
    label.append(input, text);
    model_list.append(label);
    return { model, input, reads, also };
  });

  const current_lines = () => rules.list_lines(state.model, { files: state.files,
    checks: state.checks, before: state.before, switched_from: state.switched_from,
    reading: state.reading, unread: state.unread, touch: touch_screen() });

  function item(kind, { text, lang }) {
    const li = document.createElement('li');
    li.className = kind;
    const span = document.createElement('span');
    set_text(span, text);
    if (lang !== null) {
      span.lang = lang;
    }
    li.append(span);
    return li;
  }

  // The list, in the words of SAY; files that are plainly no dump fold into
  // one line. Left as it is when it would say the same (LIST_DRAWN is what
  // it said last), so that a folded line opened stays open.
  let list_drawn = null;
  function draw_list(say) {
    // Each text with its language where that is not the page's.
    const said = (words) => {
      const lang = say.lang_of(words);
      return { text: say.text(words), lang: lang === say.code ? null : lang };
    };
    const lines = current_lines().map(({ kind, words, folded = false, sub = [] }) =>
      ({ kind, folded, ...said(words), sub: sub.map(said) }));
    const checking = unread_variables().length > 0 || (state.model !== null &&
      rules.match_dumps(state.model, state.files)
        .some(({ file }) => file !== null && !state.checks.has(file)));
    if (checking || state.reading.length > 0) {
      chosen.setAttribute('aria-busy', 'true');
    } else {
      chosen.removeAttribute('aria-busy');
    }
    const drawn = JSON.stringify(lines);
    if (list_drawn === drawn) {
      return;
    }
    list_drawn = drawn;
    const folded = lines.filter((line) => line.folded);
    const items = lines.filter((line) => !line.folded).map(({ kind, sub, ...line }) => {
      const li = item(kind, line);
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
      set_words(summary, rules.counted('folded', folded.length), say);
      const inner = document.createElement('ul');
      inner.append(...folded.map(({ kind, ...line }) => item(kind, line)));
      details.append(summary, inner);
      const li = document.createElement('li');
      li.className = 'folded';
      li.append(details);
      items.push(li);
    }
    chosen.replaceChildren(...items);
  }

  // The outcome, in the words of SAY: none, a build under way, or an ended
  // build's, with its image to download after a success. The program's
  // line stays as the program said it.
  function draw_outcome(say) {
    const shown = state.outcome ?? { status: 'none', verdict: [], line: '', hint: [], steps: [],
      download: null };
    if (shown.status === 'busy') {
      outcome.setAttribute('aria-busy', 'true');
    } else {
      outcome.removeAttribute('aria-busy');
    }
    // A named section is a landmark: none stands empty.
    if (shown.status === 'none') {
      outcome.removeAttribute('aria-label');
    } else {
      outcome.setAttribute('aria-label', say.say('outcome'));
    }
    outcome.className = { done: shown.doubtful ? 'outcome warn' : 'outcome good',
      failed: 'outcome bad' }[shown.status] ?? 'outcome';
    set_words(verdict, shown.verdict, say);
    set_text(result, shown.line);
    set_words(hint, shown.hint, say);
    const next = shown.steps.map(say.text);
    if (JSON.stringify(next) !== JSON.stringify(Array.from(steps.children, (li) => li.textContent))) {
      steps.replaceChildren(...shown.steps.map((words) => {
        const li = document.createElement('li');
        set_words(li, words, say);
        return li;
      }));
    }
    steps.hidden = next.length === 0;
    if (shown.download === null || state.image_url === null) {
      download.hidden = true;
      download.removeAttribute('href');
      download.removeAttribute('download');
      return;
    }
    download.href = state.image_url;
    download.download = shown.image;
    set_words(download, shown.download, say);
    download.hidden = false;
  }

  // The notice of what keeps the program from running: its words, and the
  // browser's own, folded away. Left as it is when it would say the same
  // (NOTICE_DRAWN is what it said last), so that the folded words opened
  // stay open.
  let notice_drawn = null;
  function draw_notice(say) {
    notice.hidden = state.problem === null;
    if (state.problem === null) {
      return;
    }
    notice.classList.add('now');
    const words = say.text(state.problem);
    if (notice_drawn === `${say.code} ${words}`) {
      return;
    }
    notice_drawn = `${say.code} ${words}`;
    const text = document.createElement('p');
    set_words(text, state.problem, say);
    notice.replaceChildren(text);
    if (state.problem.detail !== undefined) {
      const details = document.createElement('details');
      const summary = document.createElement('summary');
      set_words(summary, rules.word('problem_detail'), say);
      const detail = document.createElement('p');
      detail.lang = 'en';
      detail.textContent = state.problem.detail;
      details.append(summary, detail);
      notice.append(details);
    }
  }

  // Draws the whole page from the state.
  function draw() {
    const say = speaker();
    document.documentElement.lang = say.code;
    document.title = say.say('page_title');
    document.querySelectorAll('[data-words]').forEach((element) => {
      set_words(element, rules.word(element.dataset.words), say);
    });
    language_menu.value = state.language;
    for (const { model, input, reads, also } of model_inputs) {
      input.checked = model === state.model;
      set_words(reads, rules.word('model_reads', { dumps: model.dumps,
        image: rules.image_name(model) }), say);
      if (also !== null) {
        set_words(also, rules.word('model_also', { names: model.also }), say);
      }
    }
    set_words(model_hint, state.asked_for_model ? rules.model_request(state.files) : [], say);
    model_list.classList.toggle('attention', state.asked_for_model);
    drop_box.classList.toggle('over', state.dragging);
    set_words(box_says, state.files.length === 0 ? rules.word('box_none')
      : rules.counted('box_count', state.files.length), say);
    draw_list(say);
    draw_outcome(say);
    draw_notice(say);
    set_words(offline_line, rules.offline_said(state.offline), say);
    offline_line.hidden = state.offline === null;
    // Nothing that could start a build is offered when none can run.
    dumps.disabled = state.problem !== null;
    build_button.disabled = state.problem !== null;
    // Starting again is offered once there is something to empty.
    again_button.hidden = state.files.length === 0 && state.reading.length === 0 &&
      state.unread.length === 0 && state.outcome === null;
  }

  // Shows SHOWN as the outcome, with IMAGE's bytes to download or none,
  // letting the earlier image go.
  function set_outcome(shown, image = null) {
    if (state.image_url !== null) {
      URL.revokeObjectURL(state.image_url);
    }
    state.image_url = image === null ? null
      : URL.createObjectURL(new Blob([image], { type: 'application/octet-stream' }));
    state.outcome = shown;
  }

  // Drops any build under way and the outcome shown; gives the signal of
  // the next build.
  function drop_outcome() {
    state.build_run.abort();
    state.build_run = new AbortController();
    set_outcome(null);
    return state.build_run.signal;
  }

  // Drops the work on the files given before, any build and the outcome:
  // new files come. Gives the signal of the work on them.
  function drop_files() {
    state.files_run.abort();
    state.files_run = new AbortController();
    drop_outcome();
    if (state.files.length > 0) {
      state.before = state.files.map((given) => given.name);
    }
    return state.files_run.signal;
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

  // Takes the model that the files are dumps of, where there is one and it
  // is not the model chosen; a model chosen by hand that it replaces is
  // noted.
  function take_model_of_files() {
    const by_files = rules.model_by_files(state.files);
    if (by_files !== null && by_files !== state.model) {
      if (state.model !== null && state.model_by_hand) {
        state.switched_from = state.model;
      }
      state.model = by_files;
      state.model_by_hand = false;
      state.asked_for_model = false;
    }
  }

  // The files that may hold a dump whose variable has not been read yet.
  const unread_variables = () => state.files.filter(({ name, holds }) => holds === undefined &&
    rules.may_hold_dump(name));

  // Reads which variable each .8xp file holds, and, for new files
  // (WITH_SUMMARY), takes the model they are dumps of by what they hold,
  // unless the student chose one meanwhile; checks each of the model's
  // dumps that has a file, then draws, and, when WITH_SUMMARY, tells a
  // screen reader what the list says.
  async function check_dumps(signal, with_summary) {
    const chosen_before = state.model;
    for (const given of unread_variables()) {
      given.holds = rules.variable_of(given.size, await head_of(given));
    }
    if (signal.aborted) {
      return;
    }
    if (with_summary && state.model === chosen_before) {
      take_model_of_files();
    }
    const model = state.model;
    const used = model === null ? []
      : rules.match_dumps(model, state.files).filter(({ file }) => file !== null);
    for (const { file } of used) {
      const head = await head_of(file);
      state.checks.set(file, head === null || head.length !== rules.read_length(file.size)
        ? 'unreadable' : rules.check_dump(file.size, head));
    }
    if (signal.aborted) {
      return;
    }
    draw();
    if (with_summary && model === state.model) {
      files_said.textContent = speaker().list_summary(current_lines());
    }
  }

  // Puts FILES into the file box, where it holds others, so that it names
  // what the page took.
  function show_in_file_box(files) {
    if (dumps.files.length !== files.length || !files.every((file, i) => dumps.files[i] === file)) {
      try {
        const data = new DataTransfer();
        files.forEach((file) => data.items.add(file));
        dumps.files = data.files;
      } catch {
        // The input keeps its own text; the list says what was taken.
      }
    }
  }

  // Takes ENTRIES ({ file, folder }) as the files given, as if chosen in
  // the file input; UNREAD names dropped folders that could not be read.
  function take_files(entries, unread = []) {
    const signal = drop_files();
    state.files = entries.map(({ file, folder }) => ({ file, name: file.name, size: file.size,
      modified: file.lastModified, folder }));
    state.reading = [];
    state.unread = unread;
    show_in_file_box(entries.map(({ file }) => file));
    state.switched_from = null;
    // By the files' names now; by what they hold once read.
    take_model_of_files();
    // The list itself is not a live region, so that it is not read out
    // again at each move between the models; the change of files is, once
    // the dumps are checked.
    files_said.textContent = '';
    draw();
    check_dumps(signal, true);
  }

  // Takes what was dropped. A folder is read after the drop, with the list
  // saying so, and its files are taken only if no other files were given
  // meanwhile.
  function take_drop(data) {
    const dropped = drop.dropped(data);
    if (dropped.files !== undefined) {
      take_files(dropped.files);
      return;
    }
    const signal = drop_files();
    state.files = [];
    state.reading = dropped.folders;
    state.unread = [];
    draw();
    files_said.textContent = speaker().list_summary(current_lines());
    dropped.read(signal).then(({ files, unread }) => {
      if (!signal.aborted) {
        take_files(files, unread);
      }
    }, () => {});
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
        return { unreadable: file };
      }
      contents.push({ dump, bytes: bytes.subarray(0, rules.program_reads) });
    }
    return { contents };
  }

  // What a build of MODEL had, as the rules take it, and the image made.
  async function run_build(model, signal) {
    const matches = rules.match_dumps(model, state.files);
    const had = { model, files: state.files, matches, checks: state.checks,
      files_app: files_app(), one_file };
    const { module, problem } = await loaded;
    if (problem !== undefined) {
      return { had: { ...had, problem }, image: null };
    }
    const read = await read_dumps(matches);
    if (read.unreadable !== undefined) {
      // The list says so too, in its line of the dump.
      state.checks.set(read.unreadable, 'unreadable');
      return { had: { ...had, unreadable: read.unreadable.name }, image: null };
    }
    signal.throwIfAborted();
    try {
      const ran = await program.run(module, model.option, rules.image_name(model), read.contents);
      return { had: { ...had, status: ran.status, line: ran.line, image_bytes: ran.image?.length },
        image: ran.image };
    } catch (error) {
      return { had: { ...had, stopped: error }, image: null };
    }
  }

  // Builds the chosen model's image and shows the outcome, its top brought
  // into view; read out by its live region. After a success the download
  // takes the focus, and the next steps follow it.
  async function build() {
    const signal = drop_outcome();
    const model = state.model;
    set_outcome(rules.making(model));
    draw();
    const built = await run_build(model, signal).catch(() => null);
    if (built === null || signal.aborted) {
      return;
    }
    const shown = rules.outcome(built.had);
    set_outcome(shown, shown.status === 'done' ? built.image : null);
    draw();
    if (shown.to_list) {
      // The list says what each file is: it has the focus, in view.
      chosen.focus();
      return;
    }
    outcome.scrollIntoView({ block: 'start' });
    if (shown.status === 'done') {
      download.focus({ preventScroll: true });
    }
  }

  // Pressed with no model chosen: where files are given and none is a
  // dump, no calculator would help, and the list says what each file is;
  // else the page asks for a calculator.
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (state.model !== null) {
      build();
      return;
    }
    drop_outcome();
    const unmade = rules.unmade(state.files);
    state.asked_for_model = unmade === null;
    if (unmade !== null) {
      set_outcome(unmade);
      draw();
      // The list stands just above the button and the outcome below it:
      // the browser brings it into view only where it is not.
      chosen.focus();
      return;
    }
    draw();
    model_list.scrollIntoView({ block: 'start' });
    model_inputs[0].input.focus({ preventScroll: true });
  });

  // The file window, opened again, gives the files chosen in it anew even
  // where they are those chosen before (a dump made again under the same
  // name, say): the browser tells of a change only when the choice differs
  // from what the file box holds, so the box lets its files go as the
  // window opens, and takes them back where the window is cancelled.
  dumps.addEventListener('click', () => {
    dumps.value = '';
  });
  dumps.addEventListener('cancel', () => show_in_file_box(state.files.map(({ file }) => file)));
  dumps.addEventListener('change', () =>
    take_files(Array.from(dumps.files, (file) => ({ file, folder: '' }))));
  form.addEventListener('change', (event) => {
    const chosen_model = model_inputs.find(({ input }) => input === event.target)?.model;
    if (chosen_model === undefined) {
      return;
    }
    state.model = chosen_model;
    state.model_by_hand = true;
    state.switched_from = null;
    state.asked_for_model = false;
    drop_outcome();
    // The screen reader's copy of the list is of the files, not of a
    // model: it goes, so that it never tells of a list no longer shown.
    files_said.textContent = '';
    draw();
    check_dumps(state.files_run.signal, false);
  });

  // Starting again empties the list, the file box and any outcome, as if
  // the page had just been opened with the calculator chosen; the next
  // choice replaces nothing.
  again_button.addEventListener('click', () => {
    drop_files();
    state.files = [];
    state.before = [];
    state.reading = [];
    state.unread = [];
    state.switched_from = null;
    dumps.value = '';
    files_said.textContent = '';
    draw();
    dumps.focus();
  });

  // Files dropped anywhere on the page are taken, as if chosen; the browser
  // never opens them itself.
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    if (!state.dragging) {
      state.dragging = true;
      draw();
    }
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) {
      state.dragging = false;
      draw();
    }
  });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    state.dragging = false;
    if (event.dataTransfer.files.length > 0) {
      take_drop(event.dataTransfer);
    } else {
      draw();
    }
  });

  // The language kept from an earlier visit, where the browser lets the
  // page keep it, else the first of the browser's that the page has.
  function first_language() {
    let kept = null;
    try {
      kept = localStorage.getItem('pageweld-language');
    } catch {
      // No storage for this page: the browser's languages decide.
    }
    const known = rules.languages.some(({ code }) => code === kept);
    return known ? kept : rules.language_for(state.preferred);
  }

  for (const { code, words } of rules.languages) {
    const option = document.createElement('option');
    option.value = code;
    option.lang = code;
    option.textContent = words.language_name;
    language_menu.append(option);
  }
  // Says the whole page in the language chosen; the screen reader's copy
  // of the list goes, as it would say it in the language before.
  language_menu.addEventListener('change', () => {
    state.language = language_menu.value;
    try {
      localStorage.setItem('pageweld-language', state.language);
    } catch {
      // Kept for this visit only.
    }
    files_said.textContent = '';
    draw();
  });
  state.language = first_language();
  language_line.hidden = false;
  dumps.disabled = false;
  build_button.disabled = false;
  draw();
  // A browser that restores the file box of a page loaded again (Firefox)
  // has the files of the last visit in it: the page takes them, so that
  // the list says what the box holds.
  if (dumps.files.length > 0) {
    take_files(Array.from(dumps.files, (file) => ({ file, folder: '' })));
  }
  offline?.then((kept) => {
    state.offline = kept;
    draw();
  });
  loaded.then(({ problem }) => {
    if (problem !== undefined) {
      state.problem = problem;
      draw();
    }
  });
}
