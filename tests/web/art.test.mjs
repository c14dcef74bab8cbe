// Art for densities that use no drawing as it is, in Chromium: the canvas shows exactly the
// shared scaler's art (as the Qt and Windows editions make it), from the drawing the density asks
// for (never a smaller one: above 2x the board is sharpened once that drawing is in), at ratio
// 1.5 on a desktop, on a board grown into a large window or a tablet, and at ratio 2.625 on a
// phone, also once the phone has turned to a new density and back to one seen, and where the
// page cannot make art in a worker.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {game, press} from './play.mjs';
import {canvasHandedOver, openPage, start, tick, until, waitForBoard} from '../../tools/browser/chromium.mjs';
import {waitFor} from '../../tools/browser/wait.mjs';

const makeReference = createRequire(import.meta.url)(process.env.PORUNE_ART_REFERENCE);
let env, reference;
before(async () => {
  env = await start();
  reference = await makeReference();
});
after(async () => { await env.close(); });

const S = (logical, dpi) => Math.floor((logical * dpi + 48) / 96);
const GREEN = [0, 80, 0];
const bytes = (base64) => new Uint8Array(Buffer.from(base64, 'base64'));

// The site's strips drawn at `scale` as the page decodes them, and the canvas: RGBA bytes in
// base64.
const readPage = (page, scale) => page.evaluate(async (scale) => {
  const base64 = (data) => {
    let text = '';
    for (let at = 0; at < data.length; at += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(at, at + 0x8000));
    }
    return btoa(text);
  };
  const strips = {};
  for (const stem of ['haipic', 'frame_h', 'frame_v']) {
    const blob = await (await fetch(`${stem}${scale === 1 ? '' : `@${scale}x`}.png`)).blob();
    const bitmap = await createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    canvas.getContext('2d').drawImage(bitmap, 0, 0);
    const image = canvas.getContext('2d').getImageData(0, 0, bitmap.width, bitmap.height);
    strips[stem] = {width: image.width, height: image.height, data: base64(image.data)};
  }
  const shown = await window.poruneReadClient();
  return {strips, canvas: {width: shown.width, height: shown.height, data: base64(shown.data)}};
}, scale);

// The scale of the drawing the art for `dpi` is made from: never smaller than the density.
const scaleFor = (dpi) => reference._reference_art_scale(dpi);

// Waits until the canvas shows the art for `dpi` made from the drawing the density asks for (a
// density above 2x is drawn from the 2x drawing until its own drawing is in).
async function expectArt(page, dpi, where = '') {
  let found = null;
  try {
    await waitFor(`the canvas showing the art for ${dpi} dpi ${where}`, async () => {
      const {strips, canvas} = await readPage(page, scaleFor(dpi));
      found = differences(canvas, strips, dpi);
      return found.length === 0;
    });
  } catch (error) {
    assert.fail(`${error.message}: ${found}`);
  }
}

// The shared ArtForDpi of a strip of `count` pictures of logical size `width` x `height`.
function art(strip, count, width, height, dpi) {
  const from = bytes(strip.data);
  const at = reference._malloc(from.length), size = reference._malloc(8);
  reference.HEAPU8.set(from, at);
  const made = reference._reference_art(at, strip.width, strip.height, count, width, height, dpi, size);
  const [w, h] = reference.HEAP32.subarray(size / 4, size / 4 + 2);
  const data = reference.HEAPU8.slice(made, made + w * h * 4);
  for (const p of [at, size, made]) reference._free(p);
  return {width: w, height: h, data};
}

// Whether the w x h pixels of `picture` at (fromX, 0) show at (left, top) of `canvas` (its data
// as bytes). Opaque pixels and the green behind transparent ones match exactly; a pixel partly
// transparent (at a picture's scaled edge) may differ by the canvas's rounding of its blend over
// the green. With `inverted`, only the opaque pixels are looked at, each in its inverted colours
// (a selected tile's look).
function same(canvas, picture, fromX, left, top, w, h, inverted = false) {
  for (let y = 0; y < h; ++y) {
    for (let x = 0; x < w; ++x) {
      const p = (y * picture.width + fromX + x) * 4, c = ((top + y) * canvas.width + left + x) * 4;
      const alpha = picture.data[p + 3];
      if (inverted && alpha !== 255) continue;
      for (let k = 0; k < 3; ++k) {
        const want = inverted ? 255 - picture.data[p + k]
                              : alpha * picture.data[p + k] / 255 + (255 - alpha) * GREEN[k] / 255;
        const off = Math.abs(canvas.data[c + k] - want);
        if (alpha === 255 || alpha === 0 ? off !== 0 : off > 2) return false;
      }
    }
  }
  return true;
}

// The part of cell (x, y) at `dpi` that no neighbour covers and that lies over the green alone:
// {left, top, w, h} on the canvas, `skip` columns in from the tile's left edge. Where the rounding
// of the edges has the left neighbour's tile reach a column into this cell, that column's partly
// transparent pixels lie over the neighbour, and are left out.
function cellPart(x, y, dpi) {
  const frame = S(32, dpi), tileWidth = S(36, dpi), tileHeight = S(54, dpi);
  const skip = x > 0 ? Math.max(0, S(36 * (x - 1), dpi) + tileWidth - S(36 * x, dpi)) : 0;
  return {left: frame + S(36 * x, dpi) + skip, top: frame + S(46 * y, dpi), skip,
          w: Math.min(tileWidth, S(36 * (x + 1), dpi) - S(36 * x, dpi)) - skip,
          h: y === 7 ? tileHeight : Math.min(tileHeight, S(46 * (y + 1), dpi) - S(46 * y, dpi))};
}

// Which of the 42 tiles of the reference art `tiles` cell (x, y) shows, or 42 where none.
function kindAt(canvas, tiles, x, y, dpi, inverted = false) {
  const {left, top, w, h, skip} = cellPart(x, y, dpi), tileWidth = S(36, dpi);
  let kind = 0;
  while (kind < 42 && !same(canvas, tiles, kind * tileWidth + skip, left, top, w, h, inverted)) {
    ++kind;
  }
  return kind;
}

// Where the canvas at `dpi` differs from the reference art: a list of places, empty when none.
function differences(shown, strips, dpi) {
  const tiles = art(strips.haipic, 46, 36, 54, dpi);
  const across = art(strips.frame_h, 1, 712, 32, dpi);
  const down = art(strips.frame_v, 1, 32, 376, dpi);
  const canvas = {...shown, data: bytes(shown.data)};
  const found = [];
  assert.deepEqual([canvas.width, canvas.height], [S(712, dpi), S(440, dpi)]);
  const frame = S(32, dpi), boardWidth = S(680, dpi) - frame, boardHeight = S(408, dpi) - frame;
  const strip = (picture, left, top) => same(canvas, picture, 0, left, top, picture.width, picture.height);
  if (!strip(across, 0, 0)) found.push('top frame strip');
  if (!strip(across, 0, frame + boardHeight)) found.push('bottom frame strip');
  if (!strip(down, 0, frame)) found.push('left frame strip');
  if (!strip(down, frame + boardWidth, frame)) found.push('right frame strip');
  // Each cell of the first deal holds one of the 42 tiles: the part of it that no neighbour
  // covers shows one of them exactly.
  for (let y = 0; y < 8; ++y) {
    for (let x = 0; x < 18; ++x) {
      if (kindAt(canvas, tiles, x, y, dpi) === 42) found.push(`cell ${x},${y}`);
    }
  }
  return found;
}

describe('art for other densities', () => {
  test('at ratio 1.5 the canvas shows the shared scaler\'s art', async () => {
    const {page, context, problems} = await game(env, {ratio: 1.5});
    await expectArt(page, 144);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a board grown into a large window shows the shared scaler\'s art, and follows a resize',
       async () => {
    // The client area as large as the room allows: 96 dpi x the ratio x the growth, rounded
    // down. A desktop maximised on a full-HD screen, resized; a large tablet and a small one.
    // Between them a room whose density is a drawing's own (3x, 4x): that drawing, let go by the
    // page once the art worker had made art from it, is drawn as it is.
    for (const [ratio, rooms] of [[1, [[1920, 1080, 235], [2136, 1320, 288], [1280, 720, 157]]],
                                  [2, [[1366, 1024, 368], [1424, 880, 384], [1024, 768, 276]]]]) {
      const [[width, height]] = rooms;
      const {page, context, problems} = await game(env, {ratio, width, height});
      for (const [w, h, dpi] of rooms) {
        await page.setViewportSize({width: w, height: h});
        await until(page, `the canvas drawn for ${w} x ${h}`,
                    async (want) => (await window.poruneReadClient()).width === want, S(712, dpi));
        await tick(page);
        await expectArt(page, dpi, `at ${w} x ${h}, ratio ${ratio}`);
      }
      assert.deepEqual(problems, []);
      await context.close();
    }
  });

  test('at ratio 1.5 a selected tile shows its art inverted where it is opaque', async () => {
    const {page, context, problems} = await game(env, {ratio: 1.5});
    const before = await readPage(page, scaleFor(144));
    const tiles = art(before.strips.haipic, 46, 36, 54, 144);
    const kind = kindAt({...before.canvas, data: bytes(before.canvas.data)}, tiles, 5, 3, 144);
    assert.ok(kind < 42, 'the cell shows a tile before it is selected');
    await press(page, 5, 3);
    await tick(page);
    const {canvas} = await readPage(page, scaleFor(144));
    const shown = {...canvas, data: bytes(canvas.data)};
    assert.equal(kindAt(shown, tiles, 5, 3, 144, true), kind);
    assert.equal(kindAt(shown, tiles, 5, 3, 144), 42, 'the selected tile no longer shows as it was');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('on a phone at ratio 2.625, turned to a new density and back, the canvas shows the shared ' +
       'scaler\'s art', async () => {
    const {page, context, problems} = await game(env, {ratio: 2.625, width: 412, height: 823});
    // 96 dpi x 2.625 x the shrink into the viewport, rounded down. At 192 dpi the 2x pictures
    // are drawn as they are: as the art worker decoded them for the page.
    for (const [width, height, dpi] of [[412, 823, 145], [823, 412, 235], [412, 823, 145],
                                        [545, 336, 192]]) {
      await page.setViewportSize({width, height});
      await until(page, `the canvas redrawn for ${width} x ${height}`,
                  async (w) => (await window.poruneReadClient()).width === w, S(712, dpi));
      await tick(page);
      await expectArt(page, dpi, `at ${width} x ${height}`);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('on a phone turned to a density seen before, the board shows at its new size in the task ' +
       'that tells the page of the turn', async () => {
    const {page, context, problems} = await game(env, {ratio: 2.625, width: 412, height: 823});
    await page.setViewportSize({width: 823, height: 412});
    await until(page, 'the canvas redrawn for 823 x 412',
                async (w) => (await window.poruneReadClient()).width === w, S(712, 235));
    for (const [width, height, dpi] of [[412, 823, 145], [823, 412, 235]]) {
      // This listener comes after the page's own, in the same task: what it reads is what the
      // page drew in that task (a read comes after every drawing asked for before it).
      await page.evaluate(() => {
        window.__shown = null;
        addEventListener('resize', () => {
          window.poruneReadClient().then(({width, data}) => {
            let black = 0;
            for (let at = 0; at < data.length; at += 4) {
              if (data[at] + data[at + 1] + data[at + 2] === 0) ++black;
            }
            window.__shown = {width, drawn: black < data.length / 4 / 2};
          });
        }, {once: true});
      });
      await page.setViewportSize({width, height});
      await until(page, 'the canvas read in the task of the turn', () => window.__shown !== null);
      assert.deepEqual(await page.evaluate(() => window.__shown), {width: S(712, dpi), drawn: true},
                       `at ${width} x ${height}`);
      await expectArt(page, dpi, `at ${width} x ${height}`);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('where the art maker cannot be had, the page makes the same art itself', async () => {
    const {page, context, problems} = await openPage(env, {
      ratio: 2.625, width: 412, height: 823,
      route: (context) => context.route('**/art_worker.js', (route) => route.fulfill({status: 404})),
    });
    await page.goto(env.url);
    await waitForBoard(page);
    await expectArt(page, 145);
    // Turned, and back: the drawings let go after the art before was made are decoded again.
    for (const [width, height, dpi] of [[823, 412, 235], [412, 823, 145]]) {
      await page.setViewportSize({width, height});
      await until(page, `the canvas redrawn for ${width} x ${height}`,
                  async (w) => (await window.poruneReadClient()).width === w, S(712, dpi));
      await expectArt(page, dpi, `at ${width} x ${height}`);
    }
    assert.deepEqual(problems.filter((p) => !/404/.test(p)), []);
    await context.close();
  });

  test('where the worker that would draw the canvas cannot start, the page draws the same board ' +
       'itself', async () => {
    // The first request for painter.js is the worker's (on a phone the page loads it only when
    // the worker fails); any later one, the page's own, is served.
    let asked = 0;
    const {page, context, problems} = await openPage(env, {
      ratio: 2.625, width: 412, height: 823,
      route: (context) => context.route('**/painter.js', (route) => (
        ++asked === 1 ? route.fulfill({status: 404}) : route.continue())),
    });
    await page.goto(env.url);
    await waitForBoard(page);
    assert.equal(await canvasHandedOver(page), false, 'the page kept the canvas');
    assert.equal(asked, 2);
    await expectArt(page, 145);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
