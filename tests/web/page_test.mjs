// Usage: node tests/web/page_test.mjs WEB_DIR
// Drives the page in WEB_DIR in headless Chromium, opened from disk and from
// a server on 127.0.0.1: each model's build with the exact line and the
// downloaded image compared byte for byte with the image computed here, a
// missing and a short dump, builds one after another in the same page, no
// request outside the page's folder and no console error or warning.
// Chromium is the one on PATH, or PAGEWELD_CHROMIUM. Exits 0 when every
// check passes, 1 when one fails, 77 when Chromium or playwright-core is
// not installed.
import { randomBytes } from 'node:crypto';
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { delimiter, extname, join, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const skip = 77;
const web_dir = resolve(process.argv[2] ?? '');

// The format and each model's layout, as this test knows them.
const page_bytes = 16384;
const page_offset = 74;
const models = [
  { option: 'p', image: 'xp.rom', size: 524288, pages: [['D83BE2.8xp', 507904]] },
  { option: 's', image: 'xs.rom', size: 2097152, pages: [['D83SE2.8xp', 2080768]] },
  { option: '4', image: 'x4.rom', size: 1048576,
    pages: [['D84BE1.8xp', 770048], ['D84BE2.8xp', 1032192]] },
  { option: 'z', image: 'xz.rom', size: 2097152,
    pages: [['D84SE1.8xp', 1818624], ['D84SE2.8xp', 2080768]] },
];

function find_chromium() {
  if (process.env.PAGEWELD_CHROMIUM) {
    return process.env.PAGEWELD_CHROMIUM;
  }
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    const candidate = join(dir, 'chromium');
    try {
      if (statSync(candidate).isFile()) {
        return candidate;
      }
    } catch {
      // not in this directory
    }
  }
  return null;
}

let failures = 0;
function check(passed, what, detail = '') {
  console.log(`${passed ? 'ok' : 'not ok'} - ${what}${passed || !detail ? '' : `: ${detail}`}`);
  if (!passed) {
    failures += 1;
  }
}

// Where two byte strings first differ, or null when they are the same.
function first_difference(actual, expected) {
  const length = Math.min(actual.length, expected.length);
  for (let i = 0; i < length; i += 1) {
    if (actual[i] !== expected[i]) {
      return `lengths ${actual.length} and ${expected.length}, first difference ` +
        `at byte ${i} (page ${Math.floor(i / page_bytes)}): ` +
        `${actual[i].toString(16)} against ${expected[i].toString(16)}`;
    }
  }
  return actual.length === expected.length ? null
    : `lengths ${actual.length} and ${expected.length}, the same up to byte ${length}`;
}

// A model's dump files with pages of their own, and the image they give.
function dumps_and_image(model) {
  const image = Buffer.alloc(model.size, 0xff);
  const files = model.pages.map(([name, at]) => {
    const page = randomBytes(page_bytes);
    page.copy(image, at);
    const buffer = Buffer.concat([randomBytes(page_offset), page, randomBytes(100)]);
    return { name, mimeType: 'application/octet-stream', buffer };
  });
  return { files, image };
}

// Serves WEB_DIR on 127.0.0.1 and notes every path asked for.
async function start_server() {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
    '.svg': 'image/svg+xml' };
  const asked = [];
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    asked.push(path);
    const file = join(web_dir, path === '/' ? 'index.html' : path);
    let body = null;
    if (file.startsWith(web_dir + sep)) {
      try {
        body = readFileSync(file);
      } catch {
        body = null;
      }
    }
    if (body === null) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
    response.end(body);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { server, asked, url: `http://127.0.0.1:${server.address().port}/` };
}

// Clicks "Make the image" on the files chosen so far; returns the line, whether
// the image is offered and how long that took.
async function build(page) {
  const started = performance.now();
  await page.click('#build');
  await page.waitForFunction(() =>
    document.getElementById('result').textContent !== '' ||
    document.getElementById('hint').textContent !== '');
  const ms = performance.now() - started;
  const line = await page.textContent('#result');
  const offered = await page.isVisible('#download');
  return { line, offered, ms };
}

async function drive(browser, label, base_url, index_url) {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  const complaints = [];
  const outside = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') {
      complaints.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => complaints.push(`uncaught: ${error.message}`));
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(base_url) && !url.startsWith('data:') && !url.startsWith('blob:')) {
      outside.push(url);
    }
  });
  await page.goto(index_url);

  const reached = [];
  for (let i = 0; i < 3; i += 1) {
    await page.keyboard.press('Tab');
    reached.push(await page.evaluate(() => document.activeElement.name || document.activeElement.id));
  }
  check(reached.join(' ') === 'model dumps build',
    `${label}: the keyboard reaches the model, the files and the button in turn`, reached.join(' '));

  for (const model of models) {
    const { files, image } = dumps_and_image(model);
    await page.setInputFiles('#dumps', files);
    check(await page.isChecked(`input[name="model"][value="${model.option}"]`),
      `${label}: choosing ${files.map((f) => f.name).join(', ')} selects -${model.option}`);
    const outcome = await build(page);
    const line = `${model.image} was successfully created`;
    check(outcome.line === line, `${label}: -${model.option} says "${line}"`, `it said "${outcome.line}"`);
    check(outcome.offered, `${label}: -${model.option} offers the image`);
    if (!outcome.offered) {
      continue;
    }
    check(await page.getAttribute('#download', 'download') === model.image,
      `${label}: the download is named ${model.image}`);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    const difference = first_difference(readFileSync(await download.path()), image);
    check(difference === null, `${label}: the downloaded ${model.image} is the expected image`, difference);
    if (model.option === 'z') {
      console.log(`# ${label}: click to download ready for -z: ${outcome.ms.toFixed(0)} ms`);
    }
  }

  // After a good -z build: a build that must not find the earlier dumps.
  const z = dumps_and_image(models[3]);
  await page.setInputFiles('#dumps', [z.files[0]]);
  const missing = await build(page);
  check(missing.line === '*** Could not open D84SE2.8xp for reading.',
    `${label}: -z without D84SE2.8xp says so`, `it said "${missing.line}"`);
  check(!missing.offered, `${label}: and offers no image`);
  const hint = await page.textContent('#hint');
  check(hint.includes('D84SE1.8xp and D84SE2.8xp'), `${label}: and names the files it needs`, hint);

  // Dropped files count as chosen ones.
  const dropped = dumps_and_image(models[2]);
  const transfer = await page.evaluateHandle((files) => {
    const data = new DataTransfer();
    for (const { name, bytes } of files) {
      data.items.add(new File([new Uint8Array(bytes)], name));
    }
    return data;
  }, dropped.files.map(({ name, buffer }) => ({ name, bytes: [...buffer] })));
  await page.dispatchEvent('#drop', 'drop', { dataTransfer: transfer });
  check(await page.isChecked('input[name="model"][value="4"]'),
    `${label}: dropping the TI-84 Plus dumps selects -4`);
  const from_dropped = await build(page);
  check(from_dropped.line === 'x4.rom was successfully created' && from_dropped.offered,
    `${label}: -4 from dropped files makes the image`, `it said "${from_dropped.line}"`);

  await page.check('input[name="model"][value="p"]');
  const short_dump = { name: 'D83BE2.8xp', mimeType: 'application/octet-stream',
    buffer: randomBytes(16457) };
  await page.setInputFiles('#dumps', [short_dump]);
  const short = await build(page);
  check(short.line === '*** Error while reading D83BE2.8xp',
    `${label}: -p with a dump of 16,457 bytes says so`, `it said "${short.line}"`);
  check(!short.offered, `${label}: and offers no image`);

  const unlabelled = await page.$$eval('input, button', (controls) => controls
    .filter((c) => (c.labels === null || c.labels.length === 0) && c.textContent.trim() === '')
    .map((c) => c.outerHTML));
  check(unlabelled.length === 0, `${label}: every control has a label`, unlabelled.join(' '));
  await page.setViewportSize({ width: 360, height: 640 });
  const width = await page.evaluate(() => document.documentElement.scrollWidth);
  check(width <= 360, `${label}: a phone-sized screen needs no sideways scrolling`, `${width} px wide`);

  check(outside.length === 0, `${label}: no request outside the page's folder`, outside.join(' '));
  check(complaints.length === 0, `${label}: no console error or warning`, complaints.join(' | '));
  await context.close();
}

async function main() {
  let chromium;
  try {
    ({ chromium } = await import('playwright-core'));
  } catch {
    console.log('skipped: playwright-core is not installed (npm ci --prefix tests/web)');
    return skip;
  }
  const executable = find_chromium();
  if (executable === null) {
    console.log('skipped: no chromium on PATH, and PAGEWELD_CHROMIUM is not set');
    return skip;
  }
  const browser = await chromium.launch({
    executablePath: executable,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  try {
    const folder = pathToFileURL(web_dir + sep).href;
    await drive(browser, 'from disk', folder, `${folder}index.html`);
    const { server, asked, url } = await start_server();
    try {
      await drive(browser, 'from 127.0.0.1', url, url);
    } finally {
      server.close();
    }
    const known = new Set(['/', '/index.html', '/app.js', '/style.css', '/icon.svg', '/pageweld-web.js']);
    const unknown = asked.filter((path) => !known.has(path));
    check(unknown.length === 0, 'the server was asked only for the page\'s files', unknown.join(' '));
  } finally {
    await browser.close();
  }
  return failures === 0 ? 0 : 1;
}

process.exitCode = await main();
