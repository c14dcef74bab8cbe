// Measures the web edition's memory in headless Chromium beside the blank page with a canvas
// (bench/web/blank.html), in the same room, at several rooms (CSS width x height at a device pixel
// ratio, the last a phone). Each page is opened alone in a fresh browser; once it has drawn (the
// game: once it takes input, shown at its room's size) and three seconds more have let it draw at
// its density and its workers settle, the figures read are
//   renderer+gpu  the proportional set size (Pss, /proc/<pid>/smaps_rollup) of the renderer
//                 process that runs the page (and its workers), as a trace names it, and of the
//                 GPU process, which composites it: what the page itself costs the system; and the
//                 part of it that is not the program's files (Pss_Anon + Pss_Shmem): the program's
//                 code is the same for both pages, and its share depends on how many other
//                 Chromium processes run on the machine, so this part is the steadier one
//   all           the Pss of all that browser's processes (the browser, its GPU and utility
//                 processes, the page's renderer and the renderers that it keeps for itself)
//   JS heap       the page's used JavaScript heap (Performance.getMetrics), for context
// Budget: the game's renderer+gpu within 1.5 x the blank page's.
// Usage: node bench/web/memory.mjs <site folder> [runs]   (runs: default 3, medians reported)
import {readFileSync, readdirSync, readlinkSync} from 'node:fs';
import {here, median, ownWidth, sitesFrom} from './measuring.mjs';

sitesFrom(process.argv[2]);
const runs = Number(process.argv[3] || 3);
const {start, openPage, until, withDeadlines} = await import('../../tools/browser/chromium.mjs');
const {pause} = await import('../../tools/browser/wait.mjs');
const {serve} = await import('../../web/serve.mjs');

const ROOMS = [
  {width: 712, height: 440, ratio: 1}, {width: 712, height: 440, ratio: 2},
  {width: 1920, height: 1080, ratio: 1}, {width: 1366, height: 1024, ratio: 2},
  {width: 1024, height: 768, ratio: 2}, {width: 412, height: 823, ratio: 2.625, phone: true},
];

// The client area's CSS width in `room`, as the game sizes it.
const ownCssWidth = ({width, height, ratio}) => ownWidth(width, height, ratio) / ratio;
const mb = (bytes) => (bytes / 1e6).toFixed(1) + ' MB';

// This process's Chromium processes, each {pid, type, pss, made} (type null for the browser
// process itself; made: the Pss of the memory it made, not of files; in bytes). Playwright starts
// the browser as a child of this process, and only one browser runs at a time here, so every
// Chromium below this process is that browser's. A process that ends while it is read is left out.
function chromiumProcesses() {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      // The parent is the 4th field, after the command's name in parentheses (which may hold spaces).
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {}
  }
  const below = (pid) => {
    for (let at = parents.get(pid); at; at = parents.get(at)) if (at === process.pid) return true;
    return false;
  };
  const found = [];
  for (const pid of parents.keys()) {
    if (!below(pid)) continue;
    try {
      if (!readlinkSync(`/proc/${pid}/exe`).endsWith('/chromium')) continue;
      // A child process writes its arguments anew, separated by spaces.
      const args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/);
      const type = args.find((arg) => arg.startsWith('--type='));
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(rollup)[1]) * 1024;
      found.push({pid, type: type ? type.slice(7) : null, pss: field('Pss'),
                  made: field('Pss_Anon') + field('Pss_Shmem')});
    } catch {}
  }
  return found;
}

// One page in `room`, alone in a fresh browser: {page, made, all, js} in bytes.
async function measure(room, url, game) {
  const env = await start();
  try {
    let page;
    if (room.phone) {
      const context = await env.browser.newContext({
        viewport: {width: room.width, height: room.height}, deviceScaleFactor: room.ratio,
        isMobile: true, hasTouch: true, serviceWorkers: 'block'});
      withDeadlines(context);
      page = await context.newPage();
    } else {
      ({page} = await openPage(env, room));
    }
    await page.goto(url || env.url);
    // The game once it takes input, shown at its size; its pixels are never read here (a read
    // copies the whole canvas into the page, which would be counted until it is collected).
    if (game) {
      await until(page, 'the game taking input, shown at the size of its room', (own) =>
        document.title.startsWith('ポルネ　　連勝') &&
        Math.abs(document.getElementById('client').getBoundingClientRect().width - own) < 1,
      ownCssWidth(room));
    }
    // Time for the board at its density, drawn once its art is made, and for the workers to settle.
    await pause(3000);
    const session = await page.context().newCDPSession(page);
    await session.send('Performance.enable');
    const {metrics} = await session.send('Performance.getMetrics');
    // The browser names, at the start of a trace, the process of each of the page's frames.
    await env.browser.startTracing(page, {categories: ['disabled-by-default-devtools.timeline']});
    await page.evaluate(() => 0);
    const events = JSON.parse(await env.browser.stopTracing()).traceEvents;
    const frames = events.find((e) => e.name === 'TracingStartedInBrowser').args.data.frames;
    const renderers = new Set(frames.map((frame) => frame.processId));
    const processes = chromiumProcesses();
    const own = processes.filter((p) => renderers.has(p.pid) || p.type === 'gpu-process');
    if (own.length !== renderers.size + 1) {
      throw new Error(`the page's renderers ${[...renderers]} and a GPU process not all found among ` +
                      JSON.stringify(processes));
    }
    const sum = (list, key = 'pss') => list.reduce((total, p) => total + p[key], 0);
    return {page: sum(own), made: sum(own, 'made'), all: sum(processes),
            js: metrics.find((m) => m.name === 'JSHeapUsedSize').value};
  } finally {
    await env.close();
  }
}

const baseline = await serve(here);
const blankUrl = `http://127.0.0.1:${baseline.address().port}/blank.html`;
const seen = ROOMS.map(() => ({game: [], blank: []}));
for (let run = 0; run < runs; ++run) {
  for (const [n, room] of ROOMS.entries()) {
    seen[n].blank.push(await measure(room, blankUrl, false));
    seen[n].game.push(await measure(room, null, true));
  }
}
await new Promise((done) => baseline.close(done));

for (const [n, room] of ROOMS.entries()) {
  const of = (which, key) => median(seen[n][which].map((r) => r[key]));
  const ratio = (key) => (of('game', key) / of('blank', key)).toFixed(2);
  console.log(`memory at ${room.width} x ${room.height}, ratio ${room.ratio}${room.phone ? ' (phone)' : ''}: ` +
              `renderer+gpu game ${mb(of('game', 'page'))}, blank ${mb(of('blank', 'page'))} (ratio ` +
              `${ratio('page')}, budget 1.5), not files game ${mb(of('game', 'made'))}, blank ` +
              `${mb(of('blank', 'made'))} (ratio ${ratio('made')}); all processes ` +
              `game ${mb(of('game', 'all'))}, blank ${mb(of('blank', 'all'))}; JS heap game ` +
              `${mb(of('game', 'js'))}, blank ${mb(of('blank', 'js'))} (medians of ${runs})`);
}
