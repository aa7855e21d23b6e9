'use strict';
/* exported pageweld_effects */
// The effects that the update step gives, performed: make_effects({ rules,
// program, loaded, target, dispatch }) gives perform(effect). TARGET gives
// the element an effect names (the view's), LOADED is program.load's
// promise, and DISPATCH takes the event with which an effect's end comes
// back (a read, a build).
const pageweld_effects = (() => {
  function make_effects({ rules, program, loaded, target, dispatch }) {
    const dumps = target('files');
    // The folder read under way, by the run of the files that started it.
    let folder_read = null;
    // How long the page asks for files' sizes before it does anything else.
    const size_slice_ms = 30;

    // The first bytes of each of FILES: as much as the check of a
    // calculator file needs, never more than the program reads of a file
    // that cannot be one; null for a file that could not be read.
    const read_heads = (files) => Promise.all(files.map(({ id, file, size }) =>
      file.slice(0, rules.read_length(size)).arrayBuffer().then((buffer) =>
        new Uint8Array(buffer), () => null).then((head) => ({ id, head }))));

    // The size and date of each of FILES, for a slice of time at a time:
    // Chromium asks its browser for each file's from disk, so that a big
    // folder's take seconds, and the page reads, draws and answers between
    // the slices. (A message between slices, as a timer waits 4 ms once
    // nested, and 40 waits were a fifth of Firefox's time.)
    async function read_sizes(files) {
      const sizes = [];
      let slice_start = performance.now();
      for (const { id, file } of files) {
        if (performance.now() - slice_start > size_slice_ms) {
          await new Promise((next) => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => next();
            channel.port2.postMessage(null);
          });
          slice_start = performance.now();
        }
        sizes.push({ id, size: file.size, modified: file.lastModified });
      }
      return sizes;
    }

    // Whether the file list LIST holds FILES, in their order.
    const holds = (list, files) => list.length === files.length &&
      files.every((file, i) => list[i] === file);

    // Puts FILES into the file box, where it holds others, so that it
    // names what the page took: the drop's own list (LIST) where it holds
    // them, as a list made file by file costs a big folder's time.
    function show_in_file_box(files, list) {
      if (holds(dumps.files, files)) {
        return;
      }
      try {
        if (list !== undefined && holds(list, files)) {
          dumps.files = list;
          return;
        }
        const data = new DataTransfer();
        files.forEach((file) => data.items.add(file));
        dumps.files = data.files;
      } catch {
        // The input keeps its own text; the list says what was taken.
      }
    }

    // Reads the model's chosen dumps again, and nothing else, as they were
    // checked. Gives for each the bytes the program reads, or the first
    // file that could not be read or has changed since it was chosen.
    async function read_dumps(matches) {
      const contents = [];
      for (const { dump, file } of matches) {
        if (file === null) {
          continue;
        }
        let bytes = null;
        try {
          bytes = new Uint8Array(await file.file.slice(0, rules.read_length(file.size))
            .arrayBuffer());
        } catch {
          bytes = null;
        }
        // Some browsers read a file that changed on disk since it was
        // chosen as it is now: it must still hold the bytes that were
        // checked.
        const checked = file.head ?? null;
        if (bytes === null || checked === null || bytes.length !== checked.length ||
            bytes.some((byte, i) => byte !== checked[i])) {
          return { unreadable: file };
        }
        contents.push({ dump, bytes: bytes.subarray(0, rules.program_reads) });
      }
      return { contents };
    }

    // The build BUILD's ({ model, files }) dumps read again: { contents },
    // or what keeps the build from running (problem, or unreadable and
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

    // What the program's run on RUN_PROGRAM's ({ model, contents }) dumps
    // had, as the rules take it, and the address of the image made, or
    // null.
    async function run_program({ model, contents }) {
      const had = { model };
      const { module } = await loaded;
      try {
        const ran = await program.run(module, model.option, rules.image_name(model), contents);
        return { had: { ...had, status: ran.status, line: ran.line,
          image_bytes: ran.image?.length },
        image_url: ran.image === null || ran.image === undefined ? null
          : URL.createObjectURL(new Blob([ran.image], { type: 'application/octet-stream' })) };
      } catch (error) {
        return { had: { ...had, stopped: error }, image_url: null };
      }
    }

    function perform(effect) {
      switch (effect.kind) {
        case 'revoke':
          URL.revokeObjectURL(effect.url);
          break;
        case 'focus':
          target(effect.target).focus({ preventScroll: effect.prevent_scroll === true });
          break;
        case 'scroll':
          target(effect.target).scrollIntoView({ block: 'start' });
          break;
        case 'clear_file_box':
          dumps.value = '';
          break;
        case 'show_in_file_box':
          show_in_file_box(effect.files, effect.list);
          break;
        case 'store_language':
          try {
            localStorage.setItem('pageweld-language', effect.code);
          } catch {
            // Kept for this visit only.
          }
          break;
        case 'read_sizes':
          read_sizes(effect.files).then((sizes) =>
            dispatch({ type: 'sizes_read', run: effect.run, sizes }));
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

    return { perform };
  }

  return { make_effects };
})();

if (typeof module === 'object') {
  module.exports = pageweld_effects;
}
