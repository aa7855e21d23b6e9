'use strict';
/* exported pageweld_view */
// The page's view, apart from its handlers and effects: make_view(document,
// rules, update) takes the page's elements and makes the calculators' radio
// buttons and the language menu once; its draw(state, previous) draws the
// page from STATE alone, and only the parts drawn from a field that is not
// PREVIOUS's, the state drawn last (null: every part). The update step gives
// a field it changes a new value and keeps the others as they were, so a
// part is drawn again exactly when a field it is drawn from has changed: a
// big folder's list is not said again at each step of a build.
const pageweld_view = (() => {
  // The fields of the state that each part is drawn from, by part. Every
  // part speaks the page's language.
  const speaking = ['language', 'preferred'];
  const inputs = {
    words: [...speaking, 'touch'],
    models: [...speaking, 'model', 'model_by_hand', 'models_shown'],
    hints: [...speaking, 'asked_for_model', 'asked_for_files', 'files'],
    box: [...speaking, 'files', 'dragging'],
    list: [...speaking, 'model', 'files', 'before', 'switched_from', 'reading', 'unread', 'touch'],
    outcome: [...speaking, 'outcome', 'image_url'],
    notice: [...speaking, 'problem'],
    said: ['files_said'],
    offline: [...speaking, 'offline'],
    controls: ['problem', 'files', 'reading', 'unread', 'outcome'],
  };

  function make_view(document, rules, update) {
    const by_id = (id) => document.getElementById(id);
    const model_list = by_id('models');
    const model_hint = by_id('model-hint');
    const other_model = by_id('other-model');
    const files_hint = by_id('files-hint');
    const file_box = by_id('file-box');
    const dumps = by_id('dumps');
    const drop_box = by_id('drop');
    const box_says = by_id('box-says');
    const chosen = by_id('chosen');
    const files_said = by_id('files-said');
    const build_button = by_id('build');
    const actions = build_button.parentElement;
    const again_button = by_id('again');
    const outcome = by_id('outcome');
    const verdict = by_id('verdict');
    const result = by_id('result');
    const hint = by_id('hint');
    const download = by_id('download');
    const steps = by_id('steps');
    const notice = by_id('notice');
    const language_menu = by_id('language');
    const offline_line = by_id('offline');
    // Served, the web app manifest, one a language (none in the one file).
    const manifest_link = document.querySelector('link[rel="manifest"]');
    const drop_says = drop_box.querySelector('[data-words="drop"]');
    // The file box's words with a mouse, and on a touch screen.
    const drop_keys = ['drop', 'drop_touch'];

    // Puts TEXT into ELEMENT where it says something else, each "TI-84" of
    // it in a span that keeps it on one line: the hyphen of a calculator's
    // name is no place to break, and the name stays as it is written, for
    // a student who copies it.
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
    // Marks ELEMENT as said in LANG where that is not the page's language
    // (a key the language does not have yet is said in English).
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
    // A page saved as it stood and opened again has those it drew then:
    // they go, as do the menu's languages, so that there is one set, and
    // what it read out then.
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
    // Under the calculators, the way to see them all where the files chose
    // one.
    model_list.append(other_model);
    for (const { code, words } of rules.languages) {
      const option = document.createElement('option');
      option.value = code;
      option.lang = code;
      option.textContent = words.language_name;
      language_menu.append(option);
    }

    // The page's words, in its language; on a touch screen the file box
    // only asks for the files, as a phone drops nothing on a page.
    function draw_words(state, say) {
      document.documentElement.lang = say.code;
      document.title = say.say('page_title');
      // The app installed from the page is named in the page's language.
      const manifest = `manifest-${say.code}.webmanifest`;
      if (manifest_link !== null && manifest_link.getAttribute('href') !== manifest) {
        manifest_link.setAttribute('href', manifest);
      }
      document.querySelectorAll('[data-words]').forEach((element) => {
        set_words(element, rules.word(element === drop_says ? drop_keys[state.touch ? 1 : 0]
          : element.dataset.words), say);
      });
      language_menu.value = state.language;
    }

    // The calculators: where the files chose one, only that one is shown,
    // after the button, which then follows the list, for a phone's
    // screen and in the keyboard's order alike: the files have said all
    // that is needed.
    function draw_models(state, say) {
      const settled = state.model !== null && !state.model_by_hand && !state.models_shown;
      const next = settled ? model_list : model_list.nextElementSibling;
      if (next !== actions && actions.nextElementSibling !== next) {
        model_list.parentElement.insertBefore(actions, next);
      }
      for (const { model, label, input, reads, also } of model_inputs) {
        input.checked = model === state.model;
        label.hidden = settled && model !== state.model;
        set_words(reads, rules.word('model_reads', { dumps: model.dumps,
          image: rules.image_name(model) }), say);
        if (also !== null) {
          set_words(also, rules.word('model_also', { names: model.also }), say);
        }
      }
      other_model.hidden = !settled;
    }

    function draw_hints(state, say) {
      set_words(model_hint, state.asked_for_model ? rules.model_request(state.files) : [], say);
      model_list.classList.toggle('attention', state.asked_for_model);
      set_words(files_hint, state.asked_for_files ? rules.model_request(state.files) : [], say);
      file_box.classList.toggle('attention', state.asked_for_files);
    }

    function draw_box(state, say) {
      drop_box.classList.toggle('over', state.dragging);
      set_words(box_says, state.files.length === 0 ? rules.word('box_none')
        : rules.counted('box_count', state.files.length), say);
    }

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

    // The list; files that are plainly no dump fold into one line. Left as
    // it is when it would say the same (the list keeps what it says as its
    // data-drawn), so that a folded line opened stays open.
    function draw_list(state, say) {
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
        // The files folded are drawn once the line is opened: until then
        // the thousands of a big folder are their count alone.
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

    // The outcome: none, a build under way, or an ended build's, with its
    // image to download after a success. The program's line stays as the
    // program said it.
    function draw_outcome(state, say) {
      const shown = state.outcome ?? { status: 'none', verdict: [], line: '', hint: [],
        steps: [], download: null };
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
      if (JSON.stringify(next) !== JSON.stringify(Array.from(steps.children,
        (li) => li.textContent))) {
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
        set_text(download, '');
        return;
      }
      download.href = state.image_url;
      download.download = shown.image;
      set_words(download, shown.download, say);
      download.hidden = false;
    }

    // The notice of what keeps the program from running: its words, and
    // the browser's own, folded away. Left as it is when it would say the
    // same (the notice keeps what it says as its data-drawn), so that the
    // folded words opened stay open.
    function draw_notice(state, say) {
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

    function draw_said(state) {
      set_text(files_said, state.files_said);
    }

    function draw_offline(state, say) {
      set_words(offline_line, rules.offline_said(state.offline), say);
      offline_line.hidden = state.offline === null;
    }

    function draw_controls(state) {
      // Nothing that could start a build is offered when none can run.
      dumps.disabled = state.problem !== null;
      build_button.disabled = state.problem !== null;
      // Starting again is offered once there is something to empty.
      again_button.hidden = state.files.length === 0 && state.reading.length === 0 &&
        state.unread.length === 0 && state.outcome === null;
    }

    const parts = { words: draw_words, models: draw_models, hints: draw_hints, box: draw_box,
      list: draw_list, outcome: draw_outcome, notice: draw_notice, said: draw_said,
      offline: draw_offline, controls: draw_controls };

    // Draws the parts of STATE whose fields differ from PREVIOUS's.
    function draw(state, previous) {
      let say = null;
      for (const [part, fields] of Object.entries(inputs)) {
        if (previous === null || fields.some((field) => state[field] !== previous[field])) {
          say ??= rules.speaking(state.language, state.preferred);
          parts[part](state, say);
        }
      }
    }

    // The elements that the effects name.
    const targets = { list: chosen, download, files: dumps, file_box, outcome,
      models: model_list, first_model: model_inputs[0].input };
    const target = (name) => (name === 'chosen_model'
      ? (model_inputs.find(({ input }) => input.checked) ?? model_inputs[0]).input
      : targets[name]);

    return { draw, target, model_inputs };
  }

  return { inputs, make_view };
})();

if (typeof module === 'object') {
  module.exports = pageweld_view;
}
