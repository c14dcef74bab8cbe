// Debian's Chromium for the browser tests (tests/web) and the web measures (bench/web): the site
// served on 127.0.0.1, Chromium driven by playwright-core (no browser of its own), a page with its
// console watched, and readers of the canvas and of the game's own state as the page shows it.
import {spawn} from 'node:child_process';
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {chromium} from 'playwright-core';
import {serve} from '../../web/serve.mjs';
import {WAIT_MS, answerTo, waitFor, within} from './wait.mjs';

export const SITE = process.env.PORUNE_SITE;
if (!SITE) throw new Error('PORUNE_SITE must name the built site folder');

// As root Chromium needs --no-sandbox; the rest keeps it from reaching out of this machine.
const FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               '--autoplay-policy=user-gesture-required'];

const CHROMIUM = process.env.PORUNE_CHROMIUM || '/usr/bin/chromium';

// The site served and a browser started; `autoplay` names another of Chromium's autoplay
// policies (its default on phones, 'document-user-activation-required', holds a page's audio
// until the page's first gesture, where this one lets a top-level page's audio run at once).
export async function start({autoplay} = {}) {
  const server = await serve(SITE);
  const args = autoplay ? [...FLAGS.slice(0, -1), `--autoplay-policy=${autoplay}`] : FLAGS;
  const browser = await chromium.launch({executablePath: CHROMIUM, args, timeout: WAIT_MS});
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url, browser, server,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// A Chromium whose tabs the browser itself shows and hides: its one context's pages are tabs of one
// window, and the tab brought to the front hides the others (visibilityState 'hidden', with a
// visibilitychange), as a phone does with a tab left for another app. Playwright keeps every page
// of a context of its own shown (it emulates focus for each), so this browser is started here and
// Playwright attaches to it without its defaults. Returns {context, close()}.
export async function startTabs() {
  const profile = await mkdtemp(join(tmpdir(), 'porune-chromium-'));
  const running = spawn(CHROMIUM, [...FLAGS, '--headless', '--remote-debugging-port=0',
                                   `--user-data-dir=${profile}`, 'about:blank'],
                        {stdio: ['ignore', 'ignore', 'pipe']});
  const ended = new Promise((resolve) => running.on('exit', resolve));
  let said = '', browser;
  try {
    const endpoint = await within('Chromium to listen for its driver', new Promise((resolve, reject) => {
      running.stderr.setEncoding('utf8').on('data', (text) => {
        said += text;
        const found = /DevTools listening on (ws:\S+)/.exec(said);
        if (found) resolve(found[1]);
      });
      ended.then(() => reject(new Error(`Chromium ended: ${said}`)));
    }));
    browser = await chromium.connectOverCDP(endpoint, {noDefaults: true, timeout: WAIT_MS});
  } catch (error) {
    running.kill('SIGKILL');
    await ended;
    await rm(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
    throw error;
  }
  const context = browser.contexts()[0];
  withDeadlines(context);
  return {
    context,
    // Closed as a person closes it, so that it has left its profile when that goes; ended where
    // it does not close.
    async close() {
      // Playwright only lets go of a browser it attached to; the browser is asked to close.
      await (await browser.newBrowserCDPSession()).send('Browser.close').catch(() => {});
      await within('Chromium to close', ended).catch(() => running.kill('SIGKILL'));
      await ended;
      await rm(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
    },
  };
}

// A fresh page at `ratio` with a viewport of `width` x `height` CSS pixels, whose console errors,
// page errors and CSP violations are collected in `problems`, and whose Web Audio plays are
// recorded (by the length of the buffer played) in window.__plays. With `paintHere`, the page
// draws its canvas itself, as where the browser cannot hand a canvas to a worker: its drawing
// calls can then be watched in the page.
export async function openPage(env, {ratio = 1, width = 712, height = 440, serviceWorkers = 'block',
                                     route, hasTouch = false, paintHere = false} = {}) {
  const context = await env.browser.newContext({deviceScaleFactor: ratio, viewport: {width, height},
                                               serviceWorkers, hasTouch});
  if (paintHere) {
    await context.addInitScript(() => {
      delete HTMLCanvasElement.prototype.transferControlToOffscreen;
    });
  }
  await context.addInitScript(() => {
    window.__plays = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function(...args) {
      window.__plays.push(this.buffer ? this.buffer.length : -1);
      return start.apply(this, args);
    };
    window.__violations = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      window.__violations.push(event.violatedDirective + ' ' + event.blockedURI);
    });
  });
  withDeadlines(context);
  if (route) await route(context);
  const page = await context.newPage();
  return {context, page, problems: watchProblems(page)};
}

// The console errors and uncaught errors of `page` from now on, as they come.
export function watchProblems(page) {
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(String(error)));
  return problems;
}

// Each of Playwright's waits (for an element, a navigation, a click's target) gives up after the
// tests' deadline, naming what it waited for; so do the steps of every page of `context` that
// Playwright would wait for for ever: the page's answer to evaluate() (a read of the canvas waits
// for the worker that draws it), and the page taking a click or a key.
export function withDeadlines(context) {
  context.setDefaultTimeout(WAIT_MS);
  const bound = (page) => {
    if (page.__deadlines) return;
    page.__deadlines = true;
    const evaluate = page.evaluate.bind(page);
    page.evaluate = (fn, arg) => within(answerTo(fn), evaluate(fn, arg));
    const click = page.mouse.click.bind(page.mouse);
    page.mouse.click = (x, y, options) =>
      within(`a click at ${Math.round(x)},${Math.round(y)} taken by the page`, click(x, y, options));
    const press = page.keyboard.press.bind(page.keyboard);
    page.keyboard.press = (key, options) =>
      within(`the key ${key} taken by the page`, press(key, options));
  };
  context.pages().forEach(bound);
  context.on('page', bound);
}

// Waits for the first drawn board, the board's middle no longer blank, and for it drawn at its
// own density.
export async function waitForBoard(page) {
  await until(page, 'the game\'s title', () => document.title.startsWith('ポルネ　　連勝'));
  await until(page, 'the first board drawn', async () => {
    // A canvas not yet drawn on is black throughout; a drawn board is mostly colour.
    const {data} = await window.poruneReadClient();
    let black = 0;
    for (let at = 0; at < data.length; at += 4) {
      if (data[at] + data[at + 1] + data[at + 2] === 0) ++black;
    }
    return black < data.length / 4 / 2;
  });
  await untilAtItsDensity(page);
}

// Waits for the board drawn at its own density: a board grown past its size is drawn first with
// the 2x pictures as they are, shown at its size, and drawn anew once its art is made. At its
// density the canvas has a device pixel for each of the screen's. A canvas the page draws itself
// tells its size (a read of its pixels each time would have the browser warn of many reads); one
// handed to a worker is read there. `page` may be any page with evaluate(), an engine's too; its
// board is drawn (so the page has made its canvas's context, or handed the canvas over).
export function untilAtItsDensity(page) {
  return until(page, 'the board drawn at its own density', async () => {
    const canvas = document.getElementById('client');
    let width;
    try {
      canvas.getContext('2d');  // throws for a canvas handed to a worker
      width = canvas.width;
    } catch (error) {
      width = (await window.poruneReadClient()).width;
    }
    return Math.abs(width - canvas.getBoundingClientRect().width * window.devicePixelRatio) < 1;
  });
}

// Whether the page handed its client canvas to a worker to draw: asking for a context of a canvas
// handed over throws. `page` may be any page with evaluate(), an engine's too.
export const canvasHandedOver = (page) => page.evaluate(() => {
  try {
    document.getElementById('client').getContext('2d');
    return false;
  } catch (error) {
    return error.name === 'InvalidStateError';
  }
});

// The client canvas's pixels: {width, height, data} with RGBA bytes. The page reads them for
// whoever checks them (window.poruneReadClient): a canvas that a worker draws can be read only
// there.
export async function readCanvas(page) {
  return page.evaluate(async () => {
    const image = await window.poruneReadClient();
    return {width: image.width, height: image.height, data: Array.from(image.data)};
  });
}

// Installs window.__reader in the page: the site's own pictures for `ratio` (1 or 2), and a
// reader that tells, exactly to the pixel, what the canvas shows in each cell and frame strip.
export async function installReader(page, ratio) {
  await page.evaluate(async (ratio) => {
    const load = async (name) => {
      const blob = await (await fetch(name)).blob();
      const bitmap = await createImageBitmap(blob, {premultiplyAlpha: 'none',
                                                    colorSpaceConversion: 'none'});
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const suffix = ratio === 2 ? '@2x' : '';
    const tiles = await load(`haipic${suffix}.png`);
    const across = await load(`frame_h${suffix}.png`);
    const down = await load(`frame_v${suffix}.png`);
    const s = ratio, tileW = 36 * s, tileH = 54 * s, pitch = 46 * s, frame = 32 * s;
    const GREEN = [0, 80, 0];
    const shot = () => window.poruneReadClient();
    // Whether `rows` pixel rows of the canvas at (left, top) show picture `kind` (-1: the green),
    // over the green where it is transparent, inverted or not.
    const shows = (image, left, top, rows, kind, inverted) => {
      for (let y = 0; y < rows; ++y) {
        for (let x = 0; x < tileW; ++x) {
          const at = ((top + y) * image.width + left + x) * 4;
          let want = GREEN;
          if (kind >= 0) {
            const from = (y * tiles.width + kind * tileW + x) * 4;
            if (tiles.data[from + 3] !== 0 && tiles.data[from + 3] !== 255) {
              throw new Error(`picture ${kind} is not masked at ${x},${y}`);
            }
            if (tiles.data[from + 3] === 255) want = tiles.data.subarray(from, from + 3);
          }
          for (let c = 0; c < 3; ++c) {
            const w = inverted ? 255 - want[c] : want[c];
            if (image.data[at + c] !== w) return false;
          }
        }
      }
      return true;
    };
    const band = (x, y) => ({left: frame + x * 36 * s, top: frame + y * pitch,
                             rows: y === 7 ? tileH : pitch});
    // Whether cell (x, y)'s band (for row 7 its whole picture) shows picture `kind` (0..45), or
    // for -1 the empty cell: the green below the rows that the tile above may reach into.
    const matches = (image, x, y, kind, selected) => {
      const {left, top, rows} = band(x, y);
      if (kind >= 0) return shows(image, left, top, rows, kind, selected);
      const overhang = y === 0 ? 0 : tileH - pitch;
      return shows(image, left, top + overhang, rows - overhang, -1, false);
    };
    window.__reader = {
      async matches(x, y, kind, selected = false) {
        return matches(await shot(), x, y, kind, selected);
      },
      // {kind, selected} of a cell that holds a tile in play or nothing (kind -1); kind null when
      // its band shows neither exactly.
      async cell(x, y, image) {
        if (!image) image = await shot();
        for (const selected of [false, true]) {
          for (let kind = 0; kind < 42; ++kind) {
            if (matches(image, x, y, kind, selected)) return {kind, selected};
          }
        }
        return {kind: matches(image, x, y, -1, false) ? -1 : null, selected: false};
      },
      async board() {
        const image = await shot(), rows = [];
        for (let y = 0; y < 8; ++y) {
          const row = [];
          for (let x = 0; x < 18; ++x) row.push(await this.cell(x, y, image));
          rows.push(row);
        }
        return rows;
      },
      // Whether the four strips show the frame pictures exactly.
      async frames() {
        const image = await shot();
        const same = (picture, left, top) => {
          for (let y = 0; y < picture.height; ++y) {
            for (let x = 0; x < picture.width; ++x) {
              const a = ((top + y) * image.width + left + x) * 4, b = (y * picture.width + x) * 4;
              for (let c = 0; c < 3; ++c) {
                if (image.data[a + c] !== picture.data[b + c]) return false;
              }
            }
          }
          return true;
        };
        const board = {w: 648 * s, h: 376 * s};
        return same(across, 0, 0) && same(down, 0, frame) && same(across, 0, frame + board.h) &&
               same(down, frame + board.w, frame);
      },
      // A point in the middle of cell (x, y)'s band, in CSS pixels of the page.
      centre(x, y) {
        const box = document.getElementById('client').getBoundingClientRect();
        const css = box.width / 712;
        return {x: box.left + (32 + x * 36 + 18) * css, y: box.top + (32 + y * 46 + 23) * css};
      },
    };
  }, ratio);
}

// The page's game clock, driven by the test: `ticks` ticks of 30 ms.
export async function tick(page, ticks = 1) {
  await within(`${ticks} tick(s) of the game's clock`, page.clock.runFor(30 * ticks));
}

// Waits until `predicate` (may be async) holds in the page, asking again every 100 ms; gives up
// after the tests' deadline with an error naming `what`.
export function until(page, what, predicate, arg) {
  return waitFor(what, () => page.evaluate(predicate, arg));
}
