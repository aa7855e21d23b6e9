'use strict';
/* exported pageweld_rule_files */
// A room of rules.js: what a file is by its name and bytes, for the dumps
// of MODELS.
function pageweld_rule_files(models) {
  const lower = (text) => text.toLowerCase();

  // A dump holds its page at byte 74, 16,384 bytes long: the program reads
  // the first 16,458 bytes of a dump and no more.
  const program_reads = 16458;
  const page_size = 16384;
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
  // it), 'blank' (its page is one byte throughout, as an erased page or a
  // dump that failed on the calculator leaves it: the image would hold
  // nothing of the calculator), 'not_program' (no calculator file),
  // 'damaged' (its checksum is wrong) or 'good'.
  function check_dump(size, head) {
    if (size === 0) {
      return 'empty';
    }
    if (size < program_reads) {
      return 'short';
    }
    const page = head.subarray(program_reads - page_size, program_reads);
    if (page.every((byte) => byte === page[0])) {
      return 'blank';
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
  // OF_NAME, a function of a file's name, remembered by name, as every
  // step asks it again of each file of a big folder (for the last hundred
  // thousand names at most).
  const names_kept = 100000;
  function by_name(of_name) {
    const known = new Map();
    return (name) => {
      let value = known.get(name);
      if (value === undefined) {
        value = of_name(name);
        if (known.size >= names_kept) {
          known.clear();
        }
        known.set(name, value);
      }
      return value;
    };
  }

  // The key of kind_keys for the file NAME, or null.
  const kind_of = by_name((name) => {
    const file = lower(name);
    return kind_keys.find(([end]) => end.test(file))?.[1] ?? null;
  });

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

  // Whether the file NAME is named like one of the dumps.
  const named_like_dump = by_name((name) =>
    all_dumps.some(({ dump }) => likeness(name, dump) !== null));

  // Whether the page should read the file NAME of SIZE bytes, decided from
  // the name and size alone. It reads a file unless the name says it is
  // something else (a zip, say), and then only when the file is the size
  // of a calculator file (to find the variable it holds, whatever it is
  // called: a dump may have been renamed) or is named like a dump (to
  // check it). No other file can be a dump, so it is never read.
  const may_hold_dump = (name, size) => kind_of(name) === null &&
    ((size >= variable_name_end && size <= largest_calculator_file) || named_like_dump(name));

  // Whether FILE, a file given ({ name, size, head }), is still to be
  // checked: its size not known yet, or its first bytes, where they are to
  // be read, not read yet.
  const unchecked = (file) => file.size === null ||
    (file.head === undefined && may_hold_dump(file.name, file.size));

  return { program_reads, read_length, variable_of, check_dump, kind_of, os_models, likeness,
    all_dumps, variable_of_dump, named_like_dump, may_hold_dump, unchecked };
}

if (typeof module === 'object') {
  module.exports = pageweld_rule_files;
}
