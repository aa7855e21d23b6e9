// Usage: node bench/folder_on_disk.mjs [--rounds N] [--note-bytes N] [--engines ENGINE,...]
//            WEB_DIR...
// Times a big folder on disk chosen in the file box of pages opened from
// disk (each WEB_DIR a built page's folder, build/wasm/web), side by side,
// in each ENGINE whose driver can choose files (chromium and firefox; both
// unless named): two TI-84 Plus Silver Edition dumps among 1,502 and
// 10,002 files of a folder written for the run, the others small notes of
// 500 bytes unless given (the size of a calculator file, so a page may
// read each; under 68 bytes, no page reads them),
// from the file box's change event to both dumps listed as chosen, and to
// the whole list read. Each round opens every page afresh, the pages' order reversed
// every other round; it prints the median of N rounds (5 unless given) of
// each page, and each against the first page's. A benchmark, not a test.
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { calculator_file, varied_page } from '../tests/web/calculator_file.mjs';
import { write_notes } from '../tests/web/big_folder.mjs';
import { engines } from '../tests/web/engines.mjs';
import { readable_folder } from '../tests/web/web_server.mjs';
import { against, field_of, in_each_engine, side_by_side } from './side_by_side.mjs';


const args = process.argv.slice(2);
const option = (name) => {
  const at = args.indexOf(name);
  return at < 0 ? undefined : args.splice(at, 2)[1];
};
const rounds = Number(option('--rounds') ?? 5);
const note_bytes = Number(option('--note-bytes') ?? 500);
const asked = option('--engines')?.split(',') ?? ['chromium', 'firefox'];
if (args.length === 0 || !(rounds > 0) || !(note_bytes >= 1) ||
    asked.some((name) => engines[name] === undefined)) {
  console.error('usage: node bench/folder_on_disk.mjs [--rounds N] [--note-bytes N] ' +
    '[--engines ENGINE,...] WEB_DIR...');
  process.exit(2);
}
const pages = args.map((dir) => ({ dir, url: `${pathToFileURL(resolve(dir) + sep).href}index.html` }));
const scratch = readable_folder('pageweld-folder-on-disk-');
// The folder of COUNT files: the two dumps, then the notes.
function folder_of(count) {
  const folder = join(scratch, `folder-${count}`);
  mkdirSync(folder);
  const paths = ['D84SE1.8xp', 'D84SE2.8xp'].map((name, i) => {
    const path = join(folder, name);
    writeFileSync(path, calculator_file(16558 + i, varied_page(i), name.slice(0, -4)));
    return path;
  });
  paths.push(...write_notes(folder, paths.length, count - paths.length, note_bytes));
  return paths;
}
// In the page: from the file box's next change event (a listener of its
// capture, which runs before the page's own) to both dumps listed as
// chosen (found) and to the list read as well (read), in ms.
function watch_list() {
  const chosen = document.getElementById('chosen');
  window.pageweld_listed = new Promise((done) => {
    document.getElementById('dumps').addEventListener('change', () => {
      const started = performance.now();
      let found;
      const watch = new MutationObserver(() => {
        if (chosen.querySelectorAll(':scope > li.found').length !== 2) {
          return;
        }
        found ??= performance.now() - started;
        if (!chosen.hasAttribute('aria-busy')) {
          watch.disconnect();
          done({ found, read: performance.now() - started });
        }
      });
      watch.observe(chosen, { childList: true, subtree: true, attributes: true });
    }, { capture: true, once: true });
  });
}
try {
  const folders = [1502, 10002].map((count) => ({ count, paths: folder_of(count) }));
  await in_each_engine(asked, scratch, async (session, name, version) => {
    console.log(`${name} ${version}, notes of ${note_bytes} bytes, medians of ${rounds}:`);
    for (const { count, paths } of folders) {
      const times = await side_by_side(pages.length, rounds, async (i) => {
        await session.open(pages[i].url);
        await session.evaluate(watch_list);
        await session.choose('#dumps', paths);
        return session.evaluate(() => window.pageweld_listed);
      });
      const said = pages.map(({ dir }, i) =>
        `${dir} dumps listed ${against(field_of(times, 'found'), i)}, ` +
        `all read ${against(field_of(times, 'read'), i)}`);
      console.log(`  ${count.toLocaleString('en-US')} chosen from disk: ${said.join('; ')}`);
    }
  });
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
