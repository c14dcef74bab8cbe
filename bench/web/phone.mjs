// The first board on a phone (412 x 823 at ratio 2.625, the CPU 4x slower, a slow 4G link: 150 ms
// round trip, 200 KB/s down), beside the blank page on the same phone, files.html on the same
// phone and the time that link needs for the visit's bytes; then the phone turned: the longest
// task and the time from the turn to the board drawn at its new size, beside the blank page
// redrawing its canvas on the same turns; the same for a tablet turned and a desktop window
// resized (measuring.mjs names the devices and their turns): a part of measure.mjs. Several sites
// are measured in turn within each round on the phone; the tablet and the desktop measure the
// first.
import {DESKTOP, PHONE, TABLET, WATCH_BOARDS, filesFolder, kb, median, ms, openDevice, spread}
  from './measuring.mjs';
import {waitForBoard} from '../../tools/browser/chromium.mjs';
import {serve} from '../../web/serve.mjs';

// One visit of `url` (served by `server`) on `device`: its first drawing, the bytes sent, and
// each of the device's turns (unless not `turned`); `game`: the page is the game's.
async function phonePage(env, url, server, turned = true, game = false, device = PHONE) {
  const {context, page, session} = await openDevice(env, device, WATCH_BOARDS);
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

export async function measure({sites, runs, env, baseline, blankUrl}) {
  const phone = {blank: [], files: []};
  // turned[device name][page]: each run's turns on the tablet and the desktop.
  const turned = {tablet: {device: TABLET, blank: []}, desktop: {device: DESKTOP, blank: []}};
  for (const each of Object.values(turned)) for (const site of sites) each[site] = [];
  const files = filesFolder(sites[0]);
  const filesServer = await serve(files.root);
  const filesUrl = `http://127.0.0.1:${filesServer.address().port}/files.html`;
  const siteServers = [env.server, ...await Promise.all(sites.slice(1).map((site) => serve(site)))];
  for (const site of sites) phone[site] = [];
  // One site alone is measured in up to five rounds (each takes a while); several, in every round
  // asked for, for a spread to compare them by.
  for (let i = 0; i < (sites.length > 1 ? runs : Math.min(runs, 5)); ++i) {
    phone.blank.push(await phonePage(env, blankUrl, baseline));
    phone.files.push(await phonePage(env, filesUrl, filesServer, false));
    for (const [n, site] of sites.entries()) {
      const server = siteServers[n];
      phone[site].push(await phonePage(env, `http://127.0.0.1:${server.address().port}/`, server,
                                       true, true));
    }
    // The tablet's and the desktop's turns of the first site alone: a build that keeps the board
    // at its size redraws nothing there.
    for (const each of Object.values(turned)) {
      each.blank.push(await phonePage(env, blankUrl, baseline, true, false, each.device));
      each[sites[0]].push(await phonePage(env, env.url, env.server, true, true, each.device));
    }
  }
  await new Promise((r) => filesServer.close(r));
  for (const server of siteServers.slice(1)) await new Promise((r) => server.close(r));
  files.remove();

  const named = (site) => sites.length > 1 ? `[${site}] ` : '';
  const lines = [];
  const first = (which) => median(phone[which].map((r) => r.firstDraw));
  for (const site of sites) {
    const bytes = median(phone[site].map((r) => r.bytes));
    const link = bytes / 200000 * 1000;
    lines.push(`${named(site)}phone, first board: ${ms(first(site))} ` +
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
        lines.push(`${named(site)}${device}, turn ${name}: longest task ${ms(of(site, 'longest'))} ` +
                   `(${spread(all(site, 'longest'))}), shown at the new size after ` +
                   `${ms(of(site, 'shown'))}, board drawn anew at it after ` +
                   `${ms(of(site, 'board'))} (${spread(all(site, 'board'))}); blank page: ` +
                   `longest task ${ms(of('blank', 'longest'))}, shown after ` +
                   `${ms(of('blank', 'shown'))}, redrawn after ${ms(of('blank', 'board'))} ` +
                   `(budget: no task over 50 ms, the board within 100 ms)`);
      });
    }
  }
  return lines;
}
