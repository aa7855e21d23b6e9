// Usage: node tests/web/models_test.mjs PAGEWELD
// The page's models, as its rules (web/rules.js) give them, against the
// tool PAGEWELD, so that the page and the tool cannot part: each of the
// page's models makes its image from the dumps the page names, each dumped
// page at a page of the image, and every option byte the page does not
// offer is refused as a run without arguments is, leaving no file; and the
// tool's failure lines that the page explains are those it matches.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import test from 'node:test';
import { calculator_file } from './calculator_file.mjs';
import { models_with_images } from './model_images.mjs';

const rules = createRequire(import.meta.url)('../../web/rules.js');
const tool = process.argv[2] === undefined ? undefined : resolve(process.argv[2]);
if (tool === undefined) {
  console.error('usage: models_test.mjs PAGEWELD');
  process.exit(2);
}
const page_bytes = 16384;

// Runs the tool in DIR with one argument, "-" and the byte OPTION (none
// without it), through sh, so that any byte reaches it as it is.
function run(dir, option = null) {
  const args = option === null ? [] : [`-${String.fromCharCode(option)}`];
  const through_sh = option !== null && (option > 0x7f || option === 0x0a);
  const ran = through_sh
    ? spawnSync('sh', ['-c', 'a=$(printf "\\\\$2x"); exec "$1" "-${a%x}"', 'sh', tool,
      option.toString(8)], { cwd: dir, encoding: 'latin1' })
    : spawnSync(tool, args, { cwd: dir, encoding: 'latin1' });
  return { status: ran.status, out: ran.stdout, err: ran.stderr };
}

function scratch(body) {
  const dir = mkdtempSync(join(tmpdir(), 'pageweld-models-'));
  try {
    return body(dir);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

test('each of the page\'s models makes its image from the dumps the page names', async (t) => {
  for (const model of rules.models) {
    await t.test(`-${model.option}`, () => scratch((dir) => {
      const pages = model.dumps.map((dump) => {
        const page = randomBytes(page_bytes);
        writeFileSync(join(dir, dump), calculator_file(74 + page_bytes + 2, page));
        return page;
      });
      const image = `x${model.option}.rom`;
      assert.deepEqual(run(dir, model.option.charCodeAt(0)),
        { status: 0, out: `${image} was successfully created\n`, err: '' });
      const bytes = readFileSync(join(dir, image));
      assert.equal(bytes.length % page_bytes, 0);
      for (const [i, page] of pages.entries()) {
        const at = bytes.indexOf(page);
        assert.ok(at >= 0 && at % page_bytes === 0, `${model.dumps[i]}'s page is a page of ${image}`);
      }
      // The image as the page's tests state it is the tool's.
      const stated = models_with_images(rules)[model.option];
      assert.deepEqual([stated.image, stated.size, stated.pages],
        [image, bytes.length, model.dumps.map((dump, i) => [dump, bytes.indexOf(pages[i])])],
        `tests/web/model_images.mjs's -${model.option} against the tool`);
    }));
  }
});

test('the tool has no model that the page leaves out', () => scratch((dir) => {
  for (const model of rules.models) {
    for (const dump of model.dumps) {
      writeFileSync(join(dir, dump), calculator_file(74 + page_bytes + 2));
    }
  }
  const before = readdirSync(dir).sort();
  const refused = run(dir);
  assert.equal(refused.status, 1);
  const offered = new Set(rules.models.map(({ option }) => option.charCodeAt(0)));
  for (let option = 1; option <= 0xff; option += 1) {
    if (!offered.has(option)) {
      assert.deepEqual(run(dir, option), { ...refused, out: '' }, `the option byte ${option}`);
      assert.deepEqual(readdirSync(dir).sort(), before, `the option byte ${option}`);
    }
  }
}));

// Each way a run of the tool fails that the page's outcome explains: the
// files in the folder, and the page's words that must stand beside the
// line the tool says then. The page reads the tool's lines to choose its
// words, so a line changed in the tool alone fails here.
const explained_failures = [
  ['a dump missing', { 'D84SE1.8xp': calculator_file(16460) },
    'The TI-84 Plus Silver Edition needs D84SE1.8xp and D84SE2.8xp: choose both files.'],
  ['a dump too short', { 'D84SE1.8xp': calculator_file(16460), 'D84SE2.8xp': calculator_file(16457) },
    'A dump file must be at least 16,458 bytes long, and this one is shorter: dump this page ' +
      'from your calculator again.'],
];

test('the tool\'s failure lines are those the page explains', async (t) => {
  const model = rules.models.find(({ option }) => option === 'z');
  const english = rules.speaking('en');
  for (const [what, files, hint] of explained_failures) {
    await t.test(what, () => scratch((dir) => {
      for (const [name, bytes] of Object.entries(files)) {
        writeFileSync(join(dir, name), bytes);
      }
      const ran = run(dir, 'z'.charCodeAt(0));
      assert.equal(ran.status, 1);
      const given = Object.entries(files).map(([name, bytes]) =>
        ({ name, size: bytes.length, modified: 0, folder: '' }));
      const shown = rules.outcome({ model, files: given, matches: rules.match_dumps(model, given),
        checks: new Map(), status: ran.status, line: ran.err.trimEnd() });
      assert.equal(english.text(shown.hint), hint, `beside "${ran.err.trimEnd()}"`);
    }));
  }
});
