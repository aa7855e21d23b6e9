'use strict';
/* global pageweld_rules, pageweld_update, pageweld_drop, pageweld_program, pageweld_offline */
// The page around pageweld: the one function that draws the whole page
// from its state, the handlers that turn what the browser tells into
// events, and the one place that takes each event through update.js's
// update step, draws, and performs the effects it gives (reads, builds,
// the focus, a scroll), whose ends come back as events. rules.js decides
// what every line of the list and every outcome says, drop.js reads what
// is dropped, program.js loads and runs the program, and offline.js, in
// the served folder alone, tells whether its files are kept.

const notice = document.getElementById('notice');

if (typeof pageweld_rules !== 'object' || pageweld_rules === null ||
    typeof pageweld_update !== 'object' || typeof pageweld_drop !== 'object' ||
    typeof pageweld_program !== 'object') {
  // A script of the page is missing: the notice's own words, in every
  // language, say what to do, and nothing can be chosen.
  notice.classList.add('now');
} else {
  start_page(pageweld_rules, pageweld_update, pageweld_drop, pageweld_program,
    typeof pageweld_offline === 'undefined' ? null : pageweld_offline);
}

function start_page(rules, update, drop, program, offline) {
  const form = document.getElementById('form');
  const model_list = document.getElementById('models');
  const model_hint = document.getElementById('model-hint');
  const other_model = document.getElementById('other-model');
  const files_hint = document.getElementById('files-hint');
  const file_box = document.getElementById('file-box');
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
  // Served, the web app manifest, one a language (none in the one file).
  const manifest_link = document.querySelector('link[rel="manifest"]');
  const language_menu = document.getElementById('language');
  const offline_line = document.getElementById('offline');
  const drop_says = drop_box.querySelector('[data-words="drop"]');
  // The file box's words with a mouse, and on a touch screen.
  const drop_keys = ['drop', 'drop_touch'];

  // Whether this is the page made into one file, whose words of a page not
  // whole say to download it again, not to unzip a folder.
  const one_file = document.querySelector('meta[name="pageweld-page"]')?.content === 'one file';
  const loaded = program.load(rules, one_file);
  const touch_screen = () => matchMedia('(pointer: coarse)').matches;
  // Whether the device keeps downloads in its Files app: an iPhone or an
  // iPad, whose Safari says it is a Mac with a touch screen.
  const files_app = /iPad|iPhone|iPod/.test(navigator.userAgent) ||
    (/Macintosh/.test(navigator.userAgent) && navigator.maxTouchPoints > 1);

  // Everything the page shows; only dispatch() changes it.
  let state = update.first_state({
    preferred: Array.from(navigator.languages ?? [navigator.language ?? 'en']),
    touch: touch_screen(), files_app, one_file });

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
    return { model, label, input, reads, also };
  });
  // Under the calculators, the way to see them all where the files chose one.
  model_list.append(other_model);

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
  // one line. Left as it is when it would say the same (the list keeps what
  // it says as its data-drawn), so that a folded line opened stays open.
  function draw_list(say) {
    // Each text with its language where that is not the page's.
    const said = (words) => {
      const lang = say.lang_of(words);
      return { text: say.text(words), lang: lang === say.code ? null : lang };
    };
    const lines = update.lines_of(rules, state).map(({ kind, words, folded = false, sub = [] }) =>
      ({ kind, folded, ...said(words), sub: sub.map(said) }));
    if (update.checking(rules, state)) {
      chosen.setAttribute('aria-busy', 'true');
    } else {
      chosen.removeAttribute('aria-busy');
    }
    const drawn = JSON.stringify(lines);
    if (chosen.dataset.drawn === drawn) {
      return;
    }
    chosen.dataset.drawn = drawn;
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
      // The files folded are drawn once the line is opened: until then the
      // thousands of a big folder are their count alone.
      summary.addEventListener('click', () => {
        if (inner.childElementCount === 0) {
          inner.append(...folded.map(({ kind, ...line }) => item(kind, line)));
        }
      });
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
  // (the notice keeps what it says as its data-drawn), so that the folded
  // words opened stay open.
  function draw_notice(say) {
    notice.classList.toggle('off', state.problem === null);
    if (state.problem === null) {
      return;
    }
    notice.classList.add('now');
    const drawn = `${say.code} ${say.text(state.problem)}`;
    if (notice.dataset.drawn === drawn) {
      return;
    }
    notice.dataset.drawn = drawn;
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
    // The app installed from the page is named in the page's language.
    const manifest = `manifest-${say.code}.webmanifest`;
    if (manifest_link !== null && manifest_link.getAttribute('href') !== manifest) {
      manifest_link.setAttribute('href', manifest);
    }
    // A phone drops nothing on a page: on a touch screen the file box only
    // asks for the files.
    document.querySelectorAll('[data-words]').forEach((element) => {
      set_words(element, rules.word(element === drop_says ? drop_keys[state.touch ? 1 : 0]
        : element.dataset.words), say);
    });
    language_menu.value = state.language;
    // Where the files chose the calculator, only that one is shown, so
    // that the button follows the list on a phone.
    const settled = state.model !== null && !state.model_by_hand && !state.models_shown;
    for (const { model, label, input, reads, also } of model_inputs) {
      input.checked = model === state.model;
      label.hidden = settled && model !== state.model;
      set_words(reads, rules.word('model_reads', { dumps: model.dumps,
        image: rules.image_name(model) }), say);
      if (also !== null) {
        set_words(also, rules.word('model_also', { names: model.also }), say);
      }
    }
    set_words(model_hint, state.asked_for_model ? rules.model_request(state.files) : [], say);
    model_list.classList.toggle('attention', state.asked_for_model);
    other_model.hidden = !settled;
    set_words(files_hint, state.asked_for_files ? rules.model_request(state.files) : [], say);
    file_box.classList.toggle('attention', state.asked_for_files);
    drop_box.classList.toggle('over', state.dragging);
    set_words(box_says, state.files.length === 0 ? rules.word('box_none')
      : rules.counted('box_count', state.files.length), say);
    draw_list(say);
    draw_outcome(say);
    draw_notice(say);
    set_text(files_said, state.files_said);
    set_words(offline_line, rules.offline_said(state.offline), say);
    offline_line.hidden = state.offline === null;
    // Nothing that could start a build is offered when none can run.
    dumps.disabled = state.problem !== null;
    build_button.disabled = state.problem !== null;
    // Starting again is offered once there is something to empty.
    again_button.hidden = state.files.length === 0 && state.reading.length === 0 &&
      state.unread.length === 0 && state.outcome === null;
  }


  // The folder read under way, by the run of the files that started it.
  let folder_read = null;

  // Takes EVENT through the update step, draws, then performs the effects.
  // An event the step does not know is a mistake of the page's: it changes
  // nothing, and the console says so.
  function dispatch(event) {
    let stepped;
    try {
      stepped = update.update(rules, state, { ...event, touch: touch_screen() });
    } catch (error) {
      console.error(error);
      return;
    }
    state = stepped.state;
    draw();
    stepped.effects.forEach(perform);
  }

  // The elements that the effects name.
  const targets = { list: () => chosen, download: () => download, files: () => dumps,
    file_box: () => file_box, outcome: () => outcome, models: () => model_list,
    first_model: () => model_inputs[0].input,
    chosen_model: () => (model_inputs.find(({ input }) => input.checked) ?? model_inputs[0]).input };

  function perform(effect) {
    switch (effect.kind) {
      case 'revoke':
        URL.revokeObjectURL(effect.url);
        break;
      case 'focus':
        targets[effect.target]().focus({ preventScroll: effect.prevent_scroll === true });
        break;
      case 'scroll':
        targets[effect.target]().scrollIntoView({ block: 'start' });
        break;
      case 'clear_file_box':
        dumps.value = '';
        break;
      case 'show_in_file_box':
        show_in_file_box(effect.files);
        break;
      case 'store_language':
        try {
          localStorage.setItem('pageweld-language', effect.code);
        } catch {
          // Kept for this visit only.
        }
        break;
      case 'read_heads':
        read_heads(effect.files).then((heads) =>
          dispatch({ type: 'heads_read', run: effect.run, heads }));
        break;
      case 'read_folders': {
        const stop = new AbortController();
        folder_read = { run: effect.run, stop };
        effect.read(stop.signal).then(({ files, unread }) => {
          folder_read = null;
          dispatch({ type: 'folders_read', run: effect.run, files, unread });
        }, () => {});
        break;
      }
      case 'stop_reading_folders':
        if (folder_read?.run === effect.run) {
          folder_read.stop.abort();
          folder_read = null;
        }
        break;
      case 'build':
        read_build(effect).then((read) =>
          dispatch({ type: 'dumps_read', run: effect.run, model: effect.model, ...read }));
        break;
      case 'run_program':
        run_program(effect).then((built) =>
          dispatch({ type: 'build_done', run: effect.run, ...built }));
        break;
      default:
        break;
    }
  }

  // The first bytes of each of FILES: as much as the check of a calculator
  // file needs, never more than the program reads of a file that cannot be
  // one; null for a file that could not be read.
  const read_heads = (files) => Promise.all(files.map(({ id, file, size }) =>
    file.slice(0, rules.read_length(size)).arrayBuffer().then((buffer) => new Uint8Array(buffer),
      () => null).then((head) => ({ id, head }))));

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

  // Reads the model's chosen dumps again, and nothing else, as they were
  // checked. Gives for each the bytes the program reads, or the first file
  // that could not be read or has changed since it was chosen.
  async function read_dumps(matches) {
    const contents = [];
    for (const { dump, file } of matches) {
      if (file === null) {
        continue;
      }
      let bytes = null;
      try {
        bytes = new Uint8Array(await file.file.slice(0, rules.read_length(file.size)).arrayBuffer());
      } catch {
        bytes = null;
      }
      // Some browsers read a file that changed on disk since it was chosen
      // as it is now: it must still hold the bytes that were checked.
      const checked = file.head ?? null;
      if (bytes === null || checked === null || bytes.length !== checked.length ||
          bytes.some((byte, i) => byte !== checked[i])) {
        return { unreadable: file };
      }
      contents.push({ dump, bytes: bytes.subarray(0, rules.program_reads) });
    }
    return { contents };
  }

  // The build BUILD's ({ model, files }) dumps read again: { contents }, or
  // what keeps the build from running (problem, or unreadable and
  // unreadable_id, the dump that could not be read as it was checked).
  async function read_build({ model, files }) {
    const { problem } = await loaded;
    if (problem !== undefined) {
      return { problem };
    }
    const read = await read_dumps(rules.match_dumps(model, files));
    // The list says so too, in its line of the dump.
    return read.unreadable === undefined ? read
      : { unreadable: read.unreadable.name, unreadable_id: read.unreadable.id };
  }

  // What the program's run on RUN_PROGRAM's ({ model, contents }) dumps had,
  // as the rules take it, and the address of the image made, or null.
  async function run_program({ model, contents }) {
    const had = { model };
    const { module } = await loaded;
    try {
      const ran = await program.run(module, model.option, rules.image_name(model), contents);
      return { had: { ...had, status: ran.status, line: ran.line, image_bytes: ran.image?.length },
        image_url: ran.image === null || ran.image === undefined ? null
          : URL.createObjectURL(new Blob([ran.image], { type: 'application/octet-stream' })) };
    } catch (error) {
      return { had: { ...had, stopped: error }, image_url: null };
    }
  }

  // What the browser tells, as events.
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    dispatch({ type: 'build_pressed' });
  });
  // The file window, opened again, gives the files chosen in it anew even
  // where they are those chosen before (a dump made again under the same
  // name, say): the browser tells of a change only when the choice differs
  // from what the file box holds, so the box lets its files go as the
  // window opens, and takes them back where the window is cancelled.
  dumps.addEventListener('click', () => dispatch({ type: 'file_window_opened' }));
  dumps.addEventListener('cancel', () => dispatch({ type: 'file_window_cancelled' }));
  const box_files = () => Array.from(dumps.files, (file) => ({ file, folder: '' }));
  dumps.addEventListener('change', () => dispatch({ type: 'files_chosen', files: box_files() }));
  form.addEventListener('change', (event) => {
    const picked = model_inputs.find(({ input }) => input === event.target);
    if (picked !== undefined) {
      dispatch({ type: 'model_chosen', option: picked.model.option });
    }
  });
  again_button.addEventListener('click', () => dispatch({ type: 'started_again' }));
  other_model.addEventListener('click', () => dispatch({ type: 'models_opened' }));
  // Files dropped anywhere on the page are taken, as if chosen; the browser
  // never opens them itself. A folder is read after the drop, as the
  // browser lets the page ask for its files only during it.
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    if (!state.dragging) {
      dispatch({ type: 'dragged_over' });
    }
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) {
      dispatch({ type: 'drag_left' });
    }
  });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    if (event.dataTransfer.files.length === 0) {
      dispatch({ type: 'dropped_nothing' });
      return;
    }
    const dropped = drop.dropped(event.dataTransfer);
    dispatch(dropped.files !== undefined ? { type: 'files_chosen', files: dropped.files }
      : { type: 'folders_dropped', folders: dropped.folders, read: dropped.read });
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
  language_menu.addEventListener('change', () =>
    dispatch({ type: 'language_chosen', code: language_menu.value }));
  language_line.classList.add('shown');
  dispatch({ type: 'started', language: first_language() });
  // A browser that restores the file box of a page loaded again (Firefox)
  // has the files of the last visit in it: the page takes them, so that
  // the list says what the box holds.
  if (dumps.files.length > 0) {
    dispatch({ type: 'files_chosen', files: box_files() });
  }
  offline?.then((kept) => dispatch({ type: 'offline_known', kept }));
  loaded.then(({ problem }) => {
    if (problem !== undefined) {
      dispatch({ type: 'program_loaded', problem });
    }
  });
}
