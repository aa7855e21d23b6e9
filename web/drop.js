'use strict';
/* exported pageweld_drop */
// What is dropped on the page: each file as it is, and a dropped folder's
// files, its inner folders' too, as if they had been dropped one by one.
const pageweld_drop = (() => {
  // Gives every file below the folder handle DIRECTORY as { file, folder },
  // PATH being the folder's own path; stops with an AbortError once SIGNAL
  // is aborted. The files of a folder are asked for all at once, as one
  // after the other takes seconds for a folder of a thousand.
  async function handle_files(directory, path, signal) {
    const files = [];
    const inner = [];
    for await (const handle of directory.values()) {
      signal.throwIfAborted();
      if (handle.kind === 'directory') {
        inner.push(handle_files(handle, `${path}/${handle.name}`, signal));
      } else {
        files.push(handle.getFile().then((file) => ({ file, folder: path })));
      }
    }
    return [...await Promise.all(files), ...(await Promise.all(inner)).flat()];
  }

  // The same through the older entries of a drop.
  async function entry_files(entry, signal) {
    const reader = entry.createReader();
    const files = [];
    for (;;) {
      const batch = await new Promise((done, failed) => reader.readEntries(done, failed));
      if (batch.length === 0) {
        return files;
      }
      signal.throwIfAborted();
      const folder = entry.fullPath.replace(/^\//, '');
      files.push(...(await Promise.all(batch.map((inner) => (inner.isDirectory
        ? entry_files(inner, signal)
        : new Promise((done, failed) => inner.file(done, failed))
          .then((file) => [{ file, folder }]))))).flat());
    }
  }

  // Reads the folders of a drop, as asked for by dropped(); gives the files
  // of the drop, { file, folder } each, and the names of the folders whose
  // files could not be read.
  async function read_folders(asked, signal) {
    const files = [];
    const unread = [];
    for (const { handle, entry, file } of asked) {
      if (entry === null || !entry.isDirectory) {
        if (file !== null) {
          files.push({ file, folder: '' });
        }
        continue;
      }
      const directory = await handle;
      try {
        files.push(...(directory?.kind === 'directory'
          ? await handle_files(directory, entry.name, signal) : await entry_files(entry, signal)));
      } catch (error) {
        if (signal.aborted) {
          throw error;
        }
        unread.push(entry.name);
      }
    }
    return { files, unread };
  }

  // What the drop DATA holds, asked for during the drop event, as the
  // browser allows only then. Without a folder: { files, list }, each file
  // { file, folder: '' }, and the drop's own FileList of them. With one:
  // { folders, read }: the names of the folders dropped, and read(signal),
  // which reads them after the event and gives the drop's files and the
  // folders that could not be read (read_folders).
  function dropped(data) {
    const items = Array.from(data.items ?? []).filter((item) => item.kind === 'file');
    // The drop's files are its file items' files, in their order. Only an
    // item whose file has no type and is not named as a calculator's file
    // (.8xp), or has a zip's type, is asked whether it is a folder: a type
    // comes from the ending of a name (.jpg, .pdf), which a folder's name
    // seldom has but for a zip unpacked under its own name, and asking
    // every item costs WebKit a big folder's worth of time. (Where the two
    // lists differ, every item is asked.)
    const files = Array.from(data.files);
    const aligned = files.length === items.length;
    const may_be_folder = (file) => (file.type === '' && !/\.8[a-z]{2}$/i.test(file.name)) ||
      /zip/.test(file.type);
    const entries = items.map((item, i) => ((!aligned || may_be_folder(files[i])) &&
      typeof item.webkitGetAsEntry === 'function' ? item.webkitGetAsEntry() : null));
    // Without a folder, the drop's files as they are, and their list, which
    // the file box can take: asking each item for its file (or its handle)
    // costs a big folder's worth of time.
    if (!entries.some((entry) => entry?.isDirectory === true)) {
      return { files: files.map((file) => ({ file, folder: '' })), list: data.files };
    }
    const asked = items.map((item, i) => ({
      handle: entries[i]?.isDirectory === true && typeof item.getAsFileSystemHandle === 'function'
        ? item.getAsFileSystemHandle().catch(() => null) : Promise.resolve(null),
      entry: entries[i],
      file: item.getAsFile(),
    }));
    const folders = asked.filter(({ entry }) => entry?.isDirectory);
    return { folders: folders.map(({ entry }) => entry.name),
      read: (signal) => read_folders(asked, signal) };
  }

  return { dropped };
})();
