// Usage: node bench/page_start.mjs [--rounds N] [--throttle RATE] PAGE.html...
// Times the page as one file, as a slow school machine opens it: each
// PAGE.html (the wasm build's build/wasm/pageweld.html, and another
// version's beside it) in turn, in Chromium (the one on PATH, or
// PAGEWELD_CHROMIUM) with its CPU slowed RATE times (6 unless given), each
// round a fresh tab opened on the file alone in a folder, the order
// reversed every other round. For each it prints its bytes (and gzipped),
// the median time from the start of the load until the page is ready (the
// button usable: the program compiled), and from a click on the button to
// the download's link, with two TI-84 Plus Silver Edition dumps chosen;
// and each median against the first page's. A benchmark, not a test.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { calculator_file } from '../tests/web/calculator_file.mjs';

// The browser test's driver, which npm ci installs into tests/web.
const puppeteer = createRequire(new URL('../tests/web/package.json', import.meta.url))(
  'puppeteer-core');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at < 0 ? fallback : Number(args.splice(at, 2)[1]);
};
const rounds = option('--rounds', 11);
const throttle = option('--throttle', 6);
if (args.length === 0) {
  console.error('usage: node bench/page_start.mjs [--rounds N] [--throttle RATE] PAGE.html...');
  process.exit(2);
}
const scratch = mkdtempSync(join(tmpdir(), 'pageweld-start-'));
const pages = args.map((path, i) => {
  const folder = join(scratch, `page-${i}`);
  mkdirSync(folder);
  copyFileSync(resolve(path), join(folder, 'pageweld.html'));
  const bytes = readFileSync(resolve(path));
  return { path, url: pathToFileURL(join(folder, 'pageweld.html')).href, bytes: bytes.length,
    gzipped: gzipSync(bytes, { level: 9 }).length, ready: [], link: [] };
});
const dumps = ['D84SE1.8xp', 'D84SE2.8xp'].map((name, i) => {
  const path = join(scratch, name);
  writeFileSync(path, calculator_file(16558 + i, Buffer.alloc(16384, i + 1), name.slice(0, -4)));
  return path;
});

const chromium = process.env.PAGEWELD_CHROMIUM ??
  execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await puppeteer.launch({ executablePath: chromium, headless: true,
  userDataDir: join(scratch, 'profile'),
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])] });
try {
  for (let round = 0; round < rounds; round += 1) {
    for (const page of round % 2 === 0 ? pages : [...pages].reverse()) {
      const tab = await browser.newPage();
      const cdp = await tab.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
      // When the button first becomes usable, from the start of the load.
      await tab.evaluateOnNewDocument(() => {
        const watch = new MutationObserver(() => {
          const button = document.getElementById('build');
          if (button !== null && !button.disabled) {
            window.pageweld_ready_at = performance.now();
            watch.disconnect();
          }
        });
        watch.observe(document, { subtree: true, childList: true, attributes: true });
      });
      await tab.goto(page.url);
      await tab.waitForFunction(() => window.pageweld_ready_at !== undefined, { timeout: 60000 });
      page.ready.push(await tab.evaluate(() => window.pageweld_ready_at));
      await (await tab.$('#dumps')).uploadFile(...dumps);
      await tab.waitForFunction(() =>
        document.querySelector('input[name="model"]:checked')?.value === 'z');
      page.link.push(await tab.evaluate(() => new Promise((done) => {
        const download = document.getElementById('download');
        const clicked = performance.now();
        const watch = new MutationObserver(() => {
          if (download.hasAttribute('href')) {
            watch.disconnect();
            done(performance.now() - clicked);
          }
        });
        watch.observe(download, { attributes: true });
        document.getElementById('build').click();
      })));
      await tab.close();
    }
  }
} finally {
  await browser.close();
  rmSync(scratch, { recursive: true, force: true });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const [first] = pages;
console.log(`Chromium, CPU slowed ${throttle}x, ${rounds} rounds, medians:`);
for (const page of pages) {
  const against = (key) => (median(page[key]) / median(first[key])).toFixed(2);
  console.log(`${page.path}: ${page.bytes} bytes, ${page.gzipped} gzipped; ready ` +
    `${median(page.ready).toFixed(0)} ms (${against('ready')}x), click to link ` +
    `${median(page.link).toFixed(0)} ms (${against('link')}x)`);
}
