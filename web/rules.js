'use strict';
/* exported pageweld_rules */
// The page's rules, apart from its DOM: the languages, the models, which
// file given is which of a model's dumps, what every other file is, the
// check of a dump as a calculator file, the lines of the list and the
// outcome of a build. The rules decide in words as data, { key, values }
// (a key of words/en.js and the values for its placeholders); a speaker,
// made for one language, says them. A classic script, so that the page
// works from disk; it also loads under Node.js, for the tests.
const pageweld_rules = (() => {
  const lower = (text) => text.toLowerCase();
  // The languages that the page speaks, in the order of its menu: the one
  // list of them, against which the tests check every other place that
  // names one. Each has its words in words/CODE.js: the page's scripts of
  // them, or under Node.js their modules. A language whose file is missing
  // is not offered; without English there are no rules.
  const tables = typeof globalThis.pageweld_words === 'object' ? globalThis.pageweld_words : {};
  const languages = ['en', 'fr', 'de', 'nl', 'es']
    .map((code) => ({ code, words: tables[code] ??
      (typeof require === 'function' ? require(`./words/${code}.js`) : null) }))
    .filter(({ words }) => typeof words === 'object' && words !== null);
  if (languages[0]?.code !== 'en') {
    return null;
  }

  // The models: the page's only list of them, with the names that the same
  // calculators are sold under elsewhere.
  const models = [
    { option: 'p', name: 'TI-83 Plus', also: ['TI-83 Plus.fr', 'TI-82 Plus'], dumps: ['D83BE2.8xp'] },
    { option: 's', name: 'TI-83 Plus Silver Edition', also: [], dumps: ['D83SE2.8xp'] },
    { option: '4', name: 'TI-84 Plus', also: ['TI-84 Pocket.fr'], dumps: ['D84BE1.8xp', 'D84BE2.8xp'] },
    { option: 'z', name: 'TI-84 Plus Silver Edition', also: ['TI-84 Plus Pocket SE'],
      dumps: ['D84SE1.8xp', 'D84SE2.8xp'] },
  ];

  // A dump holds its page at byte 74, 16,384 bytes long: the program reads
  // the first 16,458 bytes of a dump and no more.
  const program_reads = 16458;
  // A calculator file: the header "**TI83F*" and 1A 0A 00, a comment, at
  // byte 53 the length of the data that follows from byte 55 (the file's
  // size less 57, at most 65,535), then the data, which begins with the
  // variable's entry (its name in bytes 60 to 67, padded with zeros), and,
  // in its last two bytes, the low 16 bits of the sum of the data's bytes,
  // both numbers little-endian. A dump's variable is named as its file is,
  // without .8xp: the dumper names it so, and the link software names the
  // file after it.
  const signature = [0x2a, 0x2a, 0x54, 0x49, 0x38, 0x33, 0x46, 0x2a, 0x1a, 0x0a, 0x00];
  const data_start = 55;
  const largest_calculator_file = 65535 + 57;
  const variable_name_start = 60;
  const variable_name_end = 68;

  // Words as data: KEY, a key of words/en.js, and the values of its
  // placeholders: text, numbers, dates ({ date: ms }), lists of names, or
  // words in their turn, each said as the language says it.
  const word = (key, values = {}) => ({ key, values });
  // The words of COUNT things: KEY's form for the plural category that
  // COUNT is of in the language (one, few, many, other: those that
  // Intl.PluralRules gives for it, so French says 0 as it says 1), each
  // form in the words. VALUES are its placeholders' values beside the
  // count.
  const counted = (key, count, values = {}) => ({ plural: key, count, values });

  const base_of = (tag) => lower(tag).split('-')[0];
  // The first language of PREFERRED (as navigator.languages gives them,
  // "fr-CA" for one) that the page has, else English.
  const language_for = (preferred) => (preferred.map(base_of)
    .find((code) => languages.some((known) => known.code === code)) ?? 'en');

  // What says words in the language CODE (English if the page has none
  // for it), its numbers and dates written as the first of PREFERRED (the
  // browser's language tags) of that language writes them, "de-CH" or
  // "fr-CA" say: say(key, values), text(words), the words of the page's
  // parts that are more than one sentence, and lang_of(words), the
  // language they are said in: a key that the language does not have yet
  // is said in English.
  function speaking(code, preferred = []) {
    const language = languages.find((known) => known.code === code) ?? languages[0];
    const english = languages[0].words;
    let tag = language.code;
    try {
      tag = Intl.getCanonicalLocales(preferred.find((given) => base_of(given) === language.code) ??
        language.code)[0];
    } catch {
      // A tag that is no language tag: the language's own.
    }
    const number = (count) => new Intl.NumberFormat(tag).format(count);
    const plural_rules = new Intl.PluralRules(tag);
    const english_plural_rules = new Intl.PluralRules('en');
    // A file's date and time, to the second, in the computer's time zone.
    const date = (ms) => new Intl.DateTimeFormat(tag,
      { dateStyle: 'medium', timeStyle: 'medium' }).format(ms);
    const value = (given) => {
      if (typeof given === 'number') {
        return number(given);
      }
      if (Array.isArray(given)) {
        return names_list(given);
      }
      if (typeof given === 'object' && given !== null) {
        return given.date === undefined ? text(given) : date(given.date);
      }
      return String(given);
    };
    const fill = (pattern, values) => pattern.replace(/\{(\w+)\}/g,
      (_, name) => value(values[name]));
    const say = (key, values = {}) => fill(language.words[key] ?? english[key], values);
    // KEY's form for COUNT, by the plural rules of the language whose form
    // it is.
    function say_counted(key, count, values) {
      const own = language.words[key];
      const forms = own ?? english[key];
      const category = (own === undefined ? english_plural_rules : plural_rules).select(count);
      return fill(forms[category] ?? forms.other, { count, ...values });
    }
    const lang_of = (words) => ((Array.isArray(words) ? words : [words])
      .some((part) => language.words[part.plural ?? part.key] === undefined) ? 'en' : language.code);
    function names_list(names) {
      return names.length === 1 ? names[0]
        : say('and', { first: names.slice(0, -1).join(', '), second: names[names.length - 1] });
    }
    // Words, counted words, or a list of them said one after the other.
    function text(words) {
      if (Array.isArray(words)) {
        return words.map(text).join(' ');
      }
      if (words.plural !== undefined) {
        return say_counted(words.plural, words.count, words.values);
      }
      return say(words.key, words.values);
    }
    // What a screen reader is told when the files change: the lines of the
    // model's dumps and notes, and of every other file that the list says
    // more of than that it is not a dump (a zip to open, a file of another
    // calculator), and how many other files are not used, each without its
    // full stop or colon (and the space a language puts before it), one
    // after the other as the language writes a list of clauses.
    function list_summary(lines) {
      const own = lines.filter((line) => line.kind !== 'unused' || !line.plain);
      const others = lines.length - own.length;
      const parts = own.map((line) => text(line.words));
      if (others > 0) {
        parts.push(text(counted('others_not_used', others)));
      }
      return parts.length === 0 ? '' : parts.map((part) => part.replace(/\s*[.:]$/, ''))
        .reduce((first, second) => say('summary_join', { first, second }));
    }
    return { code: language.code, tag, say, text, list_summary, lang_of };
  }

  const image_name = (model) => `x${model.option}.rom`;

  // How many bytes of a file the page reads: all of a file that can be a
  // calculator file, to check it; of a larger one what the program reads.
  const read_length = (size) => (size <= largest_calculator_file ? size : program_reads);

  // Whether HEAD, the first bytes of a file of SIZE bytes as read_length
  // gives them, begin a calculator file of that size with a variable's
  // name.
  const is_calculator_file = (size, head) => size <= largest_calculator_file &&
    size >= variable_name_end && signature.every((byte, i) => head[i] === byte) &&
    (head[53] | (head[54] << 8)) === size - 57;

  // The name of the variable that a file of SIZE bytes holds, from HEAD (as
  // read_length gives it), or null where it is no calculator file.
  function variable_of(size, head) {
    if (head === null || !is_calculator_file(size, head)) {
      return null;
    }
    const name = Array.from(head.subarray(variable_name_start, variable_name_end));
    const end = name.indexOf(0);
    return String.fromCharCode(...(end < 0 ? name : name.slice(0, end)));
  }

  // What HEAD, the first bytes of a file of SIZE bytes as read_length
  // gives them, says of a dump: 'empty', 'short' (the program cannot take
  // it), 'not_program' (no calculator file), 'damaged' (its checksum is
  // wrong) or 'good'.
  function check_dump(size, head) {
    if (size === 0) {
      return 'empty';
    }
    if (size < program_reads) {
      return 'short';
    }
    if (!is_calculator_file(size, head)) {
      return 'not_program';
    }
    let sum = 0;
    for (let i = data_start; i < size - 2; i += 1) {
      sum += head[i];
    }
    return (sum & 0xffff) === (head[size - 2] | (head[size - 1] << 8)) ? 'good' : 'damaged';
  }

  // What a file is by the end of its name, when it is plainly no dump, each
  // the key of its line, the first that matches: a zip, an operating system
  // upgrade file, a TI-84 Plus CE's file, a picture (which both families of
  // colour calculators make), a TI-84 Plus C Silver Edition's file.
  const kind_keys = [[/\.zip$/, 'zip'], [/\.8xu$/, 'os_upgrade'], [/\.8e[a-z]$/, 'ce_file'],
    [/\.8c[ai]$/, 'color_picture'], [/\.8c[a-z]$/, 'color_file']];
  // The key of kind_keys for the file NAME, or null.
  function kind_of(name) {
    const file = lower(name);
    return kind_keys.find(([end]) => end.test(file))?.[1] ?? null;
  }

  // The models that the operating system upgrade file NAME is for, by the
  // calculator its name gives (TI83Plus_OS.8xu, TI84Plus_OS_2.55MP.8xu),
  // or null when the name gives none.
  function os_models(name) {
    const file = lower(name);
    const family = ['83', '84'].filter((digits) => file.includes(digits));
    return family.length === 1 ? models.filter((model) => model.name.includes(family[0])) : null;
  }

  // Whether NAME is the dump's name, letter case aside ('exact'), or the
  // dump's name with something added before, inside or after it, as a
  // second download or a hidden extension gives it ('near'), or neither.
  function likeness(name, dump) {
    if (kind_of(name) !== null) {
      return null;
    }
    const file = lower(name);
    const stem = lower(dump).slice(0, -'.8xp'.length);
    if (file === lower(dump)) {
      return 'exact';
    }
    const at = file.indexOf(stem);
    return at >= 0 && file.indexOf('.8xp', at + stem.length) >= 0 ? 'near' : null;
  }

  const all_dumps = models.flatMap((owner) => owner.dumps.map((dump) => ({ owner, dump })));
  // The variable that DUMP holds: D84SE1 for D84SE1.8xp.
  const variable_of_dump = (dump) => dump.slice(0, -'.8xp'.length);

  // Whether the page reads the file NAME of SIZE bytes, decided before any
  // read: a file that is not plainly something else, for the variable it
  // holds where it has a calculator file's size, whatever its name (a dump
  // may have lost its .8xp or been renamed), and for the check of a dump
  // where its name is a dump's. Any other file is no dump whatever it
  // holds, as its name and size say.
  const may_hold_dump = (name, size) => kind_of(name) === null &&
    ((size >= variable_name_end && size <= largest_calculator_file) ||
      all_dumps.some(({ dump }) => likeness(name, dump) !== null));

  // The dump whose variable FILE holds (read: D84SE1 for D84SE1.8xp), as
  // { owner, dump }, or null where it holds none or is not read yet.
  const held_dump = (file) => all_dumps.find(({ dump }) =>
    file.holds === variable_of_dump(dump)) ?? null;

  // Whether FILE could be DUMP: by what it holds, where it holds a dump's
  // variable; by its name only where what it holds cannot say (it is not
  // read yet, is no calculator file, or holds another variable).
  const could_be = (file, dump) => {
    const held = held_dump(file);
    return held === null ? likeness(file.name, dump) !== null : held.dump === dump;
  };

  // Whether the files A and B are the same dump: the same size and the
  // same bytes as read (all of a calculator file; of a larger one what the
  // program reads).
  const same_bytes = (a, b) => a.size === b.size && a.head instanceof Uint8Array &&
    b.head instanceof Uint8Array && a.head.length === b.head.length &&
    a.head.every((byte, i) => byte === b.head[i]);

  // For each of MODEL's dumps, the files given that could be it, by what
  // they hold or by their names; the one used when there is one, or when
  // all of them are copies with the same bytes (the one named as the dump,
  // else the first), so that an old dump never wins over a new one by the
  // order of a drop. COPIES: the candidates where they are such copies.
  // FILES: { name, size, modified, folder, holds (the variable's name once
  // read, null where it holds none), head (its first bytes once read) }.
  function match_dumps(model, files) {
    return model.dumps.map((dump) => {
      const candidates = files.filter((file) => could_be(file, dump));
      const copies = candidates.length > 1 &&
        candidates.every((file) => same_bytes(file, candidates[0])) ? candidates : [];
      const file = candidates.length === 1 ? candidates[0] : copies.length === 0 ? null
        : copies.find(({ name }) => name === dump) ?? copies[0];
      return { dump, candidates, copies, file };
    });
  }

  // The models that the files are dumps of, by what they hold or their
  // names.
  const models_by_files = (files) => models.filter((model) =>
    match_dumps(model, files).some(({ candidates }) => candidates.length > 0));

  // Whether the files hold every one of MODEL's dumps, each in one file (or
  // in copies of it), by the variables they hold.
  const held_whole = (model, files) => match_dumps(model, files).every(({ dump, file }) =>
    file !== null && held_dump(file)?.dump === dump);

  // The one model that the files are dumps of, or null: the one whose
  // dumps they all hold, where one is; else the one their names and what
  // they hold point to.
  function model_by_files(files) {
    const whole = models.filter((model) => held_whole(model, files));
    if (whole.length === 1) {
      return whole[0];
    }
    const found = models_by_files(files);
    return found.length === 1 ? found[0] : null;
  }

  // What the page asks for when a build is asked for with no model chosen:
  // a calculator, and where FILES are dumps of more than one, whose they
  // are.
  function model_request(files) {
    const found = models_by_files(files);
    return found.length > 1 ? word('choose_model_of', { models: found.map(({ name }) => name) })
      : word('choose_model');
  }

  // The keys of a line for another calculator's dump, without a model
  // chosen and with one.
  const dump_of_keys = { exact: ['dump_of', 'dump_of_other'],
    near: ['near_dump_of', 'near_dump_of_other'] };

  // The line of the list for a file that is not one of MODEL's dumps (MODEL
  // may be null); folded when the file is plainly no dump.
  function other_line(file, model) {
    const kind = kind_of(file.name);
    if (kind === 'os_upgrade' && model !== null && !(os_models(file.name) ?? [model]).includes(model)) {
      return { kind: 'unused', words: word('os_upgrade_other', { file: file.name, model: model.name }) };
    }
    if (kind !== null) {
      // A zip holds the dumps: it asks the student to open it.
      return { kind: 'unused', act: kind === 'zip', words: word(kind, { file: file.name }) };
    }
    // It holds a dump of another model, whatever its name.
    const held = held_dump(file);
    if (held !== null) {
      return { kind: 'unused', words: word(dump_of_keys.exact[model === null ? 0 : 1],
        { file: file.name, owner: held.owner.name, dump: held.dump, model: model?.name }) };
    }
    for (const wanted of ['exact', 'near']) {
      const known = all_dumps.find(({ dump }) => likeness(file.name, dump) === wanted);
      if (known === undefined) {
        continue;
      }
      const values = { file: file.name, owner: known.owner.name, dump: known.dump,
        model: model?.name };
      return { kind: 'unused', words: word(dump_of_keys[wanted][model === null ? 0 : 1], values) };
    }
    return { kind: 'unused', folded: !lower(file.name).includes('.8xp'), plain: true,
      words: model === null ? word('not_a_dump', { file: file.name })
        : word('not_a_dump_of', { file: file.name, model: model.name }) };
  }

  // The key of a dump's line for what it was found to be, but good.
  const dump_keys = { empty: 'dump_empty', short: 'dump_short', not_program: 'dump_not_program',
    damaged: 'dump_damaged', unreadable: 'dump_unreadable' };

  // The line of the list for one of the model's dumps. CHECKS maps a file to
  // check_dump's word for it, or 'unreadable', once it has been read.
  function dump_line({ dump, candidates, copies, file }, given, checks, touch) {
    if (file !== null) {
      const values = { dump, file: file.name, size: counted('bytes', file.size),
        variable: file.holds };
      const by_name = likeness(file.name, dump) !== null;
      const line = file.name === dump ? word('dump_chosen', values)
        : (by_name ? word('dump_taken_as', values) : word('dump_held_as', values));
      // Copies with the same bytes are one dump, said so under its line.
      const sub = copies.length === 0 ? []
        : [word('same_dump', { files: copies.map(({ name }) => name) })];
      const checked = checks.get(file);
      if (checked !== undefined && checked !== 'good') {
        return { kind: 'short', sub,
          words: word(dump_keys[checked], { line, least: program_reads }) };
      }
      return { kind: 'found', words: line, sub };
    }
    if (candidates.length > 1) {
      // A phone or tablet drops nothing on a page.
      const values = { dump, count: candidates.length };
      return { kind: 'missing',
        words: touch ? word('dump_several_touch', values) : word('dump_several', values),
        sub: candidates.map((other) => {
          const values = { file: other.name, date: { date: other.modified }, folder: other.folder };
          return other.folder ? word('candidate_in_folder', values) : word('candidate', values);
        }) };
    }
    return { kind: given ? 'missing' : 'needed', words: word('dump_needed', { dump }) };
  }

  // The list: a note when the files' names changed the model chosen by
  // hand, each of MODEL's dumps (MODEL may be null), every other file with
  // why it is not used, folders being read or that could not be read, and
  // how to choose both dumps at once where the choice before held one that
  // is missing now. SEEN: { files, checks, before (the names of the last
  // choice before), switched_from (a model or null), reading, unread,
  // touch }. Each line: { kind, words (words or a list of them), folded,
  // sub (words under it), act (an unused file's line that asks the student
  // to do something: open a zip, choose a folder's files) }.
  function list_lines(model, seen) {
    const { files, checks, before = [], switched_from = null, reading = [], unread = [],
      touch = false } = seen;
    const lines = [];
    if (switched_from !== null && model !== null) {
      lines.push({ kind: 'note', words: word('model_switched',
        { model: model.name, before: switched_from.name }) });
    }
    const matches = model === null ? [] : match_dumps(model, files);
    // Dumps under another model's names, used as what they hold: one line
    // says so, above the dumps' own.
    if (model !== null && held_whole(model, files) && matches.some(({ file }) =>
      all_dumps.some(({ owner, dump }) => owner !== model && likeness(file.name, dump) !== null))) {
      lines.push({ kind: 'note', words: counted('files_hold_model', model.dumps.length,
        { model: model.name, pages: model.dumps.map(variable_of_dump) }) });
    }
    lines.push(...matches.map((match) => dump_line(match, files.length > 0, checks, touch)));
    const used = new Set(matches.flatMap((match) => match.candidates));
    lines.push(...files.filter((file) => !used.has(file)).map((file) => other_line(file, model)));
    lines.push(...reading.map((folder) => ({ kind: 'note', words: word('folder_reading', { folder }) })));
    lines.push(...unread.map((folder) => ({ kind: 'unused', act: true,
      words: word('folder_unread', { folder }) })));
    const lost = matches.length > 1 && matches.some(({ dump, candidates }) =>
      candidates.length === 0 && before.some((name) => likeness(name, dump) !== null));
    if (lost) {
      lines.push({ kind: 'note', words: [word('replaced', { dumps: model.dumps }),
        touch ? word('replaced_touch') : word('replaced_mouse')] });
    }
    return lines;
  }

  // Whether none of FILES, of which there are some, is a dump of any model,
  // by its name or the variable it holds.
  const no_dumps = (files) => files.length > 0 && models_by_files(files).length === 0;

  // How dumps are made, said beside a failure where no file is a dump,
  // unless every file's own line says what to do instead: a zip to open,
  // or a colour calculator's file, whose owner can make no such dump.
  const said_by_lines = ['zip', 'ce_file', 'color_file'];
  const how_dumps = (files) => (files.every((file) => said_by_lines.includes(kind_of(file.name)))
    ? [] : [word('how_dumps')]);

  // The page's own words beside a failure line of the program; FILES are
  // the files given.
  function guidance(model, line, matches, files) {
    const missing = /^\*\*\* Could not open (.*) for reading\.$/.exec(line);
    const owner = model_by_files(files);
    if (missing !== null && owner !== null && owner !== model) {
      return [word('files_for_other', { owner: owner.name, model: model.name })];
    }
    if (missing !== null && no_dumps(files)) {
      // And what the list says of each file that is plainly something
      // else (a zip to open, a colour calculator's file).
      return [word('no_dumps_of', { model: model.name }), ...files
        .filter((file) => kind_of(file.name) !== null).map((file) => other_line(file, model).words),
      ...how_dumps(files)];
    }
    if (missing !== null) {
      const several = matches.find((match) => match.dump === missing[1] && match.candidates.length > 1);
      if (several !== undefined) {
        return [word('several_files', { dump: several.dump, count: several.candidates.length })];
      }
      return [model.dumps.length === 1 ? word('needs_dump', { model: model.name, dump: model.dumps[0] })
        : word('needs_dumps', { model: model.name, dumps: model.dumps })];
    }
    return line.startsWith('*** Error while reading ')
      ? [word('too_short', { least: program_reads })] : [];
  }

  // The key of the warning after a success for a dump used that is no good
  // calculator file, and of what is wrong with it where two dumps are.
  const warning_keys = { not_program: 'warn_not_program', damaged: 'warn_damaged' };
  const reason_keys = { not_program: 'reason_not_program', damaged: 'reason_damaged' };

  // The image's size in words.
  function image_size(bytes) {
    const mebibyte = 1024 * 1024;
    return bytes % mebibyte === 0 ? word('size_mib', { count: bytes / mebibyte })
      : word('size_kib', { count: bytes / 1024 });
  }

  // The outcome of a build for MODEL while it runs.
  const making = (model) => ({ status: 'busy', verdict: word('making', { image: image_name(model) }),
    line: '', hint: [], steps: [], download: null, doubtful: false, to_list: false });

  // Where the image went, as the student's device keeps downloads (an iPad
  // or iPhone in its Files app, HAD.files_app), and the name a second
  // download of it may take.
  function find_step(had) {
    const image = image_name(had.model);
    const values = { image, copy: image.replace(/\.rom$/, ' (1).rom') };
    return had.files_app ? word('step_find_files_app', values) : word('step_find', values);
  }

  // The outcome of a failed build, with the words HINT beside the program's
  // LINE; TO_LIST where the words point to the list of files, which says
  // what each file is.
  const failure = (hint, line = '', to_list = false) => ({ status: 'failed', verdict: word('failed'),
    line, hint, steps: [], download: null, doubtful: false, to_list });

  // The outcome of a build asked for with no model chosen, where FILES are
  // given and none of them is a dump (else null: the page asks for a model).
  const unmade = (files) => (no_dumps(files) ? failure([word('no_dumps'), ...how_dumps(files)], '',
    true) : null);

  // The outcome of a build, as data, from what it had. HAD: the MODEL, the
  // FILES given, the MATCHES of the model's dumps among them (match_dumps's)
  // and their CHECKS, and the first of:
  // PROBLEM, the words of what kept the program from loading; UNREADABLE,
  // the name of a dump that could not be read again as it was checked;
  // STOPPED, the error the program stopped with; else the program's exit
  // STATUS, its LINE and the size of the image it wrote, IMAGE_BYTES; and
  // FILES_APP, whether the device keeps downloads in a Files app; ONE_FILE,
  // whether the page is the one file that holds all of it (a download to
  // take again) rather than a folder (to unzip again).
  // Gives { status: 'done' or 'failed', verdict, line (the program's, as it
  // said it), hint (words beside the line), steps (what to do next), and
  // after a success the image's name and the download link's words, else
  // download null }; doubtful, a success whose image may not hold the
  // calculator's pages, with the verdict that says so; to_list, a failure
  // whose words point to the list.
  function outcome(had) {
    if (had.problem !== undefined) {
      return failure([had.problem]);
    }
    if (had.unreadable !== undefined) {
      return failure([word('unreadable', { file: had.unreadable })]);
    }
    if (had.stopped !== undefined) {
      const error = String(had.stopped);
      return failure([had.one_file ? word('stopped_download', { error })
        : word('stopped', { error })]);
    }
    const { model, files = [], matches, checks, status, line } = had;
    if (status !== 0) {
      return failure(guidance(model, line, matches, files), line, no_dumps(files));
    }
    // A warning for each dump used that is no good calculator file; where
    // both dumps are, one sentence says what is wrong with each.
    const doubts = matches.filter(({ file }) => file !== null).map(({ dump, file }) => {
      const checked = checks.get(file);
      return warning_keys[checked] === undefined ? null
        : { warning: word(warning_keys[checked], { dump }),
          reason: word(reason_keys[checked], { dump }) };
    }).filter((doubt) => doubt !== null);
    const hint = doubts.length === 2
      ? [word('warn_two', { first: doubts[0].reason, second: doubts[1].reason })]
      : doubts.map(({ warning }) => warning);
    const doubtful = hint.length > 0;
    return { status: 'done', verdict: doubtful ? word('done_doubtful') : word('done'), doubtful,
      to_list: false, line, hint,
      image: image_name(model),
      steps: [find_step(had), word('step_open'), word('step_model', { model: model.name }),
        word('step_os', { model: model.name })],
      download: word('download', { image: image_name(model), size: image_size(had.image_bytes) }) };
  }

  // What keeps the page from running the program, as words: the program's
  // files missing, or its compile failed with ERROR, which the words carry
  // as their DETAIL, for those who want it. In the page made into one file
  // (ONE_FILE), either means that the file is not whole.
  const missing_program = (files, one_file = false) => (one_file ? word('needs_download')
    : counted('missing', files.length, { files }));
  const damaged_program = (error, one_file = false) => ({
    ...(one_file ? word('needs_download') : word('damaged_program')), detail: String(error) });

  // What the page says of being kept for offline use, as words: KEPT is
  // 'kept' once the served page's files are kept in the browser, 'cannot'
  // where the browser cannot keep them there, so that it works only while
  // its server answers, and null opened from disk or before it is known.
  const offline_said = (kept) => ({ kept: word('offline_kept'),
    cannot: word('offline_cannot') }[kept] ?? []);

  return { languages, language_for, speaking, word, counted, models, program_reads, image_name,
    read_length, check_dump, variable_of, may_hold_dump, match_dumps, model_by_files,
    model_request, list_lines, making,
    unmade, outcome, image_size, missing_program, damaged_program, offline_said };
})();

if (typeof module === 'object') {
  module.exports = pageweld_rules;
}
