// The three browser engines that the page's test drives, each behind the same
// few calls: open or reload a URL, evaluate a function in the page, choose
// files in a file input, press Tab or another key, size the window, and
// close; and, where the engine
// can, drop files and folders from disk, make a touch screen, and start with JavaScript off or
// in forced colours (Windows high contrast), light or dark. Chromium and Firefox ESR
// are driven by puppeteer-core (Firefox over WebDriver BiDi), WebKitGTK's
// MiniBrowser by selenium-webdriver through WebKitWebDriver under Xvfb. None
// of them downloads a browser: each engine is the one the system installed,
// or the one an environment variable names. The drivers need Node.js 20 or
// later.
import { spawn } from 'node:child_process';
import { statSync } from 'node:fs';
import { createServer } from 'node:net';
import { delimiter, join } from 'node:path';

function is_file(path) {
  try {
    return statSync(path).isFile();
  } catch {
    return false;
  }
}

// The first of NAMES on PATH, or null.
function find_on_path(...names) {
  for (const name of names) {
    for (const dir of (process.env.PATH ?? '').split(delimiter)) {
      if (is_file(join(dir, name))) {
        return join(dir, name);
      }
    }
  }
  return null;
}

// A port of 127.0.0.1 that nothing listens on now.
export async function free_port() {
  const server = createServer();
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address();
  await new Promise((done) => server.close(done));
  return port;
}

// Wraps a puppeteer page; EXTRA adds the engine's own calls.
function puppeteer_session(browser, page, extra) {
  const complaints = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') {
      complaints.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => complaints.push(`uncaught: ${error.message}`));
  return {
    complaints,
    // Opens URL in the page, its window in front, as another engine's
    // window may have taken the focus (a page not in front matches no
    // :focus in Firefox).
    open: async (url) => {
      await page.bringToFront();
      return page.goto(url, { waitUntil: 'load' });
    },
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    evaluate_source: (source) => page.evaluate(source),
    choose: async (selector, paths) => (await page.$(selector)).uploadFile(...paths),
    // Clicks the file box SELECTOR, as a user does, and chooses PATHS in
    // the file window that opens; the browser tells the page of a change
    // only where the choice differs from what the box holds.
    choose_in_window: async (selector, paths) => {
      const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }),
        page.click(selector)]);
      await chooser.accept(paths);
    },
    tab: () => page.keyboard.press('Tab'),
    press: (key) => page.keyboard.press(key),
    reload: () => page.reload({ waitUntil: 'load' }),
    resize: (width, height) => page.setViewport({ width, height }),
    close: () => browser.close(),
    drop_paths: null,
    screenshot: (path) => page.screenshot({ path, fullPage: true }),
    ...extra(page),
  };
}

// An engine that puppeteer-core drives: the browser EXECUTABLE_VARIABLE
// names, or the first of NAMES on PATH, launched with OPTIONS(download_dir,
// settings); EXTRA(page) gives its own calls, and PREPARE(page, settings)
// applies the settings once the page is open, where the options could not.
function puppeteer_engine(name, executable_variable, names, options, extra, prepare) {
  return {
    name,
    // SETTINGS: forced_colors null, 'light' or 'dark'; javascript true or
    // false; host, a name that the engine takes for 127.0.0.1, or null.
    async start(download_dir, settings = {}) {
      const { forced_colors = null, javascript = true, host = null } = settings;
      let puppeteer;
      try {
        puppeteer = (await import('puppeteer-core')).default;
      } catch {
        return { skip: 'puppeteer-core is not installed (npm ci --prefix tests/web)' };
      }
      const executable = process.env[executable_variable] ?? find_on_path(...names);
      if (executable === null) {
        return { skip: `no ${names.join(' or ')} on PATH, and ${executable_variable} is not set` };
      }
      const browser = await puppeteer.launch({
        executablePath: executable, headless: true,
        ...options(download_dir, { forced_colors, javascript, host }),
      });
      const page = await browser.newPage();
      await prepare(page, { forced_colors, javascript });
      return { session: puppeteer_session(browser, page, extra), version: await browser.version() };
    },
  };
}

const chromium = puppeteer_engine('chromium', 'PAGEWELD_CHROMIUM', ['chromium', 'chromium-browser'],
  (download_dir, { host }) => ({
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
      // A school's address, served here.
      ...(host === null ? [] : [`--host-resolver-rules=MAP ${host} 127.0.0.1`]),
      // Chromium will not start as root with its sandbox.
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
    downloadBehavior: { policy: 'allow', downloadPath: download_dir },
  }),
  (page) => ({
    // Slows the page's CPU RATE times (1: not at all), as an old school
    // machine runs it, from now on, across loads; for the benchmarks.
    throttle: async (rate) => {
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    },
    // Drops PATHS (files or folders) on the middle of the element SELECTOR,
    // as a drag from a file manager ends.
    drop_paths: async (selector, paths) => {
      const box = await (await page.$(selector)).boundingBox();
      const at = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      const data = { items: [], files: paths, dragOperationsMask: 1 };
      const cdp = await page.createCDPSession();
      for (const type of ['dragEnter', 'dragOver', 'drop']) {
        await cdp.send('Input.dispatchDragEvent', { type, ...at, data });
      }
      await cdp.detach();
    },
    // Why Chromium would not install the page as an app, in its words.
    installability_errors: async () => {
      const cdp = await page.createCDPSession();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      await cdp.detach();
      return installabilityErrors;
    },
    // The web app manifest that Chromium would install the page with: its
    // address and the name it gives the app.
    app_manifest: async () => {
      const cdp = await page.createCDPSession();
      const { url, data } = await cdp.send('Page.getAppManifest');
      await cdp.detach();
      return { url, name: data === '' ? null : JSON.parse(data).name ?? null };
    },
    // The page as Chromium's "Webpage, Single File" saves it: a web archive
    // (MHTML) of what it shows now.
    web_archive: async () => {
      const cdp = await page.createCDPSession();
      const { data } = await cdp.send('Page.captureSnapshot', { format: 'mhtml' });
      await cdp.detach();
      return data;
    },
    // Lets the browser's HTTP cache go, as it does days after a visit.
    clear_http_cache: async () => {
      const cdp = await page.createCDPSession();
      await cdp.send('Network.clearBrowserCache');
      await cdp.detach();
    },
    // Makes the page's screen a touch screen, whose pointer is coarse (or,
    // ENABLED false, no longer).
    emulate_touch: async (enabled = true) => {
      await (await page.createCDPSession()).send('Emulation.setTouchEmulationEnabled',
        { enabled, maxTouchPoints: 5 });
    },
  }),
  async (page, { forced_colors, javascript }) => {
    if (forced_colors !== null) {
      // puppeteer's own emulateMediaFeatures refuses forced-colors.
      await (await page.createCDPSession()).send('Emulation.setEmulatedMedia', {
        features: [{ name: 'forced-colors', value: 'active' },
          { name: 'prefers-color-scheme', value: forced_colors }],
      });
    }
    await page.setJavaScriptEnabled(javascript);
  });

// Firefox takes JavaScript off and forced colours from its preferences, at
// launch; the palettes are those of Windows' High Contrast White and High
// Contrast Black.
const firefox_palettes = {
  light: { 'browser.display.background_color': '#ffffff', 'browser.display.foreground_color': '#000000',
    'browser.anchor_color': '#00009f', 'browser.visited_color': '#00009f' },
  dark: { 'browser.display.background_color': '#000000', 'browser.display.foreground_color': '#ffffff',
    'browser.anchor_color': '#ffff00', 'browser.visited_color': '#ffff00' },
};
const firefox = puppeteer_engine('firefox', 'PAGEWELD_FIREFOX', ['firefox-esr', 'firefox'],
  (download_dir, { forced_colors, javascript }) => ({
    browser: 'firefox',
    extraPrefsFirefox: {
      'javascript.enabled': javascript,
      'browser.download.dir': download_dir,
      'browser.download.folderList': 2,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream',
      // The downloads panel, opened by a download, would take the focus
      // from the page.
      'browser.download.alwaysOpenPanel': false,
      ...(forced_colors === null ? {} : {
        'browser.display.document_color_use': 2,
        'ui.useAccessibilityTheme': 1,
        ...firefox_palettes[forced_colors],
      }),
    },
  }),
  () => ({}),
  async () => {});

// Starts Xvfb on a display it picks itself; gives the display and the process.
async function start_xvfb(executable) {
  const xvfb = spawn(executable, ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((done, failed) => {
    let text = '';
    xvfb.stdio[3].on('data', (data) => {
      text += data;
      if (text.includes('\n')) {
        done(`:${text.trim()}`);
      }
    });
    xvfb.on('exit', () => failed(new Error('Xvfb did not start')));
  });
  return { display, xvfb };
}

async function wait_for_driver(url, driver_process) {
  for (let tries = 0; tries < 100; tries += 1) {
    if (driver_process.exitCode !== null) {
      throw new Error('WebKitWebDriver did not start');
    }
    try {
      if ((await fetch(`${url}/status`)).ok) {
        return;
      }
    } catch {
      // not listening yet
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error('WebKitWebDriver did not answer');
}

const webkit = {
  name: 'webkit',
  async start(download_dir, { forced_colors = null, javascript = true } = {}) {
    if (forced_colors !== null) {
      return { skip: 'WebKitGTK has no forced-colours mode to emulate' };
    }
    let selenium;
    try {
      selenium = await import('selenium-webdriver');
    } catch {
      return { skip: 'selenium-webdriver is not installed (npm ci --prefix tests/web)' };
    }
    const driver_executable = process.env.PAGEWELD_WEBKITWEBDRIVER ?? find_on_path('WebKitWebDriver');
    const minibrowser = process.env.PAGEWELD_MINIBROWSER ??
      '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
    const xvfb_executable = find_on_path('Xvfb');
    if (driver_executable === null) {
      return { skip: 'no WebKitWebDriver on PATH (Debian package webkit2gtk-driver)' };
    }
    if (!is_file(minibrowser)) {
      return { skip: `no MiniBrowser at ${minibrowser}, and PAGEWELD_MINIBROWSER is not set` };
    }
    if (xvfb_executable === null) {
      return { skip: 'no Xvfb on PATH (Debian package xvfb)' };
    }
    const { display, xvfb } = await start_xvfb(xvfb_executable);
    const port = await free_port();
    // MiniBrowser saves each download in $HOME. Under Xvfb, WebKitGTK's
    // Skia draws through Mesa's software GL, whose GPU worker crashed the
    // page now and then on a loaded machine (a segfault in swrast_dri.so):
    // it draws on the CPU instead.
    const driver_process = spawn(driver_executable, [`--port=${port}`], {
      stdio: 'ignore', env: { ...process.env, DISPLAY: display, HOME: download_dir,
        WEBKIT_SKIA_ENABLE_CPU_RENDERING: '1' },
    });
    const stop = () => {
      driver_process.kill();
      xvfb.kill();
    };
    try {
      const url = `http://127.0.0.1:${port}`;
      await wait_for_driver(url, driver_process);
      const driver = await new selenium.Builder().usingServer(url).withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: minibrowser,
          args: ['--automation', ...(javascript ? [] : ['--enable-javascript=false'])] },
      }).build();
      // A script may take as long as puppeteer lets one take (180 s), not
      // WebDriver's 30 s: a big folder on a loaded machine takes longer.
      await driver.manage().setTimeouts({ script: 180000 });
      const capabilities = await driver.getCapabilities();
      const { By, Key } = selenium;
      const session = {
        complaints: null, // WebKitWebDriver does not hand over the console
        // A window of its own for each page: MiniBrowser adds a bar above
        // the page for each download, and never takes it away.
        open: async (page_url) => {
          const old = await driver.getWindowHandle();
          await driver.switchTo().newWindow('window');
          const fresh = await driver.getWindowHandle();
          await driver.switchTo().window(old);
          await driver.close();
          await driver.switchTo().window(fresh);
          await driver.get(page_url);
        },
        evaluate: (fn, ...args) => driver.executeScript(
          `return (${fn}).apply(null, arguments);`, ...args),
        evaluate_source: (source) => driver.executeScript(`${source}; return null;`),
        choose: async (selector, paths) => {
          const input = await driver.findElement(By.css(selector));
          // Each sendKeys adds its files to those the input holds.
          await input.clear();
          await input.sendKeys(paths.join('\n'));
        },
        tab: () => driver.actions().sendKeys(Key.TAB).perform(),
        reload: () => driver.navigate().refresh(),
        press: (key) => driver.actions().sendKeys({ ArrowDown: Key.ARROW_DOWN }[key] ?? key)
          .perform(),
        // MiniBrowser's window has a toolbar above the page, and is never
        // narrower than the toolbar (447 px in WebKitGTK 2.50): the page
        // gets the height asked for, and the width down to that.
        resize: async (width, height) => {
          const window = driver.manage().window();
          await window.setRect({ width, height });
          for (let i = 0; i < 50; i += 1) {
            const [outer, inner] = await driver.executeScript(
              'return [window.outerHeight, window.innerHeight];');
            if (outer === height && inner > 1) {
              await window.setRect({ width, height: height + outer - inner });
              break;
            }
            await new Promise((done) => setTimeout(done, 20));
          }
          for (let i = 0; i < 50; i += 1) {
            if (await driver.executeScript('return window.innerHeight;') === height) {
              return;
            }
            await new Promise((done) => setTimeout(done, 20));
          }
        },
        drop_paths: null,
        choose_in_window: null,
        close: async () => {
          try {
            await driver.quit();
          } finally {
            stop();
          }
        },
      };
      return { session, version: capabilities.get('browserVersion') };
    } catch (error) {
      stop();
      throw error;
    }
  },
};

// WebKit as a user has it: WebKitGTK's MiniBrowser under Xvfb, keeping a
// site's data on disk under HOME, as Safari does (under WebDriver, its
// automation mode keeps nothing on disk: every cache lives in memory). No
// driver: it opens URL, and the console's lines of its pages come on its
// standard output. Gives { skip } where it cannot start, else { seen,
// close }: seen(TEXT) is a promise of the next line that holds TEXT after
// the line the last seen() found, which rejects where none has come within
// LIMIT_MS.
export async function start_webkit_on_disk(home, url, limit_ms = 60000) {
  const minibrowser = process.env.PAGEWELD_MINIBROWSER ??
    '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
  const xvfb_executable = find_on_path('Xvfb');
  if (!is_file(minibrowser)) {
    return { skip: `no MiniBrowser at ${minibrowser}, and PAGEWELD_MINIBROWSER is not set` };
  }
  if (xvfb_executable === null) {
    return { skip: 'no Xvfb on PATH (Debian package xvfb)' };
  }
  const { display, xvfb } = await start_xvfb(xvfb_executable);
  // The lines are written by its web process, whose C library would hold
  // them back until it ends where its standard output is a pipe: script
  // gives it a terminal, on which each line passes at once.
  const quoted = (word) => `'${word.replace(/'/g, "'\\''")}'`;
  const command = [minibrowser, '--enable-write-console-messages-to-stdout=true',
    '--javascript-can-open-windows-automatically=true', url].map(quoted).join(' ');
  const browser = spawn('script', ['-qfec', command, '/dev/null'], {
    stdio: ['ignore', 'pipe', 'ignore'],
    env: { ...process.env, DISPLAY: display, HOME: home, WEBKIT_SKIA_ENABLE_CPU_RENDERING: '1' },
  });
  const lines = [];
  let next = 0;
  const waiting = new Set();
  let rest = '';
  browser.stdout.on('data', (data) => {
    const parts = (rest + data).split(/\r?\n/);
    rest = parts.pop();
    lines.push(...parts);
    waiting.forEach((wait) => wait());
  });
  const seen = (text) => new Promise((done, failed) => {
    const timer = setTimeout(() => {
      waiting.delete(wait);
      failed(new Error(`MiniBrowser said no line with "${text}" within ${limit_ms} ms; its ` +
        `last lines: ${JSON.stringify(lines.slice(-8))}`));
    }, limit_ms);
    function wait() {
      const at = lines.findIndex((each, i) => i >= next && each.includes(text));
      if (at >= 0) {
        next = at + 1;
        clearTimeout(timer);
        waiting.delete(wait);
        done(lines[at]);
      }
    }
    waiting.add(wait);
    wait();
  });
  const close = () => {
    browser.kill();
    xvfb.kill();
  };
  return { seen, close };
}

// Only Chromium takes a host name for 127.0.0.1 from its command line.
chromium.maps_hosts = true;

export const engines = { chromium, firefox, webkit };
