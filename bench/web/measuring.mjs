// What the web edition's measures share: the sites asked for, the figures' medians and spreads, the
// rooms and devices they are measured in and the density the game draws at there, the baseline
// pages (blank.html, files.html) served, and the script put into a page that records each board
// it draws. It imports no browser driver: tools/browser/chromium.mjs reads PORUNE_SITE when it is
// first imported, which `sitesFrom` sets.
import {mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {spawn} from 'node:child_process';
import {fileURLToPath} from 'node:url';

export const here = dirname(fileURLToPath(import.meta.url));
const serveScript = resolve(here, '../../web/serve.mjs');

// The site folders of a comma-separated argument (default build-web/site), the first as
// PORUNE_SITE for the browser driver.
export function sitesFrom(arg) {
  const sites = (arg || 'build-web/site').split(',').map((site) => resolve(site));
  process.env.PORUNE_SITE = sites[0];
  return sites;
}

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
export const kb = (bytes) => (bytes / 1000).toFixed(1) + ' KB';
export const ms = (value) => value.toFixed(0) + ' ms';
// Each run's figure, lowest to highest: the spread that a difference between sites is read
// against.
export const spread = (values) =>
  [...values].sort((a, b) => a - b).map((v) => v.toFixed(0)).join('/');

// The rooms the first board and the first visit are measured in: [width, height, ratio].
export const ROOMS = [[712, 440, 1], [712, 440, 2], [1920, 1080, 1], [1366, 1024, 2],
                      [1024, 768, 2]];
export const roomName = ([width, height, ratio]) => `${width} x ${height} at ratio ${ratio}`;
// The width of the canvas in device pixels at the room's density, as the game sizes it.
export const ownWidth = (width, height, ratio = 1) => {
  const dpi = Math.floor(96 * ratio * Math.min(width / 712, height / 440) + 1e-6);
  return Math.floor((712 * dpi + 48) / 96);
};

// The devices whose turns are measured: the phone (also for its first board and taps), a tablet
// and a desktop window. Each turns, in order, to each of `turns`.
export const PHONE = {width: 412, height: 823, ratio: 2.625, mobile: true, slower: 4,
  // To landscape (a density not shown before, whose art the game may have begun to make ahead),
  // back, to landscape again, and to a lower landscape room (as with a bar across the page): a
  // density neither shown nor made ahead; then back to portrait, the third density shown, whose
  // art the game may still keep.
  turns: [[823, 412], [412, 823], [823, 412], [823, 380], [412, 823]],
  names: ['to landscape, a density not shown before', 'back to portrait, seen before',
          'to landscape again',
          'to a lower landscape room, a density neither shown nor made ahead',
          'back to portrait after that, the third density shown']};
// The board grows into the tablet both ways; nothing is made ahead for its turns.
export const TABLET = {width: 1024, height: 768, ratio: 2, mobile: true, slower: 4,
  turns: [[768, 1024], [1024, 768], [768, 1024]],
  names: ['to portrait, a density not shown before', 'back to landscape, seen before',
          'to portrait again']};
// A maximised window on a full-HD screen made smaller, back, and to a size between.
export const DESKTOP = {width: 1920, height: 1080, ratio: 1, mobile: false, slower: 1,
  turns: [[1280, 720], [1920, 1080], [1600, 900]],
  names: ['resized to 1280 x 720, a density not shown before',
          'back to 1920 x 1080, seen before', 'resized to 1600 x 900']};

// A page on `device` in `browserEnv`'s browser, its CPU slower as the device's, with `init` run in
// it before its own scripts: {context, page, session}.
export async function openDevice(browserEnv, device, init) {
  const context = await browserEnv.browser.newContext({
    viewport: {width: device.width, height: device.height}, deviceScaleFactor: device.ratio,
    isMobile: device.mobile, hasTouch: device.mobile, serviceWorkers: 'block'});
  context.setDefaultTimeout(0);
  await context.addInitScript(init);
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  if (device.slower > 1) {
    await session.send('Emulation.setCPUThrottlingRate', {rate: device.slower});
  }
  return {context, page, session};
}

// The script of `site`'s page that guesses the first board's density (web/site/first_density.js
// as the site's build wrote it into the page, with the numbers of the room rule in it).
export function firstDensityScript(site) {
  const page = readFileSync(join(site, 'index.html'), 'utf8');
  const script = '(?:(?!</script>)[\\s\\S])*';
  const found = new RegExp(`<script>(${script}window\\.poruneFirstDensity =${script})</script>`)
      .exec(page);
  if (!found) throw new Error(`${site}/index.html guesses no first density: not a site of this build`);
  return found[1];
}

// A folder with the site's files beside files.html, the page that only fetches and decodes those
// the first board needs: the blank page with files.js inside it in place of blank.js (as the
// game's page carries its own start-up script, so that it costs no request), after the site's own
// guess of the density, so that it fetches what that site's page does. {root, remove()}.
export function filesFolder(site) {
  const density = firstDensityScript(site);
  const script = readFileSync(resolve(here, 'files.js'), 'utf8');
  const root = mkdtempSync(join(tmpdir(), 'porune-files-'));
  for (const name of readdirSync(site)) {
    if (name !== 'index.html') symlinkSync(join(site, name), join(root, name));
  }
  writeFileSync(join(root, 'files.html'),
                readFileSync(resolve(here, 'blank.html'), 'utf8')
                    .replace('<title>blank</title>', '<title>files</title>')
                    .replace('<script src="blank.js" defer></script>',
                             () => `<script>${density}</script><script>${script}</script>`));
  return {root, remove: () => rmSync(root, {recursive: true})};
}

// A folder served from a server in a process of its own, as from a host: {child, url}.
export const serveApart = (root) => new Promise((done) => {
  const child = spawn(process.execPath, [serveScript, root, '0']);
  child.stdout.once('data', (line) => done({child, url: String(line).trim()}));
});

// Put into a page before its own scripts: the first drawing onto the page's canvas, in ms since
// navigation began, in window.__firstDraw; every drawing of a whole board (the game's canvas sized
// and drawn, or the blank page's fill) in window.__boards as {at, width, answered} (answered: when
// the page heard of it, later than `at` where a worker drew it); and the page's long tasks in
// window.__longTasks as {start, duration}.
export const WATCH_BOARDS = () => {
  window.__firstDraw = null;
  window.__boards = [];
  window.__longTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.__longTasks.push({start: entry.startTime, duration: entry.duration});
    }
  }).observe({type: 'longtask', buffered: true});
  const drawn = (width, at = performance.now()) => {
    if (window.__firstDraw === null) window.__firstDraw = at;
    window.__boards.push({at, width, answered: performance.now()});
  };
  // Where a worker draws the game's canvas, its answer to a batch that sized the canvas (the
  // start of a whole drawing) tells of a drawn board, and when the worker began drawing it.
  const NativeWorker = window.Worker;
  window.Worker = function(url, options) {
    const worker = new NativeWorker(url, options);
    if (String(url).includes('painter')) {
      worker.addEventListener('message', (event) => {
        if (event.data && event.data.whole) {
          drawn(event.data.width, event.data.at - performance.timeOrigin);
        }
      });
    }
    return worker;
  };
  window.Worker.prototype = NativeWorker.prototype;
  for (const name of ['drawImage', 'fillRect']) {
    const original = CanvasRenderingContext2D.prototype[name];
    CanvasRenderingContext2D.prototype[name] = function(...args) {
      // The board's buffer is the client area less its two frame strips (each rounded).
      if (this.canvas.id === 'client' &&
          (name === 'fillRect' || args[0] instanceof HTMLCanvasElement && args[0].id !== 'client' &&
           Math.abs(args[0].width - this.canvas.width * 648 / 712) <= 2)) {
        drawn(this.canvas.width);
      }
      return original.apply(this, args);
    };
  }
};
