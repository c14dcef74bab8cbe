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

export const board = (page) => page.evaluate(() => window.__reader.board());
export const shows = (page, x, y, kind) =>
  page.evaluate(([x, y, kind]) => window.__reader.matches(x, y, kind), [x, y, kind]);
export const cell = (page, x, y) => page.evaluate(([x, y]) => window.__reader.cell(x, y), [x, y]);
export async function press(page, x, y, options) {
  const at = await page.evaluate(([x, y]) => window.__reader.centre(x, y), [x, y]);
  await page.mouse.click(at.x, at.y, options);
}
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

