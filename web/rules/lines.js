'use strict';
/* exported pageweld_rule_lines */
// A room of rules.js: what the list of files and a build's outcome say,
// from the rooms of files, models and words.
function pageweld_rule_lines(
  { program_reads, kind_of, os_models, likeness, all_dumps, variable_of_dump, unchecked },
  { image_name, held_dump, match_dumps, held_whole, model_by_files, no_dumps },
  { word, counted }) {
  const lower = (text) => text.toLowerCase();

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

  // The key of a dump's line when its check finds something wrong with it.
  const dump_keys = { empty: 'dump_empty', short: 'dump_short', blank: 'dump_blank',
    not_program: 'dump_not_program', damaged: 'dump_damaged', unreadable: 'dump_unreadable' };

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
  // why it is not used, or their count while they are checked, folders
  // being read or that could not be read, and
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
    const others = files.filter((file) => !used.has(file));
    const checked = others.filter((file) => !unchecked(file));
    lines.push(...checked.map((file) => other_line(file, model)));
    if (checked.length < others.length) {
      lines.push({ kind: 'note', words: counted('files_checking', others.length - checked.length) });
    }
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

  return { list_lines, making, unmade, outcome, image_size, missing_program, damaged_program,
    offline_said };
}

if (typeof module === 'object') {
  module.exports = pageweld_rule_lines;
}
