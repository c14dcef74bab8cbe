// The browsers other than Chromium, each behind one small interface so that a suite is written once
// for all of them. An engine opens pages; a page offers what tests/web/play.mjs and chromium.mjs
// already use of a Playwright page:
//   evaluate(fn, arg)            runs fn (may be async) in the page with one JSON argument
//   mouse.click(x, y, {button})  a real click at CSS pixel (x, y) of the page, 'left' or 'right'
//   keyboard.press(key)          a real key press: 'Enter', 'Escape', 'Tab', 'ArrowDown',
//                                'ArrowUp', 'F10', 'ContextMenu' (not in Firefox: WebDriver has
//                                no code for it), and 'Shift+' before any of them
//   namedAs(selector, name)      whether the browser's accessibility tree names the element that
//                                `selector` finds `name`
//   goto(url), reload(), close()
//   problems()                   the console errors, uncaught errors and security policy
//                                violations seen so far (in WebKit from the page's load on:
//                                WebKitWebDriver passes no console messages on)
// Neither driver downloads a browser or a driver: Firefox is Debian's firefox-esr, spoken to over
// WebDriver BiDi by puppeteer-core; WebKit is WebKitGTK's MiniBrowser behind Debian's
// WebKitWebDriver, spoken to by selenium-webdriver, with the mouse moved by xdotool on the X
// display, because the driver's own right click never releases the button.
// Every step a test takes gives up after the tests' deadline (wait.mjs), naming what it waited for.
// The start of a WebKit page (its session, its window and its first navigation), which WebKit now
// and then never answers, is made afresh instead (see `webkit`).
import {spawn, execFile} from 'node:child_process';
import {createServer} from 'node:net';
import {promisify} from 'node:util';
import {WAIT_MS, answerTo, pause, waitFor, within} from './wait.mjs';

const execute = promisify(execFile);
// A helper program that does not answer in time is ended.
const run = (program, args) => within(`${program} ${args.join(' ')}`,
                                      execute(program, args, {timeout: WAIT_MS}));

// Collects, in the page, what goes wrong from the moment it is installed: errors written to the
// console, uncaught errors and refused promises, and violations of the security policy.
// Where the driver reports the console itself, `withConsole` is false.
const watch = (withConsole) => {
  if (window.__problems) return;
  const problems = window.__problems = [];
  const error = console.error;
  if (withConsole) {
    console.error = (...args) => {
      problems.push(args.map(String).join(' '));
      return error.apply(console, args);
    };
  }
  addEventListener('error', (event) => problems.push(String(event.message || event.error)));
  addEventListener('unhandledrejection', (event) => problems.push(String(event.reason)));
  document.addEventListener('securitypolicyviolation', (event) => {
    problems.push(event.violatedDirective + ' ' + event.blockedURI);
  });
};

// --- Firefox -------------------------------------------------------------------------------------

async function firefox() {
  const {default: puppeteer} = await import('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', headless: true,
    timeout: WAIT_MS, protocolTimeout: WAIT_MS,
    executablePath: process.env.PORUNE_FIREFOX || '/usr/bin/firefox-esr',
    // Nothing reaches out of this machine. Sound keeps Firefox's own rule: it starts after a press.
    extraPrefsFirefox: {'app.update.enabled': false,
                        'browser.safebrowsing.malware.enabled': false,
                        'browser.safebrowsing.phishing.enabled': false,
                        'network.captive-portal-service.enabled': false,
                        'network.connectivity-service.enabled': false},
  });
  return {
    name: 'firefox',
    async open({width = 712, height = 440, ratio = 1} = {}) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      page.setDefaultTimeout(WAIT_MS);
      await page.setViewport({width, height, deviceScaleFactor: ratio});
      const problems = [];
      page.on('console', (message) => {
        if (message.type() === 'error') problems.push(message.text());
      });
      page.on('pageerror', (error) => problems.push(String(error)));
      return {
        async problems() {
          return [...problems, ...(await page.evaluate(() => window.__problems || []))];
        },
        evaluate: (fn, arg) => within(answerTo(fn), page.evaluate(fn, arg)),
        mouse: {click: (x, y, {button = 'left'} = {}) => page.mouse.click(x, y, {button})},
        keyboard: {
          async press(key) {
            const [modifier, main] = key.includes('+') ? key.split('+') : [null, key];
            if (modifier) await page.keyboard.down(modifier);
            await page.keyboard.press(main);
            if (modifier) await page.keyboard.up(modifier);
          },
        },
        // Firefox finds nodes by their accessible name in its own accessibility tree (BiDi's
        // accessibility locator).
        namedAs: async (selector, name) => {
          for (const found of await page.$$(`aria/${name}`)) {
            if (await found.evaluate((node, selector) => node === document.querySelector(selector),
                                     selector)) {
              return true;
            }
          }
          return false;
        },
        goto: async (url) => {
          await page.goto(url, {waitUntil: 'load'});
          await page.evaluate(watch, false);
        },
        reload: async () => {
          await page.reload({waitUntil: 'load'});
          await page.evaluate(watch, false);
        },
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

// --- WebKit --------------------------------------------------------------------------------------

const freePort = () => new Promise((resolve, reject) => {
  const probe = createServer();
  probe.on('error', reject);
  probe.listen(0, '127.0.0.1', () => {
    const {port} = probe.address();
    probe.close(() => resolve(port));
  });
});
const xdotool = async (...args) => (await run('xdotool', args.map(String))).stdout;
// xdotool's --shell output as numbers: {X, Y, WIDTH, ...}.
const shell = (text) => Object.fromEntries(text.trim().split('\n').map((line) => {
  const [key, value] = line.split('=');
  return [key, Number(value)];
}));

// The processes started by the process `pid` (WebKitWebDriver starts one MiniBrowser for each
// session).
const children = async (pid) => {
  try {
    return (await run('pgrep', ['-P', String(pid)])).stdout.trim().split('\n').map(Number);
  } catch {
    return [];  // pgrep finds none
  }
};
const killAll = (pids) => {
  for (const pid of pids) {
    try { process.kill(pid, 'SIGKILL'); } catch { /* already gone */ }
  }
};

// WebKitWebDriver on a port of its own, with GTK's scale `ratio`, which MiniBrowser inherits and
// shows pages at; what it says is kept for when it fails to start.
async function webKitWebDriver(ratio) {
  const port = await freePort();
  const driverProcess = spawn(process.env.PORUNE_WEBKITWEBDRIVER || '/usr/bin/WebKitWebDriver',
                              [`--port=${port}`, '--host=127.0.0.1'],
                              {stdio: ['ignore', 'pipe', 'pipe'],
                               env: {...process.env, GDK_SCALE: String(ratio)}});
  let said = '';
  driverProcess.stdout.setEncoding('utf8').on('data', (text) => { said += text; });
  driverProcess.stderr.setEncoding('utf8').on('data', (text) => { said += text; });
  const exited = new Promise((resolve) => driverProcess.on('exit', resolve));
  const server = `http://127.0.0.1:${port}`;
  // It listens once it has started; until then a connection is refused.
  await waitFor('WebKitWebDriver to listen', async () => {
    try {
      await fetch(`${server}/status`);
      return true;
    } catch {
      if (driverProcess.exitCode !== null) throw new Error(`WebKitWebDriver ended: ${said}`);
      return false;
    }
  });
  return {
    server,
    pid: driverProcess.pid,
    // With any MiniBrowser it started that is still there.
    async close() {
      killAll(await children(driverProcess.pid));
      driverProcess.kill();
      await exited;
    },
  };
}

// A WebKit page's start now and then never answers: a new MiniBrowser that sizes its window and
// then never takes its first navigation, or a session that never starts. Such a start is given up
// after a generous while (a start takes a few seconds even on a busy machine), its MiniBrowser is
// killed, and a new session starts, a few times over: all the tries together within two minutes.
const START_LIMIT_MS = 35_000;
const START_TRIES = 3;
const START = 'the start of a WebKit page';
const FIRST_NAVIGATION = 'the first navigation of a WebKit page';

async function webkit() {
  if (!process.env.DISPLAY) throw new Error('WebKit runs on an X display (xvfb-run)');
  const {Builder} = await import('selenium-webdriver');
  // One driver for each device pixel ratio, started when first needed.
  const drivers = new Map();
  const minibrowser = process.env.PORUNE_MINIBROWSER ||
                      '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

  return {
    name: 'webkit',
    async open({width = 712, height = 440, ratio = 1} = {}) {
      if (!drivers.has(ratio)) drivers.set(ratio, webKitWebDriver(ratio));
      const webDriver = await drivers.get(ratio);
      // The page's session and its window: made afresh where a start hangs.
      let driver = null, xwindow = null;
      const evaluateIn = async (session, fn, arg) => {
        const result = await session.executeAsyncScript(`
          const done = arguments[arguments.length - 1];
          Promise.resolve().then(() => (${fn})(arguments[0])).then(
            (value) => done({value: value === undefined ? null : value}),
            (error) => done({error: String(error && error.stack || error)}));`, arg ?? null);
        if (result.error) throw new Error(result.error);
        return result.value;
      };
      const evaluate = (fn, arg) => within(answerTo(fn), evaluateIn(driver, fn, arg));
      // The start under way: its number (a start given up on is outnumbered), the processes the
      // driver had started before it and its session once there is one.
      let attempts = 0, before = new Set(), pending = null;
      // A session with its window sized so that the page gets the wanted viewport, whatever its
      // frame takes; with `url`, the page navigated there.
      const begin = async (url) => {
        const attempt = ++attempts;
        before = new Set(await children(webDriver.pid));
        const session = await new Builder().usingServer(webDriver.server).withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': {binary: minibrowser, args: ['--automation']},
        }).build();
        if (attempt !== attempts) {
          session.quit().catch(() => {});
          return;
        }
        pending = session;
        // The driver's own deadlines for a script's answer and a page's load.
        await session.manage().setTimeouts({script: WAIT_MS, pageLoad: WAIT_MS});
        const viewport = () => evaluateIn(session, () => [window.innerWidth, window.innerHeight]);
        await session.manage().window().setRect({x: 0, y: 0, width, height});
        const [w, h] = await viewport();
        if (w !== width || h !== height) {
          await session.manage().window().setRect({width: 2 * width - w, height: 2 * height - h});
        }
        const found = await xdotool('search', '--onlyvisible', '--class', 'MiniBrowser');
        // A new MiniBrowser's window is the newest on the screen.
        xwindow = found.trim().split('\n').pop();
        if (url) {
          await session.get(url);
          await evaluateIn(session, watch, true);
        }
        if (attempt === attempts) driver = session;
      };
      // Gives up on the start under way: kills the MiniBrowser it started and drops its session.
      const abandon = async (error) => {
        console.warn(`${error.message}; starting the page afresh`);
        ++attempts;
        killAll((await children(webDriver.pid)).filter((pid) => !before.has(pid)));
        for (const session of new Set([pending, driver])) {
          if (session) session.quit().catch(() => {});
        }
        driver = pending = null;
      };
      const start = async (url, tries = START_TRIES) => {
        for (let attempt = 1; ; ++attempt) {
          try {
            return await within(START, begin(url), START_LIMIT_MS);
          } catch (error) {
            if (attempt >= tries || error.waitedFor !== START) throw error;
            await abandon(error);
          }
        }
      };
      await start(null);
      let navigated = false;
      // Where the page's top-left corner is on the screen, in the screen's pixels (`ratio` to a
      // CSS pixel): the real pointer is moved into the window until the page has seen it, and
      // where it saw it is compared with the pointer's place on the screen. Known once the page
      // has loaded; the window keeps its place.
      let origin = null;
      const locate = async () => {
        await evaluate(() => {
          window.__pointer = null;
          addEventListener('pointermove', (event) => {
            window.__pointer = [event.clientX, event.clientY];
          });
        });
        let step = 0;
        await waitFor('the page to see the pointer moved into its window', async () => {
          const frame = shell(await xdotool('getwindowgeometry', '--shell', xwindow));
          const nudge = step++ % 7;
          await xdotool('mousemove', frame.X + 40 + nudge,
                        frame.Y + Math.round(frame.HEIGHT / 2) + nudge);
          const seen = await evaluate(() => window.__pointer);
          if (seen) {
            const mouse = shell(await xdotool('getmouselocation', '--shell'));
            origin = {x: mouse.X - ratio * seen[0], y: mouse.Y - ratio * seen[1]};
          }
          return origin;
        });
      };
      const KEYS = {Enter: 'Return', Escape: 'Escape', Tab: 'Tab', ArrowDown: 'Down',
                    ArrowUp: 'Up', ContextMenu: 'Menu', Shift: 'shift'};
      return {
        evaluate,
        mouse: {
          async click(x, y, {button = 'left'} = {}) {
            if (!origin) await locate();
            await xdotool('mousemove', Math.round(origin.x + ratio * x),
                          Math.round(origin.y + ratio * y), 'click', button === 'right' ? 3 : 1);
          },
        },
        // To the window under the pointer, which is the page's.
        keyboard: {
          async press(key) {
            if (!origin) await locate();
            await xdotool('key', key.split('+').map((part) => KEYS[part] || part).join('+'));
          },
        },
        // The name WebKit's accessibility gives the element (WebDriver's computed label).
        async namedAs(selector, name) {
          const {By} = await import('selenium-webdriver');
          const found = await within(`the element ${selector}`, driver.findElement(By.css(selector)));
          return (await within(`the accessible name of ${selector}`, found.getAccessibleName())) === name;
        },
        // The first navigation is part of the page's start: where it hangs, the page starts
        // afresh and goes there.
        async goto(url) {
          if (!navigated) {
            navigated = true;
            try {
              return await within(FIRST_NAVIGATION, (async () => {
                await driver.get(url);
                await evaluate(watch, true);
              })(), START_LIMIT_MS);
            } catch (error) {
              if (error.waitedFor !== FIRST_NAVIGATION) throw error;
              // Its MiniBrowser is the one this page's start left.
              await abandon(error);
              return start(url, START_TRIES - 1);
            }
          }
          await within(`${url} loaded`, driver.get(url));
          await evaluate(watch, true);
        },
        async reload() {
          await within('the page reloaded', driver.navigate().refresh());
          await evaluate(watch, true);
        },
        problems: () => evaluate(() => window.__problems || []),
        close: () => (driver ? driver.quit() : undefined),
      };
    },
    async close() {
      for (const driver of drivers.values()) await (await driver).close();
    },
  };
}

export const ENGINES = {firefox, webkit};
