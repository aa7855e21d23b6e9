'use strict';
// The page's rules, apart from its DOM: the models, which file given is
// which of a model's dumps, what every other file is, the check of a dump
// as a calculator file, and the words of the list and of the outcome in the
// page's language. A classic script, so that the page works from disk; it
// also loads under Node.js, for the tests.
const pageweld_rules = (() => {
  const lower = (text) => text.toLowerCase();
  // The languages, each named in itself, and their words: the page's
  // scripts of them, or under Node.js their modules. A language whose file
  // is missing is not offered; without English there are no rules.
  const languages = [
    { code: 'en', name: 'English', words: typeof pageweld_words_en === 'object' ? pageweld_words_en : null },
    { code: 'fr', name: 'Français', words: typeof pageweld_words_fr === 'object' ? pageweld_words_fr : null },
    { code: 'de', name: 'Deutsch', words: typeof pageweld_words_de === 'object' ? pageweld_words_de : null },
    { code: 'nl', name: 'Nederlands', words: typeof pageweld_words_nl === 'object' ? pageweld_words_nl : null },
    { code: 'es', name: 'Español', words: typeof pageweld_words_es === 'object' ? pageweld_words_es : null },
  ].map((language) => ({ ...language, words: language.words ??
    (typeof require === 'function' ? require(`./words-${language.code}.js`) : null) }))
    .filter(({ words }) => words !== null);
  if (languages[0]?.code !== 'en') {
    return null;
  }
  let language = languages[0];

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
  // size less 57, at most 65,535), then the data and, in its last two
  // bytes, the low 16 bits of the sum of the data's bytes, both numbers
  // little-endian.
  const signature = [0x2a, 0x2a, 0x54, 0x49, 0x38, 0x33, 0x46, 0x2a, 0x1a, 0x0a, 0x00];
  const data_start = 55;
  const largest_calculator_file = 65535 + 57;

  // The language of the page's words: CODE where there are words for it.
  // Gives the language taken.
  function set_language(code) {
    language = languages.find((known) => known.code === code) ?? language;
    return language.code;
  }
  // The first language of PREFERRED (as navigator.languages gives them,
  // "fr-CA" for one) that the page has, else English.
  const language_for = (preferred) => (preferred.map((tag) => lower(tag).split('-')[0])
    .find((code) => languages.some((known) => known.code === code)) ?? 'en');

  const say = (key, values = {}) => (language.words[key] ?? languages[0].words[key])
    .replace(/\{(\w+)\}/g, (_, name) => values[name]);
  const number = (count) => new Intl.NumberFormat(language.code).format(count);
  const byte_count = (count) => say(count === 1 ? 'bytes_one' : 'bytes_other',
    { count: number(count) });
  const names_list = (names) => (names.length === 1 ? names[0]
    : say('and', { first: names.slice(0, -1).join(', '), second: names[names.length - 1] }));
  const image_name = (model) => `x${model.option}.rom`;
  // A file's date and time, in the computer's time zone.
  const date_text = (ms) => new Intl.DateTimeFormat(language.code,
    { dateStyle: 'medium', timeStyle: 'short' }).format(ms);

  // How many bytes of a file the page reads: all of a file that can be a
  // calculator file, to check it; of a larger one what the program reads.
  const read_length = (size) => (size <= largest_calculator_file ? size : program_reads);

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
    if (size > largest_calculator_file || !signature.every((byte, i) => head[i] === byte) ||
        (head[53] | (head[54] << 8)) !== size - 57) {
      return 'not_program';
    }
    let sum = 0;
    for (let i = data_start; i < size - 2; i += 1) {
      sum += head[i];
    }
    return (sum & 0xffff) === (head[size - 2] | (head[size - 1] << 8)) ? 'good' : 'damaged';
  }

  // What a file is by its name alone, when it is plainly no dump: 'zip',
  // 'os_upgrade', 'ce_file', 'color_file', or null.
  function kind_of(name) {
    const file = lower(name);
    if (file.endsWith('.zip')) {
      return 'zip';
    }
    if (file.endsWith('.8xu')) {
      return 'os_upgrade';
    }
    if (/\.8e[a-z]$/.test(file)) {
      return 'ce_file';
    }
    return /\.8c[a-z]$/.test(file) ? 'color_file' : null;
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

  // For each of MODEL's dumps, the files given that could be it; the one
  // used when there is exactly one, so that an old dump never wins over a
  // new one by the order of a drop. FILES: { name, size, modified, folder }.
  function match_dumps(model, files) {
    return model.dumps.map((dump) => {
      const candidates = files.filter((file) => likeness(file.name, dump) !== null);
      return { dump, candidates, file: candidates.length === 1 ? candidates[0] : null };
    });
  }

  // The one model that the files' names are dumps of, or null.
  function model_by_names(files) {
    const found = models.filter((model) => model.dumps.some((dump) =>
      files.some((file) => likeness(file.name, dump) !== null)));
    return found.length === 1 ? found[0] : null;
  }

  // The line of the list for a file that is not one of MODEL's dumps (MODEL
  // may be null); folded when the file is plainly no dump.
  function other_line(file, model) {
    const kind = kind_of(file.name);
    if (kind !== null) {
      return { kind: 'unused', text: say(kind, { file: file.name }) };
    }
    for (const wanted of ['exact', 'near']) {
      const known = all_dumps.find(({ dump }) => likeness(file.name, dump) === wanted);
      if (known === undefined) {
        continue;
      }
      const values = { file: file.name, owner: known.owner.name, dump: known.dump,
        model: model?.name };
      const key = { exact: 'dump_of', near: 'near_dump_of' }[wanted];
      return { kind: 'unused', text: say(model === null ? key : `${key}_other`, values) };
    }
    return { kind: 'unused', folded: !lower(file.name).includes('.8xp'),
      text: say(model === null ? 'not_a_dump' : 'not_a_dump_of',
        { file: file.name, model: model?.name }) };
  }

  // The line of the list for one of the model's dumps. CHECKS maps a file to
  // check_dump's word for it, or 'unreadable', once it has been read.
  function dump_line({ dump, candidates, file }, given, checks) {
    if (file !== null) {
      const line = say(file.name === dump ? 'dump_chosen' : 'dump_taken_as',
        { dump, file: file.name, size: byte_count(file.size) });
      const checked = checks.get(file);
      if (checked === undefined || checked === 'good') {
        return { kind: 'found', text: line };
      }
      return { kind: 'short', text: say(`dump_${checked}`, { line, least: number(program_reads) }) };
    }
    if (candidates.length > 1) {
      return { kind: 'missing', text: say('dump_several', { dump, count: candidates.length }),
        sub: candidates.map((other) => say(other.folder ? 'candidate_in_folder' : 'candidate',
          { file: other.name, date: date_text(other.modified), folder: other.folder })) };
    }
    return { kind: given ? 'missing' : 'needed', text: say('dump_needed', { dump }) };
  }

  // The list: a note when the files' names changed the model chosen by
  // hand, each of MODEL's dumps (MODEL may be null), every other file with
  // why it is not used, folders being read or that could not be read, and
  // how to choose both dumps at once where the choice before held one that
  // is missing now. SEEN: { files, checks, before (the names of the last
  // choice before), switched_from (a model or null), reading, unread,
  // touch }.
  function list_lines(model, seen) {
    const { files, checks, before = [], switched_from = null, reading = [], unread = [],
      touch = false } = seen;
    const lines = [];
    if (switched_from !== null && model !== null) {
      lines.push({ kind: 'note', text: say('model_switched',
        { model: model.name, before: switched_from.name }) });
    }
    const matches = model === null ? [] : match_dumps(model, files);
    lines.push(...matches.map((match) => dump_line(match, files.length > 0, checks)));
    const used = new Set(matches.flatMap((match) => match.candidates));
    lines.push(...files.filter((file) => !used.has(file)).map((file) => other_line(file, model)));
    lines.push(...reading.map((folder) => ({ kind: 'note', text: say('folder_reading', { folder }) })));
    lines.push(...unread.map((folder) => ({ kind: 'unused', text: say('folder_unread', { folder }) })));
    const lost = matches.length > 1 && matches.some(({ dump, candidates }) =>
      candidates.length === 0 && before.some((name) => likeness(name, dump) !== null));
    if (lost) {
      lines.push({ kind: 'note', text: `${say('replaced', { dumps: names_list(model.dumps) })} ` +
        `${say(touch ? 'replaced_touch' : 'replaced_mouse')}` });
    }
    return lines;
  }

  // What a screen reader is told when the files change: the lines of the
  // model's dumps and notes, and how many other files are not used.
  function list_summary(lines) {
    const own = lines.filter((line) => line.kind !== 'unused');
    const others = lines.length - own.length;
    const parts = own.map((line) => line.text);
    if (others > 0) {
      parts.push(say(others === 1 ? 'others_not_used_one' : 'others_not_used_other',
        { count: others }));
    }
    return parts.join('; ');
  }

  // The page's own words beside a failure line of the program.
  function guidance(model, line, matches) {
    const missing = /^\*\*\* Could not open (.*) for reading\.$/.exec(line);
    if (missing !== null) {
      const several = matches.find((match) => match.dump === missing[1] && match.candidates.length > 1);
      if (several !== undefined) {
        return say('several_files', { dump: several.dump, count: several.candidates.length });
      }
      return model.dumps.length === 1 ? say('needs_dump', { model: model.name, dump: model.dumps[0] })
        : say('needs_dumps', { model: model.name, dumps: names_list(model.dumps) });
    }
    return line.startsWith('*** Error while reading ')
      ? say('too_short', { least: number(program_reads) }) : '';
  }

  // After a success: a warning for each dump used that is no good calculator
  // file, and the next steps.
  function warnings(matches, checks) {
    return matches.filter(({ file }) => file !== null)
      .map(({ dump, file }) => ({ dump, checked: checks.get(file) }))
      .filter(({ checked }) => checked === 'not_program' || checked === 'damaged')
      .map(({ dump, checked }) => say(`warn_${checked}`, { dump }));
  }
  const next_steps = (model) => [say('step_open'), say('step_model', { model: model.name }),
    say('step_os', { model: model.name })];

  // The image's size in words.
  function image_size(bytes) {
    const mebibyte = 1024 * 1024;
    return bytes % mebibyte === 0 ? say('size_mib', { count: number(bytes / mebibyte) })
      : say('size_kib', { count: number(bytes / 1024) });
  }

  return { languages, set_language, language_for, number, models, program_reads, say, names_list,
    image_name, read_length, check_dump, match_dumps, model_by_names, list_lines, list_summary,
    guidance, warnings, next_steps, image_size };
})();

if (typeof module === 'object') {
  module.exports = pageweld_rules;
}
