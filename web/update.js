'use strict';
/* exported pageweld_update */
// The page's one update step, apart from the DOM: update(rules, state,
// event) gives the next state and the effects to perform, as data. app.js
// turns what the browser tells into events, performs the effects (a read,
// a build, the focus, a scroll) and draws the page from the state alone;
// the effects' ends come back as events. No state is changed in place:
// each step gives a new one, and each entry of its files is replaced, not
// changed.
//
// What the page shows is always the outcome of what is on screen: a build
// and the reads of the files given each carry the number of their run,
// and an event of a run that a change has since replaced does nothing.
const pageweld_update = (() => {
  // The state when the page opens. TOUCH: whether the screen is a touch
  // screen; FILES_APP: whether the device keeps downloads in its Files app;
  // ONE_FILE: whether this is the page made into one file.
  const first_state = ({ language = 'en', preferred = ['en'], touch = false, files_app = false,
    one_file = false } = {}) => ({
    // The language the page speaks, a code of rules.languages, and the
    // browser's language tags, of which the first of that language says
    // how its numbers and dates are written (de-CH, fr-CA).
    language,
    preferred,
    touch,
    files_app,
    one_file,
    // The model chosen (an entry of rules.models) or null, and whether it
    // was chosen by hand rather than by the files.
    model: null,
    model_by_hand: false,
    // Whether every calculator is shown where the files chose one (else
    // only that one, with a way to choose another).
    models_shown: false,
    // The model chosen by hand that the files replaced, or null.
    switched_from: null,
    // Every file given by the last pick or drop, each { id, file, name,
    // size, modified, folder } (size and modified null until asked of the
    // browser, but for a file named like a dump), and once its first bytes
    // are read, head
    // (null where they could not be), holds (the variable that the file
    // holds, or null) and check (check_dump's word, or
    // 'unreadable'); asked, once those bytes are asked for. And the names
    // of the last choice before it that gave any.
    files: [],
    before: [],
    // Dropped folders being read, and those whose files could not be.
    reading: [],
    unread: [],
    // Whether files are being dragged over the page.
    dragging: false,
    // Whether a build was asked for with no file given, which would name
    // the calculator; and with files given but no model chosen.
    asked_for_files: false,
    asked_for_model: false,
    // Whether the list's summary is to be said once the files given are
    // read (and the model taken by what they hold).
    summary_due: false,
    // While the other files given are read, the model taken by the files
    // named like dumps, once read, is shown at once; PROVISIONAL holds the
    // fields it replaced ({ model, model_by_hand, switched_from,
    // asked_for_model }), put back before the model is taken by all the
    // files, or null.
    provisional: null,
    // Whether a build was asked for while the files given are read: it
    // runs once they are.
    build_due: false,
    // What the screen reader's copy of the list says.
    files_said: '',
    // The outcome shown, as the rules give it (while a build runs, theirs
    // for it), or null; and the address of its image, or null.
    outcome: null,
    image_url: null,
    // What keeps the program from running, as words, or null.
    problem: null,
    // Served, whether the page's files are kept ('kept') or cannot be
    // ('cannot'); null from disk, as one file, or until known.
    offline: null,
    // The numbers of the build under way and of the reads of the files
    // given: a change starts a new run.
    build_run: 0,
    files_run: 0,
  });

  // Every event there is, each with what it sets back before it does its
  // own: 'build' drops any build under way and its outcome (its image let
  // go), 'files' the files given (their names kept as the choice before),
  // and every other name is a field back to its first value. An event of
  // any other type is a mistake of the page's code (update throws).
  const resets = {
    started: [],
    program_loaded: [],
    offline_known: [],
    files_chosen: ['build', 'files', 'switched_from', 'files_said', 'dragging', 'asked_for_files',
      'models_shown'],
    folders_dropped: ['build', 'files', 'switched_from', 'files_said', 'dragging',
      'asked_for_files', 'models_shown'],
    models_opened: [],
    folders_read: [],
    sizes_read: [],
    heads_read: [],
    model_chosen: ['build', 'switched_from', 'asked_for_files', 'asked_for_model', 'files_said',
      'summary_due', 'provisional'],
    build_pressed: ['build'],
    dumps_read: [],
    build_done: [],
    started_again: ['build', 'files', 'before', 'switched_from', 'files_said', 'summary_due',
      'asked_for_files', 'asked_for_model', 'models_shown'],
    file_window_opened: [],
    file_window_cancelled: [],
    dragged_over: [],
    drag_left: ['dragging'],
    dropped_nothing: ['dragging'],
    language_chosen: ['files_said'],
  };

  // STATE with the fields of RESET back, and the effects that takes.
  function reset(state, fields) {
    const first = first_state();
    let next = { ...state };
    const effects = [];
    for (const field of fields) {
      if (field === 'build') {
        if (state.image_url !== null) {
          effects.push({ kind: 'revoke', url: state.image_url });
        }
        next = { ...next, build_run: next.build_run + 1, outcome: null, image_url: null,
          build_due: false };
      } else if (field === 'files') {
        // A folder still being read is read no further.
        if (state.reading.length > 0) {
          effects.push({ kind: 'stop_reading_folders', run: state.files_run });
        }
        next = { ...next, ...next.provisional, provisional: null, files_run: next.files_run + 1,
          files: [], reading: [], unread: [],
          before: next.files.length > 0 ? next.files.map(({ name }) => name) : next.before };
      } else {
        next = { ...next, [field]: first[field] };
      }
    }
    return { state: next, effects };
  }

  // The rules' view of the files' checks, by entry.
  const checks_of = (files) => new Map(files.filter(({ check }) => check !== undefined)
    .map((given) => [given, given.check]));

  // The list's lines, as the rules give them.
  const lines_of = (rules, state) => rules.list_lines(state.model, { files: state.files,
    checks: checks_of(state.files), before: state.before, switched_from: state.switched_from,
    reading: state.reading, unread: state.unread, touch: state.touch });

  // What the screen reader's copy of the list says of STATE's list.
  const said_list = (rules, state) => rules.speaking(state.language, state.preferred)
    .list_summary(lines_of(rules, state));

  // The files whose first bytes are to be read: every file that may be a
  // dump by its name and size, for the variable it holds and its check (a
  // model's dumps are among them, as no other file can be one).
  const to_read = (rules, state) => state.files.filter((given) => given.head === undefined &&
    given.size !== null && rules.may_hold_dump(given.name, given.size));

  // Whether the list is still being read: a size or a read asked for and
  // not ended, or a folder being read.
  const checking = (rules, state) => state.reading.length > 0 ||
    state.files.some(rules.unchecked);

  // Asks for the first bytes of the files to read that are not asked for
  // yet: those named like dumps first, the others once they are read (so
  // that the reads of a big folder do not hold up the dumps').
  function ask_heads(rules, state) {
    const unread = to_read(rules, state);
    const named = unread.filter(({ name }) => rules.named_like_dump(name));
    const asked = (named.length > 0 ? named : unread).filter((given) => !given.asked);
    if (asked.length === 0) {
      return { state, effects: [] };
    }
    const ids = new Set(asked.map(({ id }) => id));
    return {
      state: { ...state, files: state.files.map((given) => (ids.has(given.id)
        ? { ...given, asked: true } : given)) },
      effects: [{ kind: 'read_heads', run: state.files_run, files: asked }],
    };
  }

  // Takes the model that the files are dumps of, where there is one and it
  // is not the model chosen; a model chosen by hand that it replaces is
  // noted.
  function take_model_of_files(rules, state) {
    const by_files = rules.model_by_files(state.files);
    if (by_files === null || by_files === state.model) {
      return state;
    }
    return { ...state, model: by_files, model_by_hand: false, asked_for_model: false,
      switched_from: state.model !== null && state.model_by_hand ? state.model
        : state.switched_from };
  }

  // Once the files given are read, where they are new: the model they are
  // dumps of, by what they hold (and their names where that cannot say),
  // the list's summary, and the build asked for meanwhile. Before, once
  // the files named like dumps are read, the model they give is shown
  // (a big folder's other files take seconds to read in some browsers).
  function settle(rules, state) {
    if (checking(rules, state)) {
      const named_unread = state.files.some((given) => given.head === undefined &&
        rules.named_like_dump(given.name));
      if (!state.summary_due || state.provisional !== null || named_unread) {
        return { state, effects: [] };
      }
      const taken = take_model_of_files(rules, state);
      const { model, model_by_hand, switched_from, asked_for_model } = state;
      return { state: taken === state ? state
        : { ...taken, provisional: { model, model_by_hand, switched_from, asked_for_model } },
      effects: [] };
    }
    let read = state;
    if (state.summary_due) {
      const taken = take_model_of_files(rules, { ...state, ...state.provisional,
        provisional: null });
      read = { ...taken, summary_due: false, files_said: said_list(rules, taken) };
    }
    return read.build_due ? press(rules, { ...read, build_due: false, outcome: null })
      : { state: read, effects: [] };
  }

  // The files given, ENTRIES ({ file, folder }), and UNREAD, the dropped
  // folders that could not be read. LIST, where given, is the browser's
  // own list of the files (a drop's), which the file box can take as it
  // is.
  //
  // The size of a file named like a dump is asked at once, the others' in
  // an effect (Chromium asks its browser for each, a fifth of a
  // millisecond a file from disk), so that the dumps are read first.
  function take_files(rules, state, entries, unread, list) {
    const files = entries.map(({ file, folder }, i) => {
      const named = rules.named_like_dump(file.name);
      return { id: `${state.files_run}.${i}`, file, name: file.name,
        size: named ? file.size : null, modified: named ? file.lastModified : null, folder };
    });
    const unsized = files.filter(({ size }) => size === null);
    const asked = ask_heads(rules, { ...state, files, unread, summary_due: true });
    const settled = settle(rules, asked.state);
    return { state: settled.state,
      effects: [{ kind: 'show_in_file_box', files: files.map(({ file }) => file),
        ...(list === undefined ? {} : { list }) },
        ...asked.effects,
        ...(unsized.length === 0 ? [] : [{ kind: 'read_sizes', run: state.files_run,
          files: unsized.map(({ id, file }) => ({ id, file })) }]),
        ...settled.effects] };
  }

  // The sizes and dates asked of the browser (SIZES: [{ id, size,
  // modified }]); the files that may be dumps by them are read.
  function take_sizes(rules, state, sizes) {
    const asked = new Map(sizes.map((sized) => [sized.id, sized]));
    const files = state.files.map((given) => (asked.has(given.id)
      ? { ...given, size: asked.get(given.id).size, modified: asked.get(given.id).modified }
      : given));
    const read = ask_heads(rules, { ...state, files });
    const settled = settle(rules, read.state);
    return { state: settled.state, effects: [...read.effects, ...settled.effects] };
  }

  // The first bytes read of the files given (HEADS: [{ id, head }]).
  function take_heads(rules, state, heads) {
    const read = new Map(heads.map(({ id, head }) => [id, head]));
    const files = state.files.map((given) => {
      if (!read.has(given.id)) {
        return given;
      }
      const head = read.get(given.id);
      return { ...given, head,
        holds: rules.variable_of(given.size, head),
        check: head === null || head.length !== rules.read_length(given.size) ? 'unreadable'
          : rules.check_dump(given.size, head) };
    });
    const asked = ask_heads(rules, { ...state, files });
    const settled = settle(rules, asked.state);
    return { state: settled.state, effects: [...asked.effects, ...settled.effects] };
  }

  // The outcome of a build that ended (BUILT: { had, image_url }): the
  // focus on the list where it says what each file is, else the outcome
  // brought into view, and after a success the download focused.
  function take_build(rules, state, { had, image_url }) {
    const files = had.unreadable_id === undefined ? state.files
      : state.files.map((given) => (given.id === had.unreadable_id
        ? { ...given, check: 'unreadable' } : given));
    const shown = rules.outcome({ ...had, files, matches: rules.match_dumps(had.model, files),
      checks: checks_of(files), files_app: state.files_app, one_file: state.one_file });
    const kept = shown.status === 'done' ? image_url : null;
    const effects = image_url !== null && kept === null ? [{ kind: 'revoke', url: image_url }] : [];
    if (shown.to_list) {
      effects.push({ kind: 'focus', target: 'list' });
    } else {
      effects.push({ kind: 'scroll', target: 'outcome' });
      if (shown.status === 'done') {
        effects.push({ kind: 'focus', target: 'download', prevent_scroll: true });
      }
    }
    return { state: { ...state, files, outcome: shown, image_url: kept }, effects };
  }

  // The model's dumps read again for the build (EVENT: { run, model, and
  // contents, or what kept the build from running: problem, unreadable and
  // unreadable_id }): the program is run on them, unless the build has been
  // replaced meanwhile; what kept it from running is its outcome.
  function take_dumps(rules, state, event) {
    if (event.run !== state.build_run) {
      return { state, effects: [] };
    }
    if (event.contents === undefined) {
      const { model, problem, unreadable, unreadable_id } = event;
      return take_build(rules, state, { had: problem === undefined
        ? { model, unreadable, unreadable_id } : { model, problem }, image_url: null });
    }
    return { state, effects: [{ kind: 'run_program', run: event.run, model: event.model,
      contents: event.contents }] };
  }

  // Pressed: a build of the model chosen, once the files given are read
  // (the build waits, shown as under way, till then); with none, where no
  // file is given,
  // the page asks for the files, which name the calculator; where files are
  // given and none is a dump, no calculator would help and the list says
  // what each file is; else the page asks for a calculator.
  function press(rules, state) {
    if (state.model !== null && checking(rules, state)) {
      return { state: { ...state, outcome: rules.making(state.model), build_due: true },
        effects: [] };
    }
    if (state.model !== null) {
      return { state: { ...state, outcome: rules.making(state.model) },
        effects: [{ kind: 'build', run: state.build_run, model: state.model,
          files: state.files }] };
    }
    if (state.files.length === 0) {
      return { state: { ...state, asked_for_files: true, asked_for_model: false },
        effects: [{ kind: 'scroll', target: 'file_box' },
          { kind: 'focus', target: 'files', prevent_scroll: true }] };
    }
    const unmade = rules.unmade(state.files);
    if (unmade !== null) {
      return { state: { ...state, asked_for_model: false, outcome: unmade },
        effects: [{ kind: 'focus', target: 'list' }] };
    }
    return { state: { ...state, asked_for_model: true },
      effects: [{ kind: 'scroll', target: 'models' },
        { kind: 'focus', target: 'first_model', prevent_scroll: true }] };
  }

  // What EVENT ({ type, ... }) does to STATE; an event of a run replaced
  // since does nothing (but let its image go).
  function step(rules, state, event) {
    const none = { state, effects: [] };
    switch (event.type) {
      case 'started':
        return { state: { ...state, language: event.language }, effects: [] };
      case 'program_loaded':
        return { state: { ...state, problem: event.problem ?? null }, effects: [] };
      case 'offline_known':
        return { state: { ...state, offline: event.kept }, effects: [] };
      case 'files_chosen':
        return take_files(rules, state, event.files, [], event.list);
      case 'folders_dropped':
        return { state: { ...state, reading: event.folders,
          files_said: said_list(rules, { ...state, reading: event.folders }) },
        effects: [{ kind: 'read_folders', run: state.files_run, read: event.read }] };
      case 'folders_read': {
        if (event.run !== state.files_run) {
          return none;
        }
        // (The folders' read has ended: nothing to stop.)
        const { state: cleared, effects } = reset({ ...state, reading: [] }, resets.files_chosen);
        const taken = take_files(rules, cleared, event.files, event.unread);
        return { state: taken.state, effects: [...effects, ...taken.effects] };
      }
      case 'sizes_read':
        return event.run === state.files_run ? take_sizes(rules, state, event.sizes) : none;
      case 'heads_read':
        return event.run === state.files_run ? take_heads(rules, state, event.heads) : none;
      case 'model_chosen': {
        const model = rules.models.find(({ option }) => option === event.option) ?? null;
        const chosen = { ...state, model, model_by_hand: true };
        // Files given and read: the list, changed with the model, is said
        // again as it is now.
        return { state: chosen.files.length === 0 || checking(rules, chosen) ? chosen
          : { ...chosen, files_said: said_list(rules, chosen) }, effects: [] };
      }
      case 'build_pressed':
        return press(rules, state);
      case 'dumps_read':
        return take_dumps(rules, state, event);
      case 'build_done':
        if (event.run !== state.build_run) {
          return { state, effects: event.image_url === null ? []
            : [{ kind: 'revoke', url: event.image_url }] };
        }
        return take_build(rules, state, event);
      case 'models_opened':
        return { state: { ...state, models_shown: true },
          effects: [{ kind: 'focus', target: 'chosen_model' }] };
      case 'started_again':
        return { state, effects: [{ kind: 'clear_file_box' }, { kind: 'focus', target: 'files' }] };
      case 'file_window_opened':
        return { state, effects: [{ kind: 'clear_file_box' }] };
      case 'file_window_cancelled':
        return { state, effects: [{ kind: 'show_in_file_box',
          files: state.files.map(({ file }) => file) }] };
      case 'dragged_over':
        return { state: { ...state, dragging: true }, effects: [] };
      case 'drag_left':
      case 'dropped_nothing':
        return none;
      case 'language_chosen':
        return { state: { ...state, language: event.code },
          effects: [{ kind: 'store_language', code: event.code }] };
      default:
        throw new Error(`the update step has no case for the event ${event.type}`);
    }
  }

  // The one update step: EVENT's resets, then what it does. An event may
  // say whether the screen is a touch screen now (TOUCH). Throws for an
  // event that is not one of resets'.
  function update(rules, state, event) {
    if (!Object.hasOwn(resets, event.type)) {
      throw new Error(`unknown event: ${event.type}`);
    }
    const touched = event.touch === undefined ? state : { ...state, touch: event.touch };
    const { state: cleared, effects } = reset(touched, resets[event.type]);
    const stepped = step(rules, cleared, event);
    return { state: stepped.state, effects: [...effects, ...stepped.effects] };
  }

  return { first_state, resets, update, lines_of, checking };
})();

if (typeof module === 'object') {
  module.exports = pageweld_update;
}
