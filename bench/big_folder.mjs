// Usage: node bench/big_folder.mjs [--rounds N] WEB_DIR [ENGINE...]
// Times a big folder on the page opened from disk (WEB_DIR, a built page's
// folder, build/wasm/web), in each ENGINE (chromium, firefox, webkit; all
// three unless named): two TI-84 Plus Silver Edition dumps among 1,502 and
// 10,002 files made in the page (1,502 only in WebKit, whose page hangs
// making ten thousand), chosen in the file box and dropped on the page,
// from the choice or the drop to both dumps listed as chosen, the median
// of N rounds (5 unless given), each from the page started again. It
// prints one line an engine. A benchmark, not a test: the page test checks
// what the student sees of the same folders.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { calculator_file, varied_page } from '../tests/web/calculator_file.mjs';
import { list_in_page } from '../tests/web/big_folder.mjs';
import { engines } from '../tests/web/engines.mjs';


const args = process.argv.slice(2);
const at = args.indexOf('--rounds');
const rounds = at < 0 ? 5 : Number(args.splice(at, 2)[1]);
const [web_dir, ...asked] = args;
if (web_dir === undefined || !(rounds > 0)) {
  console.error('usage: node bench/big_folder.mjs [--rounds N] WEB_DIR [ENGINE...]');
  process.exit(2);
}
const dumps = ['D84SE1.8xp', 'D84SE2.8xp'].map((name, i) => ({ name,
  bytes: calculator_file(16558 + i, varied_page(i), name.slice(0, -4))
    .toString('base64') }));
const page = `${pathToFileURL(resolve(web_dir) + sep).href}index.html`;
const downloads = mkdtempSync(join(tmpdir(), 'pageweld-big-folder-'));
try {
  for (const name of asked.length > 0 ? asked : Object.keys(engines)) {
    const started = await engines[name].start(downloads);
    if (started.skip !== undefined) {
      console.log(`${name}: skipped: ${started.skip}`);
      continue;
    }
    const { session, version } = started;
    try {
      await session.open(page);
      const figures = [];
      for (const count of name === 'webkit' ? [1502] : [1502, 10002]) {
        for (const how of ['chosen', 'dropped']) {
          const [, , ms] = JSON.parse(await session.evaluate(list_in_page, dumps, count, how,
            rounds));
          figures.push(`${count.toLocaleString('en-US')} ${how} ${ms} ms`);
        }
      }
      console.log(`${name} ${version}, median of ${rounds}: ${figures.join(', ')}`);
    } finally {
      await session.close();
    }
  }
} finally {
  rmSync(downloads, { recursive: true, force: true });
}
