'use strict';
/* global pageweld_rules, pageweld_update, pageweld_view, pageweld_effects, pageweld_drop,
   pageweld_program, pageweld_offline */
// The page around pageweld: the handlers that turn what the browser tells
// into events, and the one place that takes each event through update.js's
// update step, has view.js draw what changed, and has effects.js perform
// the effects it gives (reads, builds, the focus, a scroll), whose ends
// come back as events. rules.js decides what every line of the list and
// every outcome says, drop.js reads what is dropped, program.js loads and
// runs the program, and offline.js, in the served folder alone, tells
// whether its files are kept.

const notice = document.getElementById('notice');

if (typeof pageweld_rules !== 'object' || pageweld_rules === null ||
    typeof pageweld_update !== 'object' || typeof pageweld_view !== 'object' ||
    typeof pageweld_effects !== 'object' || typeof pageweld_drop !== 'object' ||
    typeof pageweld_program !== 'object') {
  // A script of the page is missing: the notice's own words, in every
  // language, say what to do, and nothing can be chosen.
  notice.classList.add('now');
} else {
  start_page({ rules: pageweld_rules, update: pageweld_update, view: pageweld_view,
    effects: pageweld_effects, drop: pageweld_drop, program: pageweld_program,
    offline: typeof pageweld_offline === 'undefined' ? null : pageweld_offline });
}

function start_page({ rules, update, view, effects, drop, program, offline }) {
  const form = document.getElementById('form');
  const dumps = document.getElementById('dumps');
  const again_button = document.getElementById('again');
  const other_model = document.getElementById('other-model');
  const language_menu = document.getElementById('language');

  // Whether this is the page made into one file, whose words of a page not
  // whole say to download it again, not to unzip a folder.
  const one_file = document.querySelector('meta[name="pageweld-page"]')?.content === 'one file';
  const loaded = program.load(rules, one_file);
  const touch_screen = () => matchMedia('(pointer: coarse)').matches;
  // Whether the device keeps downloads in its Files app: an iPhone or an
  // iPad, whose Safari says it is a Mac with a touch screen.
  const files_app = /iPad|iPhone|iPod/.test(navigator.userAgent) ||
    (/Macintosh/.test(navigator.userAgent) && navigator.maxTouchPoints > 1);

  // Everything the page shows; only dispatch() changes it, and the view
  // draws it: what changed since the state drawn last, null before the
  // first draw.
  let state = update.first_state({
    preferred: Array.from(navigator.languages ?? [navigator.language ?? 'en']),
    touch: touch_screen(), files_app, one_file });
  let drawn = null;
  const page = view.make_view(document, rules, update);
  const { perform } = effects.make_effects({ rules, program, loaded, target: page.target,
    dispatch: (event) => dispatch(event) });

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
    page.draw(state, drawn);
    drawn = state;
    stepped.effects.forEach(perform);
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
    const picked = page.model_inputs.find(({ input }) => input === event.target);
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
    dispatch(dropped.files !== undefined
      ? { type: 'files_chosen', files: dropped.files, list: dropped.list }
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

  // Says the whole page in the language chosen; the screen reader's copy
  // of the list goes, as it would say it in the language before.
  language_menu.addEventListener('change', () =>
    dispatch({ type: 'language_chosen', code: language_menu.value }));
  document.getElementById('language-line').classList.add('shown');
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
