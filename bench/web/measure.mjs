// Measures the web edition in headless Chromium, side by side with baseline pages in one run:
//   transfer     what a first visit transfers (gzip, as a static host serves it), and which files,
//                in each room below
//   first board  navigation to the first drawn board, beside a blank page with a canvas and a page
//                that only fetches and decodes the files the first board needs (files.html), in
//                each room: the board's own size at ratios 1 and 2 (712 x 440), and the rooms it
//                grows into: a maximised full-HD browser (1920 x 1080 at 1), a large tablet
//                (1366 x 1024 at 2) and a small one (1024 x 768 at 2)
//   idle CPU     the tab's main-thread busy time over 20 s with nothing moving, beside a page whose
//                only work is a do-nothing 30 ms timer
//   tick         one tick's drawing, timed in the page, beside one copy of the whole board; a
//                tick that changes two cells (the selection moving from one to the other) beside
//                one copy of those two cells' rectangles after the same presses, and alone
//   phone        the first board on a phone (412 x 823 at ratio 2.625, the CPU 4x slower, a slow
//                4G link: 150 ms round trip, 200 KB/s down), beside the blank page on the same
//                phone, files.html on the same phone (the files it needs at that density) and the
//                time that link needs for the visit's bytes; then the phone turned (a density
//                not shown before, back and forth between two seen ones, and one neither shown
//                nor made ahead): the longest task and the time from the turn to the board drawn
//                at its new size, beside the blank page redrawing its canvas on the same turns;
//                the same for a tablet (1024 x 768 at 2, the CPU 4x slower) turned, and for a
//                desktop window (at ratio 1) resized from a maximised full-HD one
//   taps         a dozen taps on the same phone (CPU 4x slower), through the browser's touch
//                input, each timed as an interaction by the Event Timing API: the first, the
//                worst and the median, beside the blank page tapped the same way
// Usage: node bench/web/measure.mjs <site folder>[,<another>...] [runs] [parts]   (runs: default 7,
// medians reported; parts: a comma-separated choice of transfer, first, idle, tick, phone, taps;
// default all). Several site folders (builds of the game with and without some device) are
// measured side by side in the first board and on the phone, in turn within each round, so that
// a slow spell of the machine falls on each alike; the other parts measure the first.
import {fileURLToPath} from 'node:url';
import {dirname, join, resolve} from 'node:path';
import {mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';

const here = dirname(fileURLToPath(import.meta.url));
const sites = (process.argv[2] || 'build-web/site').split(',').map((site) => resolve(site));
process.env.PORUNE_SITE = sites[0];
const runs = Number(process.argv[3] || 7);
const parts = process.argv[4] ? process.argv[4].split(',') : null;
const want = (part) => !parts || parts.includes(part);
const {start, openPage, until, waitForBoard} = await import('../../tools/browser/chromium.mjs');
const {serve} = await import('../../web/serve.mjs');
const {spawn} = await import('node:child_process');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const kb = (bytes) => (bytes / 1000).toFixed(1) + ' KB';
const ms = (value) => value.toFixed(0) + ' ms';
// Each run's figure, lowest to highest: the spread that a difference between sites is read against.
const spread = (values) => [...values].sort((a, b) => a - b).map((v) => v.toFixed(0)).join('/');
// Where several sites are measured, each figure is told for each, named by its folder.
const named = (site) => sites.length > 1 ? `[${site}] ` : '';

const env = await start();
const baseline = await serve(here);
const blankUrl = `http://127.0.0.1:${baseline.address().port}/blank.html`;

// The first drawing onto the page's canvas, in ms since navigation began; every drawing of a
// whole board (the game's canvas sized and drawn, or the blank page's fill) in window.__boards as
// {at, width}, and the page's long tasks in window.__longTasks as {start, duration}.
const FIRST_DRAW = () => {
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
    window.__boards.push({at, width});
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

// --- transfer
// The rooms the first board and the first visit are measured in: [width, height, ratio].
const ROOMS = [[712, 440, 1], [712, 440, 2], [1920, 1080, 1], [1366, 1024, 2], [1024, 768, 2]];
const roomName = ([width, height, ratio]) => `${width} x ${height} at ratio ${ratio}`;
async function transfer([width, height, ratio]) {
  const before = env.server.sent.bytes, asked = env.server.sent.paths.length;
  const {page, context} = await openPage(env, {ratio, width, height, serviceWorkers: 'allow'});
  await page.goto(env.url);
  await waitForBoard(page);
  // The service worker has kept the site and what the page loaded.
  await until(page, 'the site kept by the service worker', async () => {
    const names = await caches.keys();
    if (!names.length) return false;
    const cache = await caches.open(names[0]);
    const keys = (await cache.keys()).map((r) => new URL(r.url).pathname);
    return keys.some((k) => k.includes('haipic'));
  });
  const bytes = env.server.sent.bytes - before;
  // The pictures and programs asked for, by the page or by the service worker keeping the site.
  const paths = [...new Set(env.server.sent.paths.slice(asked))].filter((path) => /\.(png|wasm)$/.test(path));
  await context.close();
  return {bytes, paths};
}
const transfers = [];
for (const room of want('transfer') ? ROOMS : []) transfers.push(await transfer(room));

// --- first board, both pages from servers of their own processes, as from a host
const serveApart = (root) => new Promise((done) => {
  const child = spawn(process.execPath, [resolve(here, '../../web/serve.mjs'), root, '0']);
  child.stdout.once('data', (line) => done({child, url: String(line).trim()}));
});
// The site's files beside the page that only fetches and decodes them, in a folder of their own.
const filesRoot = mkdtempSync(join(tmpdir(), 'porune-files-'));
for (const name of readdirSync(process.env.PORUNE_SITE)) {
  if (name !== 'index.html') symlinkSync(join(process.env.PORUNE_SITE, name), join(filesRoot, name));
}
writeFileSync(join(filesRoot, 'files.html'),
              readFileSync(resolve(here, 'files.html'), 'utf8').replace(
                  '/* files.js */', () => readFileSync(resolve(here, 'files.js'), 'utf8')));
const apart = {blank: await serveApart(here), files: await serveApart(filesRoot)};
for (const site of sites) apart[site] = await serveApart(site);
// times[room][page]: each run's time to the first drawing; crisp[room][site]: to the first
// board drawn at the room's own density (a board grown past its size is drawn first with the 2x
// pictures as they are, shown at its size, until the art for its density is made).
const times = ROOMS.map(() => {
  const each = {blank: [], files: []};
  for (const site of sites) each[site] = [];
  return each;
});
const crisp = ROOMS.map(() => Object.fromEntries(sites.map((site) => [site, []])));
const ownWidth = ([width, height, ratio]) => {
  const dpi = Math.floor(96 * ratio * Math.min(width / 712, height / 440) + 1e-6);
  return Math.floor((712 * dpi + 48) / 96);
};
for (let i = 0; i < (want('first') ? runs : 0); ++i) {
  for (const [n, [width, height, ratio]] of ROOMS.entries())
  for (const [which, url] of [['blank', apart.blank.url + 'blank.html'],
                              ['files', apart.files.url + 'files.html'],
                              ...sites.map((site) => [site, apart[site].url])]) {
    const {page, context} = await openPage(env, {width, height, ratio});
    await context.addInitScript(FIRST_DRAW);
    await page.goto(url);
    if (sites.includes(which)) await waitForBoard(page);
    await page.waitForFunction(() => window.__firstDraw !== null);
    times[n][which].push(await page.evaluate(() => window.__firstDraw));
    if (sites.includes(which)) {
      // A build that never draws at that density (one that keeps the board at its size) counts
      // as not at all.
      const own = ownWidth(ROOMS[n]);
      const drawn = await page.waitForFunction(
          (own) => window.__boards.some((b) => b.width === own), own, {timeout: 5000})
          .then(() => true, () => false);
      crisp[n][which].push(drawn ? await page.evaluate(
          (own) => window.__boards.find((b) => b.width === own).at, own) : NaN);
    }
    await context.close();
  }
}

for (const server of Object.values(apart)) server.child.kill();

// --- phone: the first board and turns, the game beside the blank page in each round
// The devices whose turns are measured: the phone (also for its first board and taps), a
// tablet and a desktop window. Each turns, in order, to each of `turns`.
const PHONE = {width: 412, height: 823, ratio: 2.625, mobile: true, slower: 4,
               // To landscape (a density not shown before, whose art the game may have begun to
               // make ahead), back, to landscape again, and to a lower landscape room (as with a
               // bar across the page): a density neither shown nor made ahead; then back to
               // portrait, the third density shown, whose art the game may still keep.
               turns: [[823, 412], [412, 823], [823, 412], [823, 380], [412, 823]],
               names: ['to landscape, a density not shown before', 'back to portrait, seen before',
                       'to landscape again',
                       'to a lower landscape room, a density neither shown nor made ahead',
                       'back to portrait after that, the third density shown']};
// The board grows into the tablet both ways; nothing is made ahead for its turns.
const TABLET = {width: 1024, height: 768, ratio: 2, mobile: true, slower: 4,
                turns: [[768, 1024], [1024, 768], [768, 1024]],
                names: ['to portrait, a density not shown before', 'back to landscape, seen before',
                        'to portrait again']};
// A maximised window on a full-HD screen made smaller, back, and to a size between.
const DESKTOP = {width: 1920, height: 1080, ratio: 1, mobile: false, slower: 1,
                 turns: [[1280, 720], [1920, 1080], [1600, 900]],
                 names: ['resized to 1280 x 720, a density not shown before',
                         'back to 1920 x 1080, seen before', 'resized to 1600 x 900']};
// A page on `device`, its CPU slower as the device's, with `init` run in it before its own
// scripts.
async function openPhone(init, browserEnv = env, device = PHONE) {
  const context = await browserEnv.browser.newContext({
    viewport: {width: device.width, height: device.height}, deviceScaleFactor: device.ratio,
    isMobile: device.mobile, hasTouch: device.mobile, serviceWorkers: 'block'});
  context.setDefaultTimeout(0);
  await context.addInitScript(init);
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  if (device.slower > 1) await session.send('Emulation.setCPUThrottlingRate', {rate: device.slower});
  return {context, page, session};
}
async function phonePage(url, server, turned = true, game = false, device = PHONE) {
  const {context, page, session} = await openPhone(FIRST_DRAW, env, device);
  if (device === PHONE) {
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 93750});
  }
  const from = server.sent.bytes;
  await page.goto(url);
  if (game) await waitForBoard(page);
  await page.waitForFunction(() => window.__firstDraw !== null);
  const firstDraw = await page.evaluate(() => window.__firstDraw);
  const turns = [];
  for (const [width, height] of turned ? device.turns : []) {
    // The turn's time, and when the client area is first shown at another size.
    const before = await page.evaluate(() => {
      const client = document.getElementById('client');
      window.__turnedAt = window.__resizedAt = null;
      window.addEventListener('resize', (event) => { window.__turnedAt = event.timeStamp; },
                              {once: true});
      const cssWidth = client.getBoundingClientRect().width;
      const observer = new ResizeObserver((entries) => {
        if (entries[0].contentRect.width === cssWidth) return;
        window.__resizedAt = performance.now();
        observer.disconnect();
      });
      observer.observe(client);
      return window.__boards.at(-1).width;
    });
    await page.setViewportSize({width, height});
    // A build that keeps the board at its size in a room larger than it draws no new board:
    // its turn counts as not at all.
    const redrawn = await page.waitForFunction((before) => window.__turnedAt !== null &&
        window.__boards.some((b) => b.at >= window.__turnedAt && b.width !== before), before,
        {timeout: 20000}).then(() => true, () => false);
    if (!redrawn) {
      turns.push({board: NaN, shown: NaN, longest: NaN});
      continue;
    }
    // A moment more, for any task that the turn left behind.
    await page.waitForTimeout(500);
    turns.push(await page.evaluate((before) => {
      const from = window.__turnedAt;
      const board = window.__boards.find((b) => b.at >= from && b.width !== before);
      const tasks = window.__longTasks.filter((t) => t.start + t.duration >= from);
      return {board: board.at - from, shown: window.__resizedAt - from,
              longest: Math.max(0, ...tasks.map((t) => t.duration))};
    }, before));
  }
  const bytes = server.sent.bytes - from;
  await context.close();
  return {firstDraw, bytes, turns};
}
const phone = {blank: [], files: []};
// turned[device name][page]: each run's turns on the tablet and the desktop.
const turned = {tablet: {device: TABLET, blank: []}, desktop: {device: DESKTOP, blank: []}};
for (const each of Object.values(turned)) for (const site of sites) each[site] = [];
const filesServer = await serve(filesRoot);
const filesUrl = `http://127.0.0.1:${filesServer.address().port}/files.html`;
const siteServers = [env.server, ...await Promise.all(sites.slice(1).map((site) => serve(site)))];
for (const site of sites) phone[site] = [];
// One site alone is measured in up to five rounds (each takes a while); several, in every round
// asked for, for a spread to compare them by.
for (let i = 0; i < (want('phone') ? (sites.length > 1 ? runs : Math.min(runs, 5)) : 0); ++i) {
  phone.blank.push(await phonePage(blankUrl, baseline));
  phone.files.push(await phonePage(filesUrl, filesServer, false));
  for (const [n, site] of sites.entries()) {
    const server = siteServers[n];
    phone[site].push(await phonePage(`http://127.0.0.1:${server.address().port}/`, server, true, true));
  }
  // The tablet's and the desktop's turns of the first site alone: a build that keeps the board
  // at its size redraws nothing there.
  for (const each of Object.values(turned)) {
    each.blank.push(await phonePage(blankUrl, baseline, true, false, each.device));
    each[sites[0]].push(await phonePage(env.url, env.server, true, true, each.device));
  }
}
await new Promise((r) => filesServer.close(r));
for (const server of siteServers.slice(1)) await new Promise((r) => server.close(r));
rmSync(filesRoot, {recursive: true});

// --- taps: a phone's taps through the browser's own touch input, timed by the page's Event
// Timing. An interaction's time is its longest event (as the Web Vitals count it): from the
// finger's touch to the paint after the page's handlers. The first tap comes a second after the
// first board is drawn (a player looks before tapping), the others 400 ms apart, on the board's
// cells in a fixed order (selections, refused pairs and their sound, removals). Until the first
// tap the page is asked about through the DevTools protocol without a gesture (Playwright's
// evaluate would give it one), so that the first tap is the page's first user activation.
const TAP_CELLS = [[3, 2], [6, 4], [3, 2], [10, 5], [12, 1], [5, 6], [5, 6], [14, 3], [8, 2],
                   [1, 7], [0, 0], [17, 7]];
const EVENT_TIMING = () => {
  // interactionId -> {start, duration, handlers}: handlers is the longest time an event of the
  // interaction spent in the page's handlers.
  window.__interactions = new Map();
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (!entry.interactionId) continue;
      const seen = window.__interactions.get(entry.interactionId) ||
                   {start: entry.startTime, duration: 0, handlers: 0};
      seen.start = Math.min(seen.start, entry.startTime);
      seen.duration = Math.max(seen.duration, entry.duration);
      seen.handlers = Math.max(seen.handlers, entry.processingEnd - entry.processingStart);
      window.__interactions.set(entry.interactionId, seen);
    }
  }).observe({type: 'event', buffered: true, durationThreshold: 16});
  // When the page made its audio, and in what state.
  window.__audioMade = null;
  const Made = window.AudioContext;
  window.AudioContext = class extends Made {
    constructor(...args) {
      super(...args);
      window.__audioMade = window.__audioMade || {at: performance.now(), state: this.state};
    }
  };
};
const BOARD_DRAWN = `(async () => {
  if (!document.title.startsWith('ポルネ　　連勝')) return false;
  const {data} = await window.poruneReadClient();
  let black = 0;
  for (let at = 0; at < data.length; at += 4) black += data[at] + data[at + 1] + data[at + 2] === 0;
  return black < data.length / 8;
})()`;
// The taps' browser holds a page's audio until its first gesture, as phones do.
const tapEnv = want('taps') && await start({autoplay: 'document-user-activation-required'});
async function tapPage(url, game) {
  const {context, page, session} = await openPhone(EVENT_TIMING, tapEnv);
  const ask = async (expression) => (await session.send('Runtime.evaluate', {
    expression, awaitPromise: true, returnByValue: true})).result.value;
  await page.goto(url);
  while (game && !(await ask(BOARD_DRAWN))) await page.waitForTimeout(100);
  await page.waitForTimeout(1000);
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p) => ({x: p.x, y: p.y, id: 0, radiusX: 4, radiusY: 4, force: 1}))});
  const tapped = [];  // when each tap was sent, in the page's time
  for (const [x, y] of TAP_CELLS) {
    const at = await ask(`(() => {
      const box = document.getElementById('client').getBoundingClientRect(), css = box.width / 712;
      return {x: box.left + (32 + ${x} * 36 + 18) * css, y: box.top + (32 + ${y} * 46 + 23) * css,
              now: performance.now()};
    })()`);
    tapped.push(at.now);
    await touch('touchStart', [at]);
    await touch('touchEnd', []);
    await page.waitForTimeout(400);
  }
  const {interactions, audio} = await ask(`({interactions: [...window.__interactions.values()],
                                              audio: window.__audioMade})`);
  await context.close();
  // Each tap's interaction is the one that began after it was sent and before the next; a tap
  // faster than the API's threshold is not reported, and counts as 16 ms.
  const durations = tapped.map((from, n) => {
    const to = n + 1 < tapped.length ? tapped[n + 1] : Infinity;
    const own = interactions.filter((i) => i.start >= from && i.start < to);
    return Math.max(16, ...own.map((i) => i.duration));
  });
  const firstHandlers = Math.max(0, ...interactions.filter((i) => i.start >= tapped[0] &&
                                                                  i.start < tapped[1])
                                                     .map((i) => i.handlers));
  return {first: durations[0], worst: Math.max(...durations), median: median(durations),
          firstHandlers: Math.round(firstHandlers), reported: interactions.length,
          audioAhead: Boolean(audio && audio.at < tapped[0] && audio.state === 'suspended')};
}
const taps = {game: [], blank: []};
for (let i = 0; i < (want('taps') ? Math.min(runs, 5) : 0); ++i) {
  taps.blank.push(await tapPage(blankUrl, false));
  taps.game.push(await tapPage(tapEnv.url, true));
}
if (tapEnv) await tapEnv.close();

// --- idle CPU
async function busy(url, seconds) {
  const {page, context} = await openPage(env);
  await page.goto(url);
  if (url === env.url) await waitForBoard(page);
  const session = await context.newCDPSession(page);
  await session.send('Performance.enable');
  const task = async () => (await session.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value;
  const from = await task();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const used = (await task()) - from;
  await context.close();
  return used / seconds * 100;  // per cent of one core
}
const idle = {game: [], timer: []};
for (let i = 0; i < (want('idle') ? 2 : 0); ++i) {
  idle.timer.push(await busy(blankUrl + '?timer', 20));
  idle.game.push(await busy(env.url, 20));
}

// --- tick
// The loops hold the page's thread, so no tick of the game's own comes between their steps.
// The page draws its canvas itself here, as where the browser cannot hand it to a worker: the
// worker draws the same commands with the same calls, but its time cannot be taken from the page.
async function measureTick() {
  const {page, context} = await openPage(env);
  await context.addInitScript(() => {
    delete HTMLCanvasElement.prototype.transferControlToOffscreen;
  });
  await page.goto(env.url);
  await waitForBoard(page);
  const tick = await page.evaluate(async (rounds) => {
    // The presses below select tiles thousands of times a second, and each selection starts a
    // sound: that many sounds at once would swamp the page (in the loops and their references
    // alike), so here a sound starts nothing; nor does each press, made in the page with no user
    // activation, ask the audio to wake.
    AudioBufferSourceNode.prototype.start = function() {};
    AudioContext.prototype.resume = function() { return Promise.resolve(); };
    const canvas = document.getElementById('client');
    const context = canvas.getContext('2d');
    const flush = () => context.getImageData(0, 0, 1, 1);  // waits for the drawing to be done
    // One pixel drawn on the board's place before each flush, in every loop alike: a flush after
    // some drawing waits for the canvas to be drawn, one after none costs almost nothing, so each
    // figure and its reference pay the same wait.
    let dirty;
    const box = canvas.getBoundingClientRect();
    const press = (x, y) => {
      const at = {clientX: box.left + x, clientY: box.top + y, button: 0, pointerType: 'mouse',
                  bubbles: true};
      canvas.dispatchEvent(new PointerEvent('pointerdown', at));
    };
    // Each figure is the time of a loop with the step less that of the same loop without it, over
    // the loop's length: the page's clock is too coarse for one step.
    const N = 400;
    const back = document.createElement('canvas');
    back.width = 648 * canvas.width / 712;
    back.height = 376 * canvas.width / 712;
    back.getContext('2d').fillRect(0, 0, back.width, back.height);
    const frame = 32 * canvas.width / 712;
    dirty = () => context.fillRect(frame, frame, 1, 1);
    const result = {draw: [], copy: [], twoDraw: [], twoCopy: [], twoCopyAlone: []};
    // Two cells in the middle of the board: each step deselects the selected one and selects the
    // other, so that the next tick changes both.
    const cells = [{x: 7, y: 3}, {x: 10, y: 5}];
    const pressCell = (c) => press(32 + c.x * 36 + 5, 32 + c.y * 46 + 5);
    let selected = 0;
    const swap = () => { pressCell(cells[selected]); selected = 1 - selected; pressCell(cells[selected]); };
    const copyCells = () => {
      for (const c of cells) {
        const s = back.width / 648, x = c.x * 36 * s, y = c.y * 46 * s;
        context.drawImage(back, x, y, 36 * s, 54 * s, frame + x, frame + y, 36 * s, 54 * s);
      }
    };
    // The loops of each figure run in short blocks taken in turn, so that a slow spell of the
    // machine falls on each of them alike; returns each loop's time for one step, in ms.
    const BLOCK = 50, BLOCKS = N / BLOCK * 4;
    const interleaved = (loops) => {
      const spent = Object.fromEntries(Object.keys(loops).map((name) => [name, 0]));
      for (let block = 0; block < BLOCKS; ++block) {
        for (const [name, step] of Object.entries(loops)) {
          const t0 = performance.now();
          for (let i = 0; i < BLOCK; ++i) step();
          spent[name] += performance.now() - t0;
        }
      }
      return (name) => spent[name] / (BLOCKS * BLOCK);
    };
    // A press that selects or deselects the first tile, so that the next tick draws.
    const oneLoops = {
      pressOnly: () => { press(32 + 5, 32 + 5); dirty(); flush(); },
      pressAndTick: () => { press(32 + 5, 32 + 5); dirty(); _porune_tick(); flush(); },
      flushOnly: () => { dirty(); flush(); },
      copy: () => { dirty(); context.drawImage(back, frame, frame); flush(); },
    };
    for (let round = 0; round < rounds; ++round) {
      const each = interleaved(oneLoops);
      result.draw.push(each('pressAndTick') - each('pressOnly'));
      result.copy.push(each('copy') - each('flushOnly'));
    }
    pressCell(cells[selected]);
    _porune_tick();
    // A copy is timed both alone and after the same presses as the tick's: on this page a drawing
    // after a press costs more than the same drawing alone (seen at about twice as much for the
    // copy), so the copy after the presses is the tick's like for like.
    const twoLoops = {
      swapOnly: () => { swap(); dirty(); flush(); },
      swapTick: () => { swap(); dirty(); _porune_tick(); flush(); },
      flushOnly: () => { dirty(); flush(); },
      copy: () => { dirty(); copyCells(); flush(); },
      swapCopy: () => { swap(); dirty(); copyCells(); flush(); },
    };
    for (let round = 0; round < rounds; ++round) {
      const each = interleaved(twoLoops);
      result.twoDraw.push(each('swapTick') - each('swapOnly'));
      result.twoCopy.push(each('swapCopy') - each('swapOnly'));
      result.twoCopyAlone.push(each('copy') - each('flushOnly'));
    }
    const median = (v) => v.sort((a, b) => a - b)[v.length >> 1];
    return {draw: median(result.draw), copy: median(result.copy), twoDraw: median(result.twoDraw),
            twoCopy: median(result.twoCopy), twoCopyAlone: median(result.twoCopyAlone)};
  }, runs);
  await context.close();
  return tick;
}
const tick = want('tick') && await measureTick();
await env.close();
await new Promise((r) => baseline.close(r));

if (want('transfer')) {
  for (const [n, room] of ROOMS.entries()) {
    const {bytes, paths} = transfers[n];
    console.log(`transfer, first visit at ${roomName(room)}: ${kb(bytes)} (gzip -9 where a host ` +
                `compresses), its pictures and programs: ${paths.join(' ')}`);
  }
}
if (want('first')) {
  for (const [n, room] of ROOMS.entries()) {
    const blank = median(times[n].blank), files = median(times[n].files);
    for (const site of sites) {
      const game = median(times[n][site]);
      console.log(`${named(site)}first board at ${roomName(room)}: ${game.toFixed(1)} ms ` +
                  `(${spread(times[n][site])}), at its own density after ` +
                  `${median(crisp[n][site]).toFixed(1)} ms (${spread(crisp[n][site])}); blank ` +
                  `page with a canvas: ${blank.toFixed(1)} ms; ` +
                  `the first board's files alone, fetched and decoded: ${files.toFixed(1)} ms ` +
                  `(${spread(times[n].files)}); budget 1.1 x files + 30 = ` +
                  `${(1.1 * files + 30).toFixed(1)} ms (medians of ${runs})`);
    }
  }
}
if (want('idle')) {
  console.log(`idle CPU over 20 s: game ${median(idle.game).toFixed(2)} %, do-nothing 30 ms timer ` +
              `${median(idle.timer).toFixed(2)} % of a core (ratio ${(median(idle.game) / median(idle.timer)).toFixed(2)})`);
}
if (want('phone')) {
  const first = (which) => median(phone[which].map((r) => r.firstDraw));
  for (const site of sites) {
    const bytes = median(phone[site].map((r) => r.bytes));
    const link = bytes / 200000 * 1000;
    console.log(`${named(site)}phone, first board: ${ms(first(site))} ` +
                `(${spread(phone[site].map((r) => r.firstDraw))}); blank page: ${ms(first('blank'))}; ` +
                `the link for the visit's ${kb(bytes)}: ${ms(link)}; budget blank + link + 150 = ` +
                `${ms(first('blank') + link + 150)}; the first board's files alone, fetched and ` +
                `decoded: ${ms(first('files'))} (medians of ${phone[site].length})`);
    for (const [device, runsOf] of [['phone', phone], ['tablet', turned.tablet],
                                    ['desktop', turned.desktop]]) {
      if (device !== 'phone' && site !== sites[0]) continue;
      (device === 'phone' ? PHONE : runsOf.device).names.forEach((name, turn) => {
          const all = (which, key) => runsOf[which].map((r) => r.turns[turn][key]);
          const of = (which, key) => median(all(which, key));
          console.log(`${named(site)}${device}, turn ${name}: longest task ${ms(of(site, 'longest'))} ` +
                      `(${spread(all(site, 'longest'))}), shown at the new size after ` +
                      `${ms(of(site, 'shown'))}, board drawn anew at it after ` +
                      `${ms(of(site, 'board'))} (${spread(all(site, 'board'))}); blank page: ` +
                      `longest task ${ms(of('blank', 'longest'))}, shown after ` +
                      `${ms(of('blank', 'shown'))}, redrawn after ${ms(of('blank', 'board'))} ` +
                      `(budget: no task over 50 ms, the board within 100 ms)`);
        });
    }
  }
}
if (want('taps')) {
  const of = (which, key) => taps[which].map((r) => r[key]);
  const row = (which) => `first ${of(which, 'first').join('/')}, worst ${of(which, 'worst').join('/')}, ` +
                         `median ${of(which, 'median').join('/')} ms (taps reported ` +
                         `${of(which, 'reported').join('/')} of ${TAP_CELLS.length})`;
  const blankWorst = median(of('blank', 'worst'));
  console.log(`phone taps, game: ${row('game')}; the first tap's handlers ` +
              `${of('game', 'firstHandlers').join('/')} ms; its audio made suspended before the ` +
              `first tap in ${of('game', 'audioAhead').filter(Boolean).length} of ${taps.game.length}`);
  console.log(`phone taps, blank page: ${row('blank')}`);
  console.log(`phone taps, medians of ${taps.game.length} rounds: game first ` +
              `${ms(median(of('game', 'first')))}, worst ${ms(median(of('game', 'worst')))}, median ` +
              `${ms(median(of('game', 'median')))}; blank page first ${ms(median(of('blank', 'first')))}, ` +
              `worst ${ms(blankWorst)}, median ${ms(median(of('blank', 'median')))}; budget for the ` +
              `worst, the first included: 2 x blank's worst + 16 = ${ms(2 * blankWorst + 16)}`);
}
if (want('tick')) {
  console.log(`tick drawing: ${(tick.draw * 1000).toFixed(0)} us; one copy of the whole board: ` +
              `${(tick.copy * 1000).toFixed(0)} us (medians of ${runs} rounds of ${4 * 400} in ` +
              `blocks of 50)`);
  console.log(`two-cell tick drawing: ${(tick.twoDraw * 1000).toFixed(0)} us; one copy of those two ` +
              `cells' rectangles after the same presses: ${(tick.twoCopy * 1000).toFixed(0)} us (ratio ` +
              `${(tick.twoDraw / tick.twoCopy).toFixed(1)}); the copy alone: ` +
              `${(tick.twoCopyAlone * 1000).toFixed(0)} us (ratio ` +
              `${(tick.twoDraw / tick.twoCopyAlone).toFixed(1)}) (medians of ${runs} rounds of ` +
              `${4 * 400} in blocks of 50)`);
}
