// Measures the web edition in headless Chromium, side by side with baseline pages in one run; each
// part is a file of its own beside this one:
//   transfer     (transfer.mjs) what a first visit transfers (gzip, as a static host serves it),
//                and which files, in each room of the first board
//   first        (first_board.mjs) navigation to the first drawn board, beside a blank page with a
//                canvas and a page that only fetches and decodes the files the first board needs
//                (files.html), in each room: the board's own size at ratios 1 and 2 (712 x 440),
//                and the rooms it grows into: a maximised full-HD browser (1920 x 1080 at 1), a
//                large tablet (1366 x 1024 at 2) and a small one (1024 x 768 at 2)
//   idle         (idle.mjs) the tab's main-thread busy time over 20 s with nothing moving, beside
//                a page whose only work is a do-nothing 30 ms timer
//   tick         (tick.mjs) one tick's drawing, timed in the page, beside one copy of the whole
//                board; a tick that changes two cells (the selection moving from one to the
//                other) beside one copy of those two cells' rectangles after the same presses,
//                and alone
//   phone        (phone.mjs) the first board on a phone (412 x 823 at ratio 2.625, the CPU 4x
//                slower, a slow 4G link: 150 ms round trip, 200 KB/s down), beside the blank page
//                on the same phone, files.html on the same phone (the files it needs at that
//                density) and the time that link needs for the visit's bytes; then the phone
//                turned (a density not shown before, back and forth between two seen ones, and
//                one neither shown nor made ahead): the longest task and the time from the turn to
//                the board drawn at its new size, beside the blank page redrawing its canvas on
//                the same turns; the same for a tablet (1024 x 768 at 2, the CPU 4x slower)
//                turned, and for a desktop window (at ratio 1) resized from a maximised full-HD one
//   taps         (taps.mjs) a dozen taps on the same phone (CPU 4x slower), through the browser's
//                touch input, each timed as an interaction by the Event Timing API: the first, the
//                worst and the median, beside the blank page tapped the same way
// Usage: node bench/web/measure.mjs <site folder>[,<another>...] [runs] [parts]   (runs: default 7,
// medians reported; parts: a comma-separated choice of transfer, first, idle, tick, phone, taps;
// default all). Several site folders (builds of the game with and without some device) are
// measured side by side in the first board and on the phone, in turn within each round, so that
// a slow spell of the machine falls on each alike; the other parts measure the first.
import {here, sitesFrom} from './measuring.mjs';

const sites = sitesFrom(process.argv[2]);
const runs = Number(process.argv[3] || 7);
const PARTS = ['transfer', 'first', 'phone', 'taps', 'idle', 'tick'];  // in the order they run
const FILES = {first: 'first_board'};
const parts = process.argv[4] ? process.argv[4].split(',') : PARTS;
const unknown = parts.filter((part) => !PARTS.includes(part));
if (unknown.length) throw new Error(`no such part: ${unknown.join(', ')} (parts: ${PARTS.join(', ')})`);
const {start} = await import('../../tools/browser/chromium.mjs');
const {serve} = await import('../../web/serve.mjs');

const env = await start();
const baseline = await serve(here);
const blankUrl = `http://127.0.0.1:${baseline.address().port}/blank.html`;
const run = {sites, runs, env, baseline, blankUrl};
const lines = {};
for (const part of PARTS.filter((part) => parts.includes(part))) {
  const {measure} = await import(`./${FILES[part] || part}.mjs`);
  lines[part] = await measure(run);
}
await env.close();
await new Promise((r) => baseline.close(r));
// Told in this order, whatever order they ran in.
for (const part of ['transfer', 'first', 'idle', 'phone', 'taps', 'tick']) {
  for (const line of lines[part] || []) console.log(line);
}
