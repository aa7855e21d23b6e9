// Usage: node bench/big_folder.mjs [--rounds N] [--throttle RATE] [--build] [--programs]
//            [--engines ENGINE,...] WEB_DIR...
// Times a big folder on pages opened from disk (each WEB_DIR a built page's
// folder, build/wasm/web), side by side, in each ENGINE (chromium, firefox,
// webkit; all three unless named): two TI-84 Plus Silver Edition dumps
// among 1,502 and 10,002 files made in the page (1,502 only in WebKit,
// whose page hangs making ten thousand), chosen in the file box and dropped
// on the page, from the choice or the drop to both dumps listed as chosen,
// and with --build from the press of "Make the image" to the image's link;
// the other files photos, or with --programs small calculator programs.
// Each round opens every page afresh, the pages' order reversed every
// other round; it prints the median of N rounds (5 unless given) of each
// page, and each against the first page's. --throttle slows the CPU RATE
// times, where the engine can (Chromium). A benchmark, not a test: the
// page test checks what the student sees of the same folders.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { calculator_file, varied_page } from '../tests/web/calculator_file.mjs';
import { list_in_page } from '../tests/web/big_folder.mjs';
import { engines } from '../tests/web/engines.mjs';
import { against, field_of, in_each_engine, side_by_side } from './side_by_side.mjs';


const args = process.argv.slice(2);
const option = (name) => {
  const at = args.indexOf(name);
  return at < 0 ? undefined : args.splice(at, 2)[1];
};
const rounds = Number(option('--rounds') ?? 5);
const throttle = Number(option('--throttle') ?? 1);
const asked = option('--engines')?.split(',') ?? Object.keys(engines);
const build = args.includes('--build');
const programs = args.includes('--programs');
const web_dirs = args.filter((arg) => arg !== '--build' && arg !== '--programs');
if (web_dirs.length === 0 || !(rounds > 0) || !(throttle >= 1) ||
    asked.some((name) => engines[name] === undefined)) {
  console.error('usage: node bench/big_folder.mjs [--rounds N] [--throttle RATE] [--build] ' +
    '[--programs] [--engines ENGINE,...] WEB_DIR...');
  process.exit(2);
}
const dumps = ['D84SE1.8xp', 'D84SE2.8xp'].map((name, i) => ({ name,
  bytes: calculator_file(16558 + i, varied_page(i), name.slice(0, -4))
    .toString('base64') }));
const pages = web_dirs.map((dir) => ({ dir,
  url: `${pathToFileURL(resolve(dir) + sep).href}index.html` }));
const downloads = mkdtempSync(join(tmpdir(), 'pageweld-big-folder-'));
try {
  await in_each_engine(asked, downloads, async (session, name, version) => {
    if (throttle > 1 && session.throttle === undefined) {
      console.log(`${name}: skipped: its driver cannot slow the CPU`);
      return;
    }
    await session.throttle?.(throttle);
    console.log(`${name} ${version}${throttle > 1 ? `, CPU slowed ${throttle}x` : ''}, ` +
      `medians of ${rounds}:`);
    for (const count of name === 'webkit' ? [1502] : [1502, 10002]) {
      for (const how of ['chosen', 'dropped']) {
        const times = await side_by_side(pages.length, rounds, async (i) => {
          await session.open(pages[i].url);
          const [, , listed, , linked] = JSON.parse(await session.evaluate(list_in_page, dumps,
            count, how, 1, build, programs));
          return { listed, linked };
        });
        const said = pages.map(({ dir }, i) =>
          `${dir} listed ${against(field_of(times, 'listed'), i)}` +
          (build ? `, click to link ${against(field_of(times, 'linked'), i)}` : ''));
        console.log(`  ${count.toLocaleString('en-US')} ${how}: ${said.join('; ')}`);
      }
    }
  });
} finally {
  rmSync(downloads, { recursive: true, force: true });
}
