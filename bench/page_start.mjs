// Usage: node bench/page_start.mjs [--rounds N] [--throttle RATE] [--firefox] PAGE...
// Times the page as a slow school machine opens it, in Chromium (the one on
// PATH, or PAGEWELD_CHROMIUM) with its CPU slowed RATE times (6 unless
// given), or with --firefox in Firefox (firefox-esr on PATH, or
// PAGEWELD_FIREFOX), whose CPU cannot be slowed, each PAGE in turn, each round in a fresh tab of a fresh browser
// context, the order reversed every other round. A PAGE is a page as one
// file (pageweld.html), opened alone in a folder from disk; or a built
// page's folder (build/wasm/web), served by nginx from 127.0.0.1; either
// after "empty:" to time the same page with a program of zero size (the
// one file's policy let in the changed script by its new hash). For each
// it prints its bytes (and gzipped: the one file, or the folder's files
// the page loads), the median time from the start of the load until the
// page is ready (the button usable: the program compiled), and from a click
// on the button to the download's link, with two TI-84 Plus Silver Edition
// dumps chosen (an empty program makes no image: no link); and each median
// against the first page's. A benchmark, not a test.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { calculator_file, varied_page } from '../tests/web/calculator_file.mjs';
import { start_nginx, readable_folder } from '../tests/web/web_server.mjs';


// The browser test's driver, which npm ci installs into tests/web.
const puppeteer = createRequire(new URL('../tests/web/package.json', import.meta.url))(
  'puppeteer-core');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at < 0 ? fallback : Number(args.splice(at, 2)[1]);
};
const rounds = option('--rounds', 11);
const firefox = args.includes('--firefox');
if (firefox) {
  args.splice(args.indexOf('--firefox'), 1);
}
const throttle = option('--throttle', firefox ? 1 : 6);
if (args.length === 0 || (firefox && throttle !== 1)) {
  console.error('usage: node bench/page_start.mjs [--rounds N] [--throttle RATE] [--firefox] ' +
    'PAGE...');
  process.exit(2);
}
const scratch = readable_folder('pageweld-start-');
// The program's script with an empty WebAssembly module in place of the
// program.
const empty_program = `const pageweld_wasm = '${Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01,
  0x00, 0x00, 0x00]).toString('base64')}';`;
const program_line = /const pageweld_wasm = '[A-Za-z0-9+/=]*';/;
const script_hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8')
  .digest('base64')}'`;
// The one file HTML with its program emptied, and its script's hash with it.
function emptied_file(html) {
  const script = /<script>([^<]*const pageweld_wasm = [^<]*)<\/script>/.exec(html)[1];
  const changed = script.replace(program_line, empty_program);
  return html.replace(script_hash(script), script_hash(changed)).replace(script, changed);
}
const servers = [];
const pages = [];
for (const [i, given] of args.entries()) {
  const empty = given.startsWith('empty:');
  const path = resolve(empty ? given.slice('empty:'.length) : given);
  const folder = join(scratch, `page-${i}`);
  if (statSync(path).isDirectory()) {
    cpSync(path, folder, { recursive: true });
    const program = join(folder, 'pageweld-wasm.js');
    if (empty) {
      writeFileSync(program, readFileSync(program, 'utf8').replace(program_line, empty_program));
    }
    const server = await start_nginx(folder);
    if (server.skip !== undefined) {
      console.error(server.skip);
      process.exit(2);
    }
    servers.push(server);
    const loaded = readFileSync(join(folder, 'index.html'), 'utf8').match(/(?<=src=")[^"]+(?=")/g)
      .concat('index.html', 'style.css');
    const all = Buffer.concat(loaded.map((file) => readFileSync(join(folder, file))));
    pages.push({ name: given, url: `${server.origin}/`, bytes: all.length,
      gzipped: loaded.reduce((sum, file) => sum + gzipSync(readFileSync(join(folder, file)),
        { level: 9 }).length, 0), ready: [], link: [] });
  } else {
    mkdirSync(folder);
    const html = readFileSync(path, 'utf8');
    const bytes = Buffer.from(empty ? emptied_file(html) : html);
    writeFileSync(join(folder, 'pageweld.html'), bytes);
    pages.push({ name: given, url: pathToFileURL(join(folder, 'pageweld.html')).href,
      bytes: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length, ready: [], link: [] });
  }
}
const dumps = ['D84SE1.8xp', 'D84SE2.8xp'].map((name, i) => {
  const path = join(scratch, name);
  writeFileSync(path, calculator_file(16558 + i, varied_page(i), name.slice(0, -4)));
  return path;
});

const executable = (variable, name) => process.env[variable] ??
  execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
const browser = await puppeteer.launch(firefox
  ? { browser: 'firefox', executablePath: executable('PAGEWELD_FIREFOX', 'firefox-esr'),
    headless: true }
  : { executablePath: executable('PAGEWELD_CHROMIUM', 'chromium'), headless: true,
    userDataDir: join(scratch, 'profile'),
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])] });
try {
  for (let round = 0; round < rounds; round += 1) {
    for (const page of round % 2 === 0 ? pages : [...pages].reverse()) {
      const context = await browser.createBrowserContext();
      const tab = await context.newPage();
      if (!firefox) {
        const cdp = await tab.createCDPSession();
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
      }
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
      if (!page.name.startsWith('empty:')) {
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
      }
      await tab.close();
      await context.close();
    }
  }
} finally {
  await browser.close();
  await Promise.all(servers.map((server) => server.close()));
  rmSync(scratch, { recursive: true, force: true });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const [first] = pages;
console.log(`${firefox ? 'Firefox' : `Chromium, CPU slowed ${throttle}x`}, ${rounds} rounds, ` +
  'medians:');
for (const page of pages) {
  const against = (key) => (median(page[key]) / median(first[key])).toFixed(2);
  const link = page.link.length === 0 ? 'no link'
    : `click to link ${median(page.link).toFixed(0)} ms (${against('link')}x)`;
  console.log(`${page.name}: ${page.bytes} bytes, ${page.gzipped} gzipped; ready ` +
    `${median(page.ready).toFixed(0)} ms (${against('ready')}x), ${link}`);
}
