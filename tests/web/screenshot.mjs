// Usage: node tests/web/screenshot.mjs WEB_DIR PNG
// Takes the README's picture of the page in WEB_DIR, in Chromium: a phone's
// width, after making a TI-84 Plus Silver Edition image from two dumps.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { calculator_file } from './calculator_file.mjs';
import { engines } from './engines.mjs';

const [web_dir, png] = process.argv.slice(2).map((path) => resolve(path));
const scratch = mkdtempSync(join(tmpdir(), 'pageweld-picture-'));
const started = await engines.chromium.start(scratch);
if (started.skip !== undefined) {
  console.log(`skipped: ${started.skip}`);
  process.exit(77);
}
const { session } = started;
try {
  const dumps = ['D84SE1.8xp', 'D84SE2.8xp'].map((name) => {
    writeFileSync(join(scratch, name), calculator_file(16460));
    return join(scratch, name);
  });
  await session.open(pathToFileURL(join(web_dir, 'index.html')).href);
  await session.resize(480, 800);
  await session.choose('#dumps', dumps);
  // Each step once the page shows what it waits for, up to 10 s.
  const until = async (what, shown) => {
    for (let tries = 0; !await session.evaluate(shown); tries += 1) {
      if (tries === 200) {
        throw new Error(`${what} within 10 s`);
      }
      await new Promise((done) => setTimeout(done, 50));
    }
  };
  await until('the dumps did not choose the calculator', () =>
    document.querySelector('input[name="model"]:checked')?.value === 'z');
  await session.evaluate(() => document.getElementById('build').click());
  await until('no image was offered', () => document.getElementById('download').hidden === false);
  await session.evaluate(() => document.activeElement.blur());
  await session.screenshot(png);
} finally {
  await session.close();
  rmSync(scratch, { recursive: true, force: true });
}
