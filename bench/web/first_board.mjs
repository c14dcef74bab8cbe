// The time from navigation to the first drawn board, and to the board drawn at the room's own
// density (a board grown past its size is drawn first with the 2x pictures as they are, shown at
// its size, until the art for its density is made), in each room, beside a blank page with a
// canvas and the page that only fetches and decodes the files the first board needs; each page
// from a server of its own process, as from a host: a part of measure.mjs. Several sites are
// measured in turn within each run.
import {ROOMS, WATCH_BOARDS, filesFolder, here, median, ownWidth, roomName, serveApart, spread}
  from './measuring.mjs';
import {openPage, waitForBoard} from '../../tools/browser/chromium.mjs';

export async function measure({sites, runs, env}) {
  const files = filesFolder(sites[0]);
  const apart = {blank: await serveApart(here), files: await serveApart(files.root)};
  for (const site of sites) apart[site] = await serveApart(site);
  // times[room][page]: each run's time to the first drawing; crisp[room][site]: to the first
  // board drawn at the room's own density.
  const times = ROOMS.map(() => {
    const each = {blank: [], files: []};
    for (const site of sites) each[site] = [];
    return each;
  });
  const crisp = ROOMS.map(() => Object.fromEntries(sites.map((site) => [site, []])));
  for (let i = 0; i < runs; ++i) {
    for (const [n, [width, height, ratio]] of ROOMS.entries())
    for (const [which, url] of [['blank', apart.blank.url + 'blank.html'],
                                ['files', apart.files.url + 'files.html'],
                                ...sites.map((site) => [site, apart[site].url])]) {
      const {page, context} = await openPage(env, {width, height, ratio});
      await context.addInitScript(WATCH_BOARDS);
      await page.goto(url);
      if (sites.includes(which)) await waitForBoard(page);
      await page.waitForFunction(() => window.__firstDraw !== null);
      times[n][which].push(await page.evaluate(() => window.__firstDraw));
      if (sites.includes(which)) {
        // A build that never draws at that density (one that keeps the board at its size) counts
        // as not at all.
        const own = ownWidth(...ROOMS[n]);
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
  files.remove();

  const named = (site) => sites.length > 1 ? `[${site}] ` : '';
  const lines = [];
  for (const [n, room] of ROOMS.entries()) {
    const blank = median(times[n].blank), files = median(times[n].files);
    for (const site of sites) {
      const game = median(times[n][site]);
      lines.push(`${named(site)}first board at ${roomName(room)}: ${game.toFixed(1)} ms ` +
                 `(${spread(times[n][site])}), at its own density after ` +
                 `${median(crisp[n][site]).toFixed(1)} ms (${spread(crisp[n][site])}); blank ` +
                 `page with a canvas: ${blank.toFixed(1)} ms; ` +
                 `the first board's files alone, fetched and decoded: ${files.toFixed(1)} ms ` +
                 `(${spread(times[n].files)}); budget 1.1 x files + 30 = ` +
                 `${(1.1 * files + 30).toFixed(1)} ms (medians of ${runs})`);
    }
  }
  return lines;
}
