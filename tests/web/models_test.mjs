// Usage: node tests/web/models_test.mjs PAGEWELD
// The page's models, as its rules (web/rules.js) give them, against the
// tool PAGEWELD, so that the page and the tool cannot part: each of the
// page's models makes its image from the dumps the page names, each dumped
// page at a page of the image, and every option byte the page does not
// offer is refused as a run without arguments is, leaving no file.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import test from 'node:test';
import { calculator_file } from './calculator_file.mjs';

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
