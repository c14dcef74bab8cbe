// A desktop window dragged through many sizes, in headless Chromium: the game at 1920 x 1080
// (ratio 1) is resized through 24 sizes down to 1000 x 620 without waiting for any of them to be
// drawn, as a window's edge dragged across the screen resizes it; measured is the time from the
// last resize to the board drawn at its density there. Several sites, separated by commas, are
// measured in turn in each run.
// Usage: node bench/web/drag.mjs <site folder>[,<another>...] [runs]   (default 7, medians)
import {WATCH_BOARDS, median, ownWidth, sitesFrom, spread} from './measuring.mjs';

const sites = sitesFrom(process.argv[2]);
const runs = Number(process.argv[3] || 7);
const {start, openPage, waitForBoard} = await import('../../tools/browser/chromium.mjs');
const {serve} = await import('../../web/serve.mjs');

const env = await start();
const servers = [env.server, ...await Promise.all(sites.slice(1).map((site) => serve(site)))];
const results = sites.map(() => []);
// From 1920 x 1080 to 1000 x 620, each size a density of its own.
const SIZES = Array.from({length: 24}, (_, n) => [1920 - n * 40, 1080 - n * 20]);
for (let run = 0; run < runs; ++run) {
  for (const [n, server] of servers.entries()) {
    const {page, context} = await openPage(env, {width: 1920, height: 1080});
    await context.addInitScript(WATCH_BOARDS);
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await waitForBoard(page);
    for (const [width, height] of SIZES) await page.setViewportSize({width, height});
    const from = await page.evaluate(() => performance.now());
    const [width, height] = SIZES.at(-1);
    const own = ownWidth(width, height);
    // Timed by when the page hears of each board (the painter worker's answer).
    await page.waitForFunction(([own, from]) =>
      window.__boards.some((b) => b.answered >= from && b.width === own), [own, from]);
    results[n].push(await page.evaluate(([own, from]) =>
      window.__boards.find((b) => b.answered >= from && b.width === own).answered - from, [own, from]));
    await context.close();
  }
}
for (const server of servers.slice(1)) await new Promise((done) => server.close(done));
await env.close();
for (const [n, site] of sites.entries()) {
  const boards = results[n];
  console.log(`[${site}] dragged through ${SIZES.length} sizes: the board at its density at the ` +
              `last after ${median(boards).toFixed(0)} ms ` +
              `(${spread(boards)}) (median of ${runs})`);
}
