// Usage: node tests/web/served_test.mjs
// The served page's service worker under Node.js, in seconds, as the
// build makes it (cmake/service_worker.js on a small folder of the page's
// files, then web/worker.js), against stand-ins for the browser's caches,
// a server behind fetch and the clock. (offline.js, which registers it, is
// app_test.mjs's, with the page.)
//
// The worker's cases: its install keeps exactly its list, each file asked
// of the server past the HTTP cache and without a validator, or keeps
// nothing (a file missing, or not of its version, as on a server where a
// release is copied halfway, or the server hung or stalled mid-answer),
// and the version kept before stays; its activation deletes only its own
// folder's older caches; a visit asks the server which version it has,
// and is answered from the files kept where it is the worker's own or the
// server fails, answers with an error, redirects, or passes the time limit
// (after which the rest of the load comes from the files kept at once), and
// from the server's other version, each of its files checked and the
// worker asked to update, where the server has another whole; a visit's
// query is not the file's.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import test from 'node:test';
import vm from 'node:vm';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const scratch = mkdtempSync(join(tmpdir(), 'pageweld-served-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));

// The time the server has before the kept copy answers, and how long the
// kept copy then answers at once, as the README says them.
const time_limit_ms = 4000;
const kept_first_ms = 30000;

// A release of a small page: its files' texts and the sw.js the build makes
// of them, the worker's list naming every file but itself.
let releases = 0;
function release(texts) {
  releases += 1;
  const dir = join(scratch, `release-${releases}`);
  mkdirSync(join(dir, 'words'), { recursive: true });
  for (const [file, text] of Object.entries(texts)) {
    writeFileSync(join(dir, file), text);
  }
  const list = join(dir, 'files.txt');
  writeFileSync(list, `${[...Object.keys(texts), 'sw.js'].join('\n')}\n`);
  const ran = spawnSync(process.execPath, [join(root, 'cmake', 'service_worker.js'), dir, list,
    join(root, 'web', 'worker.js'), join(dir, 'sw.js'), join(dir, 'words')], { encoding: 'utf8' });
  assert.equal(ran.status, 0, ran.stderr);
  return { texts, worker: readFileSync(join(dir, 'sw.js'), 'utf8') };
}
// A words file, as the page's are, with BUILD the button's word.
const words = (language, build) => `globalThis.pageweld_words = { ${language}: { build: '${build}', ` +
  `page_title: 'pageweld', not_kept: 'Nothing kept (${language}).' } };\n` +
  `module.exports = globalThis.pageweld_words.${language};\n`;
const first_release = release({ 'index.html': '<p>pageweld</p>\n', 'app.js': 'app(1);\n',
  'words/en.js': words('en', 'Make the image'), 'words/fr.js': words('fr', 'Fais l\\\'image') });
const second_release = release({ ...first_release.texts,
  'words/en.js': words('en', 'Now make the image') });
// The addresses of a page's files in FOLDER, and with them, as the worker
// keeps them, the list of them it keeps last.
const page_urls = (folder) => ['', 'index.html', 'app.js', 'words/en.js', 'words/fr.js']
  .map((file) => `${folder}${file}`).sort();
const kept_urls = (folder) => [...page_urls(folder), `${folder}pageweld-files.json`].sort();

// The browser around one worker of SCOPE: its caches (shared by every
// worker of the origin, so pass CACHES to share them), the server behind
// fetch and the clock. The server has SITE, { url: text }, and its MODE:
// 'up', 'down' (the connection refused), 'hung' (it takes the connection
// and never answers), 'stalled' (it sends the headers and a first byte of
// the body, and then no more), 'redirect' (every request sent to a login
// page elsewhere), 'login' (every request answered with a login page,
// 200) or 'error' (500 to everything).
function browser(scope, { caches = new Map(), site = {} } = {}) {
  const server = { site, mode: 'up', asked: [] };
  let now = 1e6;
  let timers = [];
  const clock = {
    now: () => now,
    // Lets MS go by, firing each timer due.
    advance: async (ms) => {
      const until = now + ms;
      for (;;) {
        await new Promise((done) => setImmediate(done));
        const due = timers.filter((timer) => timer.at <= until).sort((a, b) => a.at - b.at)[0];
        if (due === undefined) {
          break;
        }
        now = due.at;
        timers = timers.filter((timer) => timer !== due);
        due.run();
      }
      now = until;
      await new Promise((done) => setImmediate(done));
    },
  };
  const respond = (url, init = {}) => {
    server.asked.push({ url, cache: init.cache ?? 'default' });
    if (server.mode === 'down') {
      return Promise.reject(new TypeError('Failed to fetch'));
    }
    const aborted = () => new DOMException('aborted', 'AbortError');
    if (server.mode === 'hung') {
      return new Promise((_, fail) => init.signal?.addEventListener('abort',
        () => fail(aborted())));
    }
    if (server.mode === 'stalled') {
      return Promise.resolve(new Response(new ReadableStream({
        start: (body) => {
          body.enqueue(new Uint8Array([0x3c]));
          init.signal?.addEventListener('abort', () => body.error(aborted()));
        } }), { status: 200 }));
    }
    const response = server.mode === 'redirect' || server.mode === 'login'
      ? new Response('<p>Log in to the Wi-Fi</p>', { status: 200 })
      : server.mode === 'error' ? new Response('', { status: 500 })
        : server.site[url] === undefined ? new Response('', { status: 404 })
          : new Response(server.site[url], { status: 200 });
    Object.defineProperties(response, {
      url: { value: server.mode === 'redirect' ? 'http://login.example/' : url },
      redirected: { value: server.mode === 'redirect' } });
    return Promise.resolve(response);
  };
  const storage = {
    keys: async () => [...caches.keys()],
    has: async (name) => caches.has(name),
    delete: async (name) => caches.delete(name),
    open: async (name) => {
      if (!caches.has(name)) {
        caches.set(name, new Map());
      }
      const cache = caches.get(name);
      return {
        put: async (url, response) => {
          cache.set(url, response);
        },
        keys: async () => [...cache.keys()].map((url) => ({ url })),
      };
    },
    match: async (url, { cacheName }) => caches.get(cacheName)?.get(url)?.clone(),
  };
  return { caches, server, clock, storage, respond, timers: () => timers, updates: 0,
    add_timer: (run, ms) => {
      const timer = { at: now + ms, run };
      timers.push(timer);
      return timer;
    },
    drop_timer: (timer) => {
      timers = timers.filter((each) => each !== timer);
    },
  };
}

// Runs WORKER (the text of an sw.js) in AROUND, a browser(); gives its
// install, activate and fetch, each as the browser calls it.
function start_worker(worker, around, scope) {
  const listeners = {};
  const extended = [];
  const self = {
    registration: { scope, update: async () => {
      around.updates += 1;
    } },
    addEventListener: (type, listener) => {
      listeners[type] = listener;
    },
    skipWaiting: async () => {},
    clients: { claim: async () => {} },
  };
  const context = vm.createContext({ self, caches: around.storage,
    fetch: (input, init) => around.respond(typeof input === 'string' ? input : input.url, init),
    crypto: globalThis.crypto, URL, Response, Headers, AbortController, DOMException, ReadableStream,
    setTimeout: around.add_timer, clearTimeout: around.drop_timer,
    Date: { now: around.clock.now } });
  vm.runInContext(worker, context);
  const waited = (type) => () => {
    let until = null;
    listeners[type]({ waitUntil: (promise) => {
      until = promise;
    } });
    return until;
  };
  return {
    install: waited('install'),
    activate: waited('activate'),
    // The worker's answer to a request of URL (a Promise of a Response),
    // or null where it leaves the request to the browser; a navigation
    // where MODE is 'navigate', as a visit's first request is.
    fetch: (url, { method = 'GET', mode = 'no-cors' } = {}) => {
      let answer = null;
      listeners.fetch({ request: { url, method, mode }, respondWith: (promise) => {
        answer = promise;
      }, waitUntil: (promise) => {
        extended.push(promise);
      } });
      return answer;
    },
    // Until the work that the fetch events went on with has ended.
    settled: () => Promise.all(extended),
  };
}

// The site holding RELEASE's files in FOLDER, its sw.js among them.
const site_of = (folder, { texts, worker }) => Object.fromEntries(
  Object.entries({ ...texts, 'sw.js': worker })
    .flatMap(([file, text]) => (file === 'index.html'
      ? [[folder, text], [`${folder}${file}`, text]] : [[`${folder}${file}`, text]])));
// The files each cache keeps, by cache name, sorted.
const kept = (around) => Object.fromEntries([...around.caches].map(([name, files]) =>
  [name, [...files.keys()].sort()]));
const read = async (response) => (response === null ? null : (await response).text());

const folder = 'https://school.test/pageweld/';
const other_folder = 'https://school.test/pageweld-next/';
const first_name = `pageweld ${folder} ${/cache_version = '(\w+)'/.exec(first_release.worker)[1]}`;
const second_name = `pageweld ${folder} ${/cache_version = '(\w+)'/.exec(second_release.worker)[1]}`;

// A browser in which FIRST_RELEASE's worker is installed and active.
async function kept_first() {
  const around = browser(folder, { site: site_of(folder, first_release) });
  const worker = start_worker(first_release.worker, around, folder);
  await worker.install();
  await worker.activate();
  return { around, worker };
}

test('the worker\'s install keeps its version whole, or keeps nothing', async (t) => {
  await t.test('exactly its list, each file asked of the server past the HTTP cache and without ' +
    'a validator', async () => {
    const { around } = await kept_first();
    assert.deepEqual(kept(around), { [first_name]: kept_urls(folder) });
    assert.deepEqual([...new Set(around.server.asked.map(({ cache }) => cache))], ['reload']);
    const kept_text = await around.caches.get(first_name).get(`${folder}words/en.js`).text();
    assert.equal(kept_text, first_release.texts['words/en.js']);
  });

  // The second release's worker on a server that does not hold all of it.
  for (const [what, site, mode = 'up'] of [
    ['a file still of the release before (copied halfway)',
      { ...site_of(folder, second_release),
        [`${folder}words/en.js`]: first_release.texts['words/en.js'] }],
    ['a file missing', Object.fromEntries(Object.entries(site_of(folder, second_release))
      .filter(([url]) => !url.endsWith('app.js')))],
    ['the server hung', site_of(folder, second_release), 'hung'],
    ['the server stalled mid-answer', site_of(folder, second_release), 'stalled'],
    ['every request sent to a login page', site_of(folder, second_release), 'redirect'],
  ]) {
    await t.test(`${what}: nothing kept of the new version, the one before stays`, async () => {
      const { around } = await kept_first();
      around.server.site = site;
      around.server.mode = mode;
      const worker = start_worker(second_release.worker, around, folder);
      const installed = worker.install().then(() => 'installed', (error) => error.message);
      await around.clock.advance(time_limit_ms);
      assert.notEqual(await installed, 'installed');
      assert.deepEqual(kept(around), { [first_name]: kept_urls(folder) });
    });
  }

  await t.test('a cache put that fails leaves no cache of the version', async () => {
    const around = browser(folder, { site: site_of(folder, first_release) });
    const open = around.storage.open;
    around.storage.open = async (name) => ({ ...await open(name), put: async () => {
      throw new DOMException('quota exceeded', 'QuotaExceededError');
    } });
    const worker = start_worker(first_release.worker, around, folder);
    await assert.rejects(worker.install());
    assert.deepEqual(kept(around), {});
  });
});

test('the worker\'s activation deletes only its own folder\'s older caches', async () => {
  const caches = new Map([
    [first_name, new Map()],
    [`pageweld ${other_folder} 0123456789abcdef`, new Map()],
    ['another site\'s cache', new Map()],
  ]);
  const around = browser(folder, { caches, site: site_of(folder, second_release) });
  const worker = start_worker(second_release.worker, around, folder);
  await worker.install();
  await worker.activate();
  assert.deepEqual(Object.keys(kept(around)).sort(), [second_name,
    `pageweld ${other_folder} 0123456789abcdef`, 'another site\'s cache'].sort());
  assert.deepEqual(kept(around)[second_name], kept_urls(folder));
});

test('a visit asks the server which version it has, and is answered by it', async (t) => {
  const visit = { mode: 'navigate' };
  await t.test('the server has the version kept: the files kept, the server asked only for ' +
    'sw.js, without a validator', async () => {
    const { around, worker } = await kept_first();
    around.server.asked = [];
    assert.equal(await read(worker.fetch(folder, visit)), first_release.texts['index.html']);
    assert.equal(await read(worker.fetch(`${folder}words/en.js`)),
      first_release.texts['words/en.js']);
    assert.deepEqual(around.server.asked, [{ url: `${folder}sw.js`, cache: 'reload' }]);
    assert.equal(around.updates, 0);
  });

  await t.test('the server has another version: that version, every file of it asked without ' +
    'a validator and checked before the visit is answered, and the worker updated', async () => {
    const { around, worker } = await kept_first();
    around.server.site = site_of(folder, second_release);
    around.server.asked = [];
    assert.equal(await read(worker.fetch(folder, visit)), second_release.texts['index.html']);
    assert.equal(await read(worker.fetch(`${folder}words/en.js`)),
      second_release.texts['words/en.js']);
    assert.equal(await read(worker.fetch(`${folder}words/en.js`)),
      second_release.texts['words/en.js'], 'each file as often as the page asks for it');
    assert.deepEqual(around.server.asked[0], { url: `${folder}sw.js`, cache: 'reload' });
    assert.deepEqual(around.server.asked.slice(1).map(({ url }) => url).sort(), page_urls(folder));
    assert.deepEqual([...new Set(around.server.asked.map(({ cache }) => cache))], ['reload']);
    assert.equal(around.updates, 1);
  });

  // The second release on a server where it is not whole, as a broken
  // upload leaves it: the first release, kept, answers every file.
  for (const [what, site] of [
    ['a file cut short', { ...site_of(folder, second_release),
      [`${folder}words/en.js`]: second_release.texts['words/en.js'].slice(0, 30) }],
    ['a file still of the release before', { ...site_of(folder, second_release),
      [`${folder}words/en.js`]: first_release.texts['words/en.js'] }],
    ['a file missing', Object.fromEntries(Object.entries(site_of(folder, second_release))
      .filter(([url]) => !url.endsWith('app.js')))],
  ]) {
    await t.test(`the server has another version, ${what}: the files kept, all of them`,
      async () => {
        const { around, worker } = await kept_first();
        around.server.site = site;
        assert.equal(await read(worker.fetch(folder, visit)), first_release.texts['index.html']);
        for (const file of ['app.js', 'words/en.js', 'index.html']) {
          assert.equal(await read(worker.fetch(`${folder}${file}`)), first_release.texts[file], file);
        }
      });
  }

  await t.test('an address of the page with a query: the page kept, whatever the server does',
    async () => {
      for (const mode of ['up', 'down']) {
        const { around, worker } = await kept_first();
        around.server.mode = mode;
        for (const address of [`${folder}?utm_source=classroom`, `${folder}index.html?lang=fr`]) {
          assert.equal(await read(worker.fetch(address, visit)), first_release.texts['index.html'],
            `${address}, the server ${mode}`);
        }
        around.server.mode = 'up';
        around.server.site = site_of(folder, second_release);
        assert.equal(await read(worker.fetch(`${folder}?fbclid=abc`, visit)),
          second_release.texts['index.html'], 'the server\'s other version at such an address');
      }
    });

  await t.test('a file outside the list is the server\'s, and never kept, nor is what a ' +
    'visit of another version brings', async () => {
    const { around, worker } = await kept_first();
    around.server.site = { ...around.server.site, [`${folder}notes.html`]: 'notes' };
    assert.equal(await read(worker.fetch(`${folder}notes.html`)), 'notes');
    assert.equal(await read(worker.fetch(`${folder}notes.html`, visit)), 'notes');
    around.server.site = { ...site_of(folder, second_release), [`${folder}notes.html`]: 'notes' };
    assert.equal(await read(worker.fetch(folder, visit)), second_release.texts['index.html']);
    assert.equal(await read(worker.fetch(`${folder}app.js`)), second_release.texts['app.js']);
    assert.deepEqual(kept(around), { [first_name]: kept_urls(folder) });
  });

  await t.test('every file it answers with is to be asked for again, kept or of another ' +
    'version', async () => {
    const { around, worker } = await kept_first();
    const said = async (url, how) => (await worker.fetch(url, how)).headers.get('Cache-Control');
    assert.deepEqual([await said(folder, visit), await said(`${folder}app.js`)],
      ['no-cache', 'no-cache']);
    around.server.site = site_of(folder, second_release);
    assert.deepEqual([await said(folder, visit), await said(`${folder}words/en.js`)],
      ['no-cache', 'no-cache']);
  });

  await t.test('a new visit asks again, a reload seconds after a release among them', async () => {
    const { around, worker } = await kept_first();
    assert.equal(await read(worker.fetch(folder, visit)), first_release.texts['index.html']);
    assert.equal(await read(worker.fetch(`${folder}words/en.js`)),
      first_release.texts['words/en.js']);
    around.server.site = site_of(folder, second_release);
    await around.clock.advance(5000);
    around.server.asked = [];
    await read(worker.fetch(folder, visit));
    assert.equal(await read(worker.fetch(`${folder}words/en.js`)),
      second_release.texts['words/en.js']);
    assert.deepEqual(around.server.asked[0], { url: `${folder}sw.js`, cache: 'reload' });
  });

  for (const mode of ['down', 'error', 'redirect', 'login']) {
    await t.test(`the server ${mode}: the files kept, at once`, async () => {
      const { around, worker } = await kept_first();
      around.server.mode = mode;
      assert.equal(await read(worker.fetch(folder, visit)), first_release.texts['index.html']);
      assert.equal(await read(worker.fetch(`${folder}app.js`)), first_release.texts['app.js']);
      assert.deepEqual(around.timers(), []);
      assert.equal(around.updates, 0);
    });
  }

  await t.test('the server has another version and then fails: the rest of the visit of that ' +
    'version, as checked', async () => {
    const { around, worker } = await kept_first();
    around.server.site = site_of(folder, second_release);
    assert.equal(await read(worker.fetch(folder, visit)), second_release.texts['index.html']);
    around.server.mode = 'error';
    assert.equal(await read(worker.fetch(`${folder}words/en.js`)),
      second_release.texts['words/en.js']);
  });

  for (const mode of ['hung', 'stalled']) {
    await t.test(`the server ${mode}: the files kept after the time limit, then the rest at once`,
      async () => {
        const { around, worker } = await kept_first();
        around.server.mode = mode;
        let page = null;
        worker.fetch(folder, visit).then((response) => response.text()).then((text) => {
          page = text;
        });
        await around.clock.advance(time_limit_ms - 1);
        assert.equal(page, null, 'answered before the time limit');
        await around.clock.advance(1);
        assert.equal(page, first_release.texts['index.html']);
        around.server.asked = [];
        assert.equal(await read(worker.fetch(`${folder}app.js`)), first_release.texts['app.js']);
        assert.deepEqual(around.server.asked, [], 'the rest of the load waited for the server');
        // The server itself again, with another version: the next visit,
        // answered at once from the files kept, asks it after, and has the
        // worker updated, which keeps that version for the visits after.
        around.server.mode = 'up';
        around.server.site = site_of(folder, second_release);
        assert.equal(await read(worker.fetch(folder, visit)), first_release.texts['index.html']);
        await worker.settled();
        assert.deepEqual([around.server.asked.map(({ url }) => url), around.updates],
          [[`${folder}sw.js`], 1], 'the visit asks only for the version, after its answer');
        // Past that, the server is asked again.
        await around.clock.advance(kept_first_ms);
        around.server.mode = 'up';
        around.server.site = site_of(folder, second_release);
        assert.equal(await read(worker.fetch(folder, visit)), second_release.texts['index.html']);
      });
  }

  await t.test('the server has another version and stalls mid-answer of one of its files: the ' +
    'files kept after the time limit', async () => {
    const { around, worker } = await kept_first();
    around.server.site = site_of(folder, second_release);
    const respond = around.respond;
    around.respond = (url, init) => {
      around.server.mode = url.endsWith('app.js') ? 'stalled' : 'up';
      return respond(url, init);
    };
    let text = null;
    worker.fetch(folder, visit).then((response) => response.text()).then((body) => {
      text = body;
    });
    await around.clock.advance(time_limit_ms);
    assert.equal(text, first_release.texts['index.html']);
  });

  await t.test('nothing kept, the browser having let the files go, and the server down: a ' +
    'visit gets the page\'s own words in every language', async () => {
    const { around, worker } = await kept_first();
    around.caches.clear();
    around.server.mode = 'down';
    const response = await worker.fetch(folder, visit);
    assert.equal(response.status, 503);
    assert.equal(response.headers.get('Content-Type'), 'text/html; charset=utf-8');
    const text = await response.text();
    assert.match(text, /^<!DOCTYPE html>\n<html lang="en">\n/);
    assert.ok(text.includes('<title>pageweld</title>'), text);
    assert.ok(text.includes('<p lang="en">Nothing kept (en).</p>\n<p lang="fr">Nothing kept ' +
      '(fr).</p>'), text);
    // A file that the page asks for fails as it would without a worker.
    await assert.rejects(worker.fetch(`${folder}app.js`), TypeError);
    // With the server up, the visit is the server's.
    around.server.mode = 'up';
    assert.equal(await read(worker.fetch(folder, visit)), first_release.texts['index.html']);
  });

  await t.test('nothing kept and the server hung: the page\'s own words at the time limit',
    async () => {
      const { around, worker } = await kept_first();
      around.caches.clear();
      around.server.mode = 'hung';
      let status = null;
      worker.fetch(folder, visit).then((response) => {
        status = response.status;
      });
      await around.clock.advance(time_limit_ms - 1);
      assert.equal(status, null, 'answered before the time limit');
      await around.clock.advance(1);
      assert.equal(status, 503);
      assert.deepEqual(around.timers(), []);
    });

  await t.test('what it does not keep, and what is not its folder\'s, it leaves alone',
    async () => {
      const { around, worker } = await kept_first();
      around.server.site[`${folder}notes.txt`] = 'notes';
      around.server.asked = [];
      assert.equal(await read(worker.fetch(`${folder}notes.txt`)), 'notes');
      assert.deepEqual(around.server.asked, [{ url: `${folder}notes.txt`, cache: 'default' }]);
      assert.equal(worker.fetch(`${other_folder}index.html`), null);
      assert.equal(worker.fetch(`${folder}index.html`, { method: 'POST' }), null);
    });
});

test('a visit keeps the files again where the browser let them go', async (t) => {
  await t.test('kept whole: the server not asked for them', async () => {
    const { around, worker } = await kept_first();
    around.server.asked = [];
    await read(worker.fetch(folder, { mode: 'navigate' }));
    await worker.settled();
    assert.deepEqual(around.server.asked.map(({ url }) => url), [`${folder}sw.js`]);
  });
  for (const [what, let_go] of [
    ['every file let go, its cache gone', (caches) => caches.clear()],
    ['one file let go', (caches) => caches.get(first_name).delete(`${folder}app.js`)],
    ['the list let go', (caches) => caches.get(first_name).delete(`${folder}pageweld-files.json`)],
  ]) {
    await t.test(`${what}: kept again at a visit while the server answers`, async () => {
      const { around, worker } = await kept_first();
      let_go(around.caches);
      around.server.mode = 'down';
      await read(worker.fetch(folder, { mode: 'navigate' })).catch(() => null);
      await worker.settled();
      assert.notDeepEqual(kept(around)[first_name] ?? [], kept_urls(folder));
      around.server.mode = 'up';
      await read(worker.fetch(folder, { mode: 'navigate' }));
      await worker.settled();
      assert.deepEqual(kept(around), { [first_name]: kept_urls(folder) });
      around.server.mode = 'down';
      assert.equal(await read(worker.fetch(`${folder}app.js`)), first_release.texts['app.js']);
    });
  }
});

test('two copies in two folders of one site each keep and update only their own', async () => {
  const caches = new Map();
  const site = { ...site_of(folder, first_release), ...site_of(other_folder, first_release) };
  const here = browser(folder, { caches, site });
  const there = browser(other_folder, { caches, site });
  for (const [around, scope] of [[here, folder], [there, other_folder]]) {
    const worker = start_worker(first_release.worker, around, scope);
    await worker.install();
    await worker.activate();
  }
  Object.assign(site, site_of(folder, second_release));
  const worker = start_worker(second_release.worker, here, folder);
  await worker.install();
  await worker.activate();
  const other_name = first_name.replace(folder, other_folder);
  assert.deepEqual(kept(here), { [other_name]: kept_urls(other_folder),
    [second_name]: kept_urls(folder) });
  const there_worker = start_worker(first_release.worker, there, other_folder);
  there.server.mode = 'down';
  assert.equal(await read(there_worker.fetch(`${other_folder}words/en.js`)),
    first_release.texts['words/en.js']);
});
