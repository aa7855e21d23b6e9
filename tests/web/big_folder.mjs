// A big folder given to the page, for the page test (what the student
// sees) and bench/big_folder.mjs (how long it takes), and one on disk
// (write_notes), for the page test and bench/folder_on_disk.mjs:
// list_in_page runs in the page, through an engine's evaluate. It makes
// DUMPS ([{ name, bytes
// as base64 }]) and photos (or, where PROGRAMS, small calculator
// programs, which have no type) up to COUNT files in the page, then, ROUNDS
// times, each from the page started again ("Start again"), gives them to
// the file box (HOW 'chosen') or drops them on the page (HOW 'dropped')
// and waits, however long that takes, until both dumps are listed as
// chosen; where BUILD, it then presses "Make the image" and waits until
// the image's link is there. It gives, as text (which every engine's
// driver hands back), [COUNT, HOW, the median of the rounds' times to the
// list in ms, the folded line's words, the median from the press to the
// link in ms or null].
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

export function list_in_page(dumps, count, how, rounds, build = false, programs = false) {
  const files = dumps.map(({ name, bytes }) => new File([Uint8Array.from(atob(bytes),
    (c) => c.charCodeAt(0))], name));
  // (Each photo's type, as a file from disk has it from its name.)
  for (let i = files.length; i < count; i += 1) {
    files.push(programs ? new File(['a prog'], `prog ${i}.8xp`)
      : new File(['a photo'], `photo ${i}.jpg`, { type: 'image/jpeg' }));
  }
  // A file from disk knows its size; one made in the page, in WebKit,
  // takes a fifth of a millisecond to learn it the first time.
  files.forEach((file) => file.size);
  const chosen = document.getElementById('chosen');
  const download = document.getElementById('download');
  // Until DONE() holds, watching TARGET; gives the time from START().
  const until = (target, done, start) => new Promise((ended) => {
    const watch = new MutationObserver(() => {
      if (done()) {
        watch.disconnect();
        ended(performance.now() - started);
      }
    });
    watch.observe(target, { childList: true, subtree: true, attributes: true });
    const started = performance.now();
    start();
  });
  // From the choice (or the drop) until both dumps are listed as chosen.
  // (An emptied file box empties the list it was given: each round has
  // its own.)
  const listed = () => {
    const data = new DataTransfer();
    files.forEach((file) => data.items.add(file));
    return until(chosen, () => chosen.querySelectorAll(':scope > li.found').length === 2 &&
      !chosen.hasAttribute('aria-busy'), () => {
      if (how === 'chosen') {
        const box = document.getElementById('dumps');
        box.files = data.files;
        box.dispatchEvent(new Event('change', { bubbles: true }));
      } else {
        document.body.dispatchEvent(new DragEvent('drop', { bubbles: true,
          cancelable: true, dataTransfer: data }));
      }
    });
  };
  const linked = () => until(download, () => download.hasAttribute('href'),
    () => document.getElementById('build').click());
  const median = (times) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];
  return (async () => {
    const lists = [];
    const links = [];
    for (let round = 0; round < rounds; round += 1) {
      document.getElementById('again').click();
      lists.push(await listed());
      if (build) {
        links.push(await linked());
      }
    }
    return JSON.stringify([count, how, Math.round(median(lists)),
      chosen.querySelector('li.folded summary')?.textContent ?? '',
      build ? Math.round(median(links)) : null]);
  })();
}

// Writes COUNT notes of BYTES bytes each into FOLDER, "note N.txt" for N
// from FIRST, a big folder's other files as a student has them on disk;
// gives their paths.
export function write_notes(folder, first, count, bytes) {
  return Array.from({ length: count }, (_, at) => {
    const i = first + at;
    const path = join(folder, `note ${i}.txt`);
    writeFileSync(path, `note ${i} `.padEnd(bytes, '.').slice(0, bytes));
    return path;
  });
}
