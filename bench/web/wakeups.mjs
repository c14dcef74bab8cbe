// Callbacks a second that the page runs on its own thread while the board is still, read from a
// Chromium trace with the page's real clock (timers, animation frames, posted messages, and any
// other call into the page's JavaScript): over a period after the first board and over another
// after a click has selected a tile, beside the blank page (a canvas filled once) and the blank
// page with a 30 ms timer that does nothing (what a tick that never rests costs at least).
// Usage: node bench/web/wakeups.mjs [site folder] [seconds]   (default build-web/site, 10 s)
import {here, sitesFrom} from './measuring.mjs';

sitesFrom(process.argv[2]);
const seconds = Number(process.argv[3] || 10);
const {start, openPage, waitForBoard} = await import('../../tools/browser/chromium.mjs');
const {pause} = await import('../../tools/browser/wait.mjs');
const {serve} = await import('../../web/serve.mjs');
const {pageCallbacks} = await import('../../tools/browser/page_trace.mjs');

const env = await start();
const baseline = await serve(here);
const blankUrl = `http://127.0.0.1:${baseline.address().port}/blank.html`;

async function perSecond(page) {
  await env.browser.startTracing(page, {categories: ['devtools.timeline']});
  await pause(seconds * 1000);
  const counts = pageCallbacks(JSON.parse(await env.browser.stopTracing()).traceEvents);
  return Object.entries(counts).map(([kind, n]) => `${kind} ${(n / seconds).toFixed(1)}`).join(', ');
}

async function measure(name, url) {
  const {page, context} = await openPage(env);
  await page.goto(url);
  if (url === env.url) await waitForBoard(page);
  await pause(2000);
  const still = await perSecond(page);
  // A click on the board's cell (10, 4), or the blank canvas's same place.
  const box = await page.locator('#client').boundingBox();
  const scale = box.width / 712;
  await page.mouse.click(box.x + (32 + 10 * 36 + 18) * scale, box.y + (32 + 4 * 46 + 23) * scale);
  await pause(1000);
  const selected = await perSecond(page);
  await context.close();
  console.log(`${name.padEnd(6)} still: ${still}\n${''.padEnd(6)} after a selection: ${selected}`);
}

console.log(`callbacks a second on the page's thread, over ${seconds} s each:`);
await measure('game', env.url);
await measure('blank', blankUrl);
await measure('timer', blankUrl + '?timer');
await env.close();
await new Promise((resolve) => baseline.close(resolve));
