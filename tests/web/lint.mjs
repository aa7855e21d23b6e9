// Usage: node tests/web/lint.mjs
// Lints the page's scripts, its tests and the other JavaScript of the
// project with ESLint, as pinned in tests/web's lockfile: ESLint's
// recommended rules (no undefined name, no unused variable among them) and
// === only. Exits 77 when the packages are not installed (npm ci --prefix
// tests/web).
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
let eslint;
let globals;
let js;
try {
  ({ ESLint: eslint } = await import('eslint'));
  globals = (await import('globals')).default;
  js = (await import('@eslint/js')).default;
} catch {
  console.log('skipped: ESLint is not installed (npm ci --prefix tests/web)');
  process.exit(77);
}

const strict = { ...js.configs.recommended.rules, eqeqeq: ['error', 'always'] };
const linter = new eslint({
  cwd: root,
  overrideConfigFile: true,
  overrideConfig: [
    { ignores: ['**/node_modules/**', 'build/**', 'dist/**'] },
    // The page's classic scripts, which share the page's globals; the words
    // and the rules load under Node.js too.
    { files: ['web/**/*.js'], languageOptions: { sourceType: 'script', globals: {
      ...globals.browser, module: 'readonly', require: 'readonly' } }, rules: strict },
    // The program's loader, a classic script of the page and the start of
    // the Node.js command, whose driver follows it; the served page's
    // service worker; and the build's scripts.
    { files: ['wasm/wasi.js'], languageOptions: { sourceType: 'script', globals: {
      ...globals.browser } }, rules: strict },
    { files: ['wasm/node_main.js'], languageOptions: { sourceType: 'script', globals: {
      ...globals.node } }, rules: strict },
    { files: ['web/worker.js'], languageOptions: { sourceType: 'script',
      globals: globals.serviceworker }, rules: strict },
    { files: ['wasm/embed_wasm.js', 'wasm/make_command.js', 'cmake/*.js', 'bench/*.js'], languageOptions: {
      sourceType: 'commonjs', globals: globals.node }, rules: strict },
    // The tests and the page's benchmark, whose functions evaluated in the
    // page see the browser's globals.
    { files: ['tests/web/*.mjs', 'bench/*.mjs'], languageOptions: { sourceType: 'module', globals: {
      ...globals.node, ...globals.browser } }, rules: strict },
  ],
});
const results = await linter.lintFiles(['web/**/*.js', 'wasm/*.js', 'cmake/*.js', 'bench/*.js',
  'bench/*.mjs', 'tests/web/*.mjs']);
const formatter = await linter.loadFormatter('stylish');
const problems = results.reduce((count, { errorCount, warningCount }) =>
  count + errorCount + warningCount, 0);
process.stdout.write(await formatter.format(results));
console.log(`${results.length} files linted, ${problems} problems`);
process.exitCode = problems === 0 ? 0 : 1;
