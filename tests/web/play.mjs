// How the browser tests play: a page with the game's clock held by the test, and the steps of a
// player (a press on a cell, the menu, a hint) with what the canvas and Web Audio then show.
import {installReader, openPage, tick, until, untilAtItsDensity} from '../../tools/browser/chromium.mjs';

export const TITLE = (streak) => `ポルネ　　連勝 ${streak}`;
// A page with its clock held by the test, the first board dealt and drawn.
export async function game(env, {ratio = 1, width = 712, height = 440, hasTouch = false, route,
                                  paintHere} = {}) {
  const opened = await openPage(env, {ratio, width, height, hasTouch, route, paintHere});
  const {page} = opened;
  // Held at a time of its own, so every run deals the same board.
  await page.clock.install({time: new Date('2026-12-15T08:59:00Z')});
  await page.clock.pauseAt(new Date('2026-12-15T09:00:00Z'));
  await page.goto(env.url);
  await until(page, 'the first title', (title) => document.title === title, TITLE(0));
  await tick(page);
  await untilAtItsDensity(page);
  await installReader(page, ratio === 2 ? 2 : 1);
  return opened;
}

// A game as `game` opens it, with the board as dealt and the pair the hint names on it.
export async function gameWithPair(env, options) {
  const opened = await game(env, options);
  const dealt = await board(opened.page);
  return {...opened, dealt, pair: await hint(opened.page)};
}

export const board = (page) => page.evaluate(() => window.__reader.board());
// Whether two kinds of tile make a pair: the same kind, or two flowers, or two seasons.
export const group = (kind) => (kind < 34 ? kind : 34 + Math.floor((kind - 34) / 4));
// A cell of `dealt` whose tile makes no pair with the one at (x, y): [x, y].
export function refusing(dealt, x, y) {
  const kind = group(dealt[y][x].kind);
  for (let y2 = 0; y2 < 8; ++y2) {
    for (let x2 = 0; x2 < 18; ++x2) {
      if (group(dealt[y2][x2].kind) !== kind) return [x2, y2];
    }
  }
  throw new Error(`no tile on the board refuses the one at ${x},${y}`);
}
export const shows = (page, x, y, kind) =>
  page.evaluate(([x, y, kind]) => window.__reader.matches(x, y, kind), [x, y, kind]);
export const cell = (page, x, y) => page.evaluate(([x, y]) => window.__reader.cell(x, y), [x, y]);
export async function press(page, x, y, options) {
  const at = await page.evaluate(([x, y]) => window.__reader.centre(x, y), [x, y]);
  await page.mouse.click(at.x, at.y, options);
}
// Presses cell (0, 0) of a board drawn at 1x and waits until it is drawn selected: the game plays.
export async function pressSelects(page) {
  await installReader(page, 1);
  const first = await cell(page, 0, 0);
  await press(page, 0, 0);
  await until(page, 'the pressed tile selected',
              ([kind]) => window.__reader.matches(0, 0, kind, true), [first.kind]);
}
// Waits until the site's service worker controls the page and keeps the site and the pictures this
// visit loaded.
export const untilKeptByWorker = (page) =>
  until(page, 'the site kept by its worker, which controls the page', async () => {
    // The game's cache, looked up without making one (the worker keeps other caches).
    const name = (await caches.keys()).find((n) => n.startsWith('porune '));
    if (!name) return false;
    const cache = await caches.open(name);
    const kept = (await cache.keys()).map((request) => new URL(request.url).pathname);
    const wanted = ['/porune.wasm', '/ok.wav', '/haipic.png', '/frame_v.png'];
    return wanted.every((p) => kept.includes(p)) && navigator.serviceWorker.controller !== null;
  });
export async function openMenu(page, x = 5, y = 3) {
  await press(page, x, y, {button: 'right'});
  await page.locator('#menu').waitFor({state: 'visible'});
}
// The hint dialog's pair, 0-based, read off the dialog; the dialog is closed again.
export async function hint(page) {
  await openMenu(page);
  await page.getByRole('menuitem', {name: 'ヒント'}).click();
  const dialog = page.locator('dialog[open]');
  await dialog.waitFor();
  const numbers = (await dialog.locator('.label').allTextContents()).filter((t) => /^\d+$/.test(t));
  await dialog.getByRole('button', {name: 'OK'}).click();
  await dialog.waitFor({state: 'detached'});
  const [x1, y1, x2, y2] = numbers.map((n) => Number(n) - 1);
  return {x1, y1, x2, y2, numbers};
}
export const plays = (page) => page.evaluate(() => window.__plays.slice());
// The lengths, in frames at 44.1 kHz, of the buffers the game plays for each sound.
export const soundLengths = (page) => page.evaluate(async () => {
  const decoder = new OfflineAudioContext(1, 1, 44100);
  const length = async (name) =>
    (await decoder.decodeAudioData(await (await fetch(name)).arrayBuffer())).length;
  return {ok: await length('ok.wav'), bad: await length('bad.wav')};
});

