// The board as the screen shows it, in Chromium running at a device scale of its own (as on a
// screen of that scale): at every scale from 1 to 3 and in windows whose centre falls between
// device pixels, the canvas sits on whole device pixels and a screenshot of the page shows the
// canvas's own pixels, each in its place, unresampled; after a resize and a turn to an upright
// window too. The pixels are read from the screenshot, not from the canvas.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {game} from './play.mjs';
import {start, tick, until, untilAtItsDensity} from '../../tools/browser/chromium.mjs';
import {waitFor} from '../../tools/browser/wait.mjs';

// The browser's window, resized as a player resizes it or turns a tablet: `width` x `height`
// pixels of the screen's own (CSS) size.
async function resizeWindow(page, width, height) {
  const session = await page.context().newCDPSession(page);
  const {windowId} = await session.send('Browser.getWindowForTarget');
  await session.send('Browser.setWindowBounds', {windowId, bounds: {width, height}});
  await session.detach();
}

// Where the canvas lies on the screen, in device pixels, and whether each edge is a whole one.
const placeOf = (page) => page.evaluate(() => {
  const box = document.getElementById('client').getBoundingClientRect();
  const ratio = window.devicePixelRatio;
  const edges = [box.left, box.top, box.right, box.bottom].map((at) => at * ratio);
  const unit = ratio / 64 + 1e-3;
  return {edges, whole: edges.every((at) => Math.abs(at - Math.round(at)) <= unit)};
});

// How many of the canvas's pixels the screenshot shows otherwise than the canvas has them, and
// how many cells of the 18 x 8 board have any such pixel. The page decodes the screenshot as it
// is (no colour conversion) and sets it against its canvas.
async function misplaced(page) {
  const shot = (await page.screenshot({scale: 'device', animations: 'disabled'})).toString('base64');
  return page.evaluate(async (shot) => {
    const canvas = await window.poruneReadClient();
    const box = document.getElementById('client').getBoundingClientRect();
    const left = Math.round(box.left * devicePixelRatio), top = Math.round(box.top * devicePixelRatio);
    const blob = new Blob([Uint8Array.from(atob(shot), (c) => c.charCodeAt(0))], {type: 'image/png'});
    const bitmap = await createImageBitmap(blob, {colorSpaceConversion: 'none',
                                                  premultiplyAlpha: 'none'});
    const reader = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    reader.drawImage(bitmap, 0, 0);
    const screen = reader.getImageData(0, 0, bitmap.width, bitmap.height);
    const cells = new Set();
    let pixels = 0;
    for (let y = 0; y < canvas.height; ++y) {
      for (let x = 0; x < canvas.width; ++x) {
        const c = (y * canvas.width + x) * 4, s = ((top + y) * screen.width + left + x) * 4;
        if (canvas.data[c] === screen.data[s] && canvas.data[c + 1] === screen.data[s + 1] &&
            canvas.data[c + 2] === screen.data[s + 2]) continue;
        ++pixels;
        const cellX = Math.floor((x / canvas.width * 712 - 32) / 36);
        const cellY = Math.floor((y / canvas.height * 440 - 32) / 46);
        if (cellX >= 0 && cellX < 18 && cellY >= 0 && cellY < 8) cells.add(`${cellX},${cellY}`);
      }
    }
    return {pixels, cells: cells.size,
            size: [canvas.width, canvas.height, screen.width, screen.height, left, top]};
  }, shot);
}

// Waits until the screen shows the canvas's pixels as they are: the canvas on whole device pixels
// (within the browser's layout unit, 1/64 of a CSS pixel) and its latest drawing presented
// unresampled. Each screenshot is set against the canvas as drawn at that moment.
async function expectCrisp(page, where) {
  await untilAtItsDensity(page);
  await tick(page);
  let last = null;
  try {
    await waitFor(`${where}: the screen showing the canvas's own pixels`, async () => {
      const place = await placeOf(page);
      const seen = await misplaced(page);
      last = {place, seen};
      return place.whole && seen.pixels === 0;
    });
  } catch (error) {
    const {place, seen} = last || {place: {}, seen: {}};
    assert.fail(`${error.message}: edges at ${place.edges} device pixels, ${seen.pixels} pixels ` +
                `of ${seen.cells} cells resampled (canvas and screenshot ${seen.size})`);
  }
}

describe('the board on whole device pixels', () => {
  // Windows of odd sizes put the centred canvas between device pixels at most scales.
  for (const scale of [1, 1.25, 1.5, 1.75, 2, 2.5, 3]) {
    test(`at device scale ${scale} the screen shows the canvas's own pixels, after a resize ` +
         'and a turn too', async () => {
      const env = await start({screen: {scale, width: 1001, height: 727}});
      try {
        const {page, context, problems} = await game(env, {ratio: scale});
        await expectCrisp(page, `${scale}x in a window of 1001 x 727`);
        for (const [width, height] of [[1283, 861], [767, 1023]]) {
          const before = await placeOf(page);
          await resizeWindow(page, width, height);
          await until(page, `the room of a window of ${width} x ${height}`,
                      (edges) => document.getElementById('client').getBoundingClientRect().left *
                                     devicePixelRatio !== edges[0], before.edges);
          await expectCrisp(page, `${scale}x in a window of ${width} x ${height}`);
        }
        assert.deepEqual(problems, []);
        await context.close();
      } finally {
        await env.close();
      }
    });
  }
});
