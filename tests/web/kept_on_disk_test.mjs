// Usage: node tests/web/kept_on_disk_test.mjs WEB_DIR WEB_FILES
// The served page kept in WebKit as a user has it, its data on disk (see
// start_webkit_on_disk), behind nginx, Python's http.server and busybox's
// httpd: two copies of one release on one site, /pageweld/ and
// /maths/pageweld/, each kept; the server stopped; a visit that ends in
// the browser's own network error (the first copy's address without its
// last slash, and another site where nothing listens); then each copy
// opens from its files, and the first at an address with a query. A page
// on another site opens the copies in a window of its own and leads it
// from step to step, each begun once the test has seen the last one end:
// a line that a probe added to each copy's script writes on the console
// once the page knows whether it is kept, or, for a refused visit, the
// window left blank. And a release dated older than now reaches the next
// visits in the same window (WebKit answers those itself from its memory
// where the files it holds are fresh by their dates). WEB_FILES is the
// build's list of the page's files.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdirSync, readdirSync, readFileSync, rmSync, utimesSync,
  writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import test from 'node:test';
import { free_port, start_webkit_on_disk } from './engines.mjs';
import { readable_folder, start_busybox, start_nginx, start_python } from './web_server.mjs';

const [web_dir, web_files] = process.argv.slice(2);
const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const scratch = readable_folder('pageweld-kept-on-disk-');
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));

// A copy of the page in SITE/FOLDER, its script with the probe's line, and
// its worker made anew for it, as the build makes it.
function copy_page(site, folder) {
  const dir = join(site, folder);
  mkdirSync(dirname(dir), { recursive: true });
  cpSync(web_dir, dir, { recursive: true });
  appendFileSync(join(dir, 'pageweld-page.js'), '\n// The test\'s probe.\npageweld_offline?.then((kept) =>' +
    ' console.log(`pageweld-probe ${location.pathname}${location.search} ${kept} ` +\n' +
    '  document.getElementById(\'build\').textContent));\n');
  make_worker(dir);
}

// The worker of the page in DIR made anew, as the build makes it.
function make_worker(dir) {
  const made = spawnSync(process.execPath, [join(root, 'cmake', 'service_worker.js'), dir,
    web_files, join(root, 'web', 'worker.js'), join(dir, 'sw.js'), join(root, 'web', 'words')],
  { encoding: 'utf8' });
  assert.equal(made.status, 0, made.stderr);
}

// Dates every file in DIR DAYS back, as unzipping a release leaves them.
function date_files(dir, days) {
  const when = new Date(Date.now() - days * 24 * 3600 * 1000);
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) {
      date_files(path, days);
    } else {
      utimesSync(path, when, when);
    }
  }
}

// The page that leads the window: it asks /next for each step, an address
// to open, and says /ended once a refused visit has left the window blank
// (WebKit's page of a network error is about:blank to the window's
// opener).
const leader = `<!DOCTYPE html>
<title>leader</title>
<script>
(async () => {
  let shown = null;
  for (;;) {
    const { go, refused } = await (await fetch('/next')).json();
    const at = (address) => {
      try {
        return shown.location.href === address;
      } catch {
        return false;
      }
    };
    const until = async (address) => {
      while (!at(address)) {
        await new Promise((done) => setTimeout(done, 50));
      }
    };
    if (refused) {
      // First a page of this site's, so that the blank window of the
      // browser's error is this visit's.
      shown.location = new URL('/between', location).href;
      await until(new URL('/between', location).href);
    }
    if (shown === null) {
      shown = window.open(go, 'shown');
    } else {
      shown.location = go;
    }
    if (refused) {
      await until('about:blank');
      await fetch('/ended');
    }
  }
})();
</script>
`;

// A server of the leader: step(STEP) hands it the next step, and gives a
// promise of its end for a refused visit.
async function start_leader() {
  const asked = [];
  const given = [];
  let ended = null;
  const server = createServer((request, response) => {
    if (request.url === '/next') {
      const step = given.shift();
      if (step === undefined) {
        asked.push(response);
      } else {
        response.end(JSON.stringify(step));
      }
    } else if (request.url === '/ended') {
      response.end('');
      ended?.();
    } else if (request.url === '/between') {
      response.end('');
    } else {
      response.setHeader('Content-Type', 'text/html');
      response.end(leader);
    }
  });
  const port = await free_port();
  await new Promise((done) => server.listen(port, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${port}/`,
    step: (step) => {
      const done = step.refused ? new Promise((end) => {
        ended = end;
      }) : null;
      const waiting = asked.shift();
      if (waiting === undefined) {
        given.push(step);
      } else {
        waiting.end(JSON.stringify(step));
      }
      return done;
    },
    close: () => {
      asked.forEach((response) => response.end(JSON.stringify({ go: 'about:blank' })));
      server.closeAllConnections();
      return new Promise((done) => server.close(done));
    },
  };
}

// SITE served by START (web_server.mjs's), with the leader and WebKit
// keeping its data under a HOME of its own: gives { server, leader_server,
// browser, close }, or null where one cannot start (the case then skipped,
// saying why).
async function start_all(t, site, start) {
  const server = await start(site);
  if (server.skip !== undefined) {
    t.skip(server.skip);
    return null;
  }
  const leader_server = await start_leader();
  const home = `${site}-home`;
  mkdirSync(home, { recursive: true });
  const browser = await start_webkit_on_disk(home, leader_server.url);
  const close = async () => {
    browser.close?.();
    await leader_server.close();
    await server.close();
  };
  if (browser.skip !== undefined) {
    await close();
    t.skip(browser.skip);
    return null;
  }
  return { server, leader_server, browser, close };
}

for (const [name, start] of [['nginx', start_nginx], ['Python\'s http.server', start_python],
  ['busybox httpd', start_busybox]]) {
  test(`behind ${name}: both copies open offline after a visit refused`, async (t) => {
    const site = join(scratch, name.replace(/\W/g, ''));
    copy_page(site, 'pageweld');
    copy_page(site, join('maths', 'pageweld'));
    const started = await start_all(t, site, start);
    if (started === null) {
      return;
    }
    const { server, leader_server, browser } = started;
    const { origin } = server;
    // Opens PATH and gives the probe's line for it.
    const visit = async (path) => {
      leader_server.step({ go: `${origin}${path}` });
      return browser.seen(`pageweld-probe ${path} `);
    };
    try {
      for (const path of ['/pageweld/', '/pageweld/', '/maths/pageweld/']) {
        assert.match(await visit(path), / kept Make the image$/, `${path} online`);
      }
      await server.stop();
      await leader_server.step({ go: `${origin}/pageweld`, refused: true });
      await leader_server.step({ go: `http://127.0.0.1:${await free_port()}/`, refused: true });
      for (const path of ['/maths/pageweld/', '/pageweld/', '/pageweld/?utm_source=classroom']) {
        assert.match(await visit(path), / kept Make the image$/,
          `${path} offline, after the refused visits`);
      }
    } finally {
      await started.close();
    }
  });
}

// A release unzipped over the first, its files dated older than now but
// newer than the first's, as unzipping leaves them: visits in the same
// window show it by the one after the next at the latest, and then
// offline.
for (const [name, start] of [['nginx', start_nginx], ['Python\'s http.server', start_python]]) {
  test(`behind ${name}: a new release reaches the next visits in the same window`, async (t) => {
    const site = join(scratch, `release-${name.replace(/\W/g, '')}`);
    copy_page(site, 'pageweld');
    const dir = join(site, 'pageweld');
    date_files(dir, 60);
    const started = await start_all(t, site, start);
    if (started === null) {
      return;
    }
    const { server, leader_server, browser } = started;
    const visit = async () => {
      leader_server.step({ go: `${server.origin}/pageweld/` });
      return browser.seen('pageweld-probe /pageweld/ ');
    };
    try {
      for (let i = 0; i < 2; i += 1) {
        assert.match(await visit(), / kept Make the image$/, 'the first release');
      }
      const en = join(dir, 'pageweld-page.js');
      writeFileSync(en, readFileSync(en, 'utf8')
        .replace("build: 'Make the image'", "build: 'Now make the image'"));
      make_worker(dir);
      date_files(dir, 30);
      const seen = [await visit(), await visit()];
      assert.match(seen[1], / Now make the image$/, `the release by the visit after the next: ${seen}`);
      await server.stop();
      assert.match(await visit(), / kept Now make the image$/, 'the release kept, offline');
    } finally {
      await started.close();
    }
  });
}
