// A big folder given to the page, for the page test (what the student
// sees) and bench/big_folder.mjs (how long it takes): list_in_page runs in
// the page, through an engine's evaluate. It makes DUMPS ([{ name, bytes
// as base64 }]) and photos up to COUNT files in the page, then, ROUNDS
// times, each from the page started again ("Start again"), gives them to
// the file box (HOW 'chosen') or drops them on the page (HOW 'dropped')
// and waits, however long that takes, until both dumps are listed as
// chosen. It gives, as text (which every engine's driver hands back),
// [COUNT, HOW, the median of the rounds in ms, the folded line's words].
export function list_in_page(dumps, count, how, rounds) {
  const files = dumps.map(({ name, bytes }) => new File([Uint8Array.from(atob(bytes),
    (c) => c.charCodeAt(0))], name));
  for (let i = files.length; i < count; i += 1) {
    files.push(new File(['a photo'], `photo ${i}.jpg`));
  }
  // A file from disk knows its size; one made in the page, in WebKit,
  // takes a fifth of a millisecond to learn it the first time.
  files.forEach((file) => file.size);
  const chosen = document.getElementById('chosen');
  // From the choice (or the drop) until both dumps are listed as chosen.
  // (An emptied file box empties the list it was given: each round has
  // its own.)
  const listed = () => new Promise((done) => {
    const data = new DataTransfer();
    files.forEach((file) => data.items.add(file));
    const ready = () => chosen.querySelectorAll(':scope > li.found').length === 2 &&
      !chosen.hasAttribute('aria-busy');
    const watch = new MutationObserver(() => {
      if (ready()) {
        watch.disconnect();
        done(performance.now() - started);
      }
    });
    watch.observe(chosen, { childList: true, subtree: true, attributes: true });
    const started = performance.now();
    if (how === 'chosen') {
      const box = document.getElementById('dumps');
      box.files = data.files;
      box.dispatchEvent(new Event('change', { bubbles: true }));
    } else {
      document.body.dispatchEvent(new DragEvent('drop', { bubbles: true,
        cancelable: true, dataTransfer: data }));
    }
  });
  return (async () => {
    const times = [];
    for (let round = 0; round < rounds; round += 1) {
      document.getElementById('again').click();
      times.push(await listed());
    }
    times.sort((a, b) => a - b);
    return JSON.stringify([count, how, Math.round(times[Math.floor(times.length / 2)]),
      chosen.querySelector('li.folded summary')?.textContent ?? '']);
  })();
}
