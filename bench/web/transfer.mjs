// What a first visit transfers (gzip -9 where a host compresses, as web/serve.mjs serves it), and
// which pictures and programs it fetches, in each room of the first board: a part of measure.mjs.
import {ROOMS, kb, roomName} from './measuring.mjs';
import {openPage, until, waitForBoard} from '../../tools/browser/chromium.mjs';

async function transfer(env, [width, height, ratio]) {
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

export async function measure({env}) {
  const lines = [];
  for (const room of ROOMS) {
    const {bytes, paths} = await transfer(env, room);
    lines.push(`transfer, first visit at ${roomName(room)}: ${kb(bytes)} (gzip -9 where a host ` +
               `compresses), its pictures and programs: ${paths.join(' ')}`);
  }
  return lines;
}
