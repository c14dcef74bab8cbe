// Ticks that draw only what changed: tick by tick over a game played with real input (selections,
// a refused pair, a removed pair crumbling through its four frames while another tile is picked,
// giving up, a new deal), the canvas is pixel for pixel the whole drawing of the board as the
// player's moves left it, worked out here from the site's own pictures; and a tick draws onto the
// client canvas only within the rectangles of the cells it changed, the whole board only at a
// deal or when most cells change.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {board, game, openMenu, press} from './play.mjs';
import {start, tick} from '../../tools/browser/chromium.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

// In the page: window.__whole(model) tells where the board on the canvas first differs from a
// whole drawing of `model` (rows of {kind, state}: state 'present', 'selected', 'vanishing' with
// kind 42..45 the frame shown, or 'empty'), or '' when it is the same throughout; and
// window.__draws lists the rectangles that pictures and fills were drawn into on the client
// canvas since it was last emptied, as {left, top, width, height} in its pixels.
async function installWhole(page, ratio) {
  await page.evaluate(async (ratio) => {
    const blob = await (await fetch(ratio === 2 ? 'haipic@2x.png' : 'haipic.png')).blob();
    const bitmap = await createImageBitmap(blob, {premultiplyAlpha: 'none',
                                                  colorSpaceConversion: 'none'});
    const strip = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    strip.drawImage(bitmap, 0, 0);
    const tiles = strip.getImageData(0, 0, bitmap.width, bitmap.height);
    const s = ratio, tileW = 36 * s, tileH = 54 * s, pitch = 46 * s, frame = 32 * s;
    const width = 648 * s, height = 376 * s;
    window.__whole = async (model) => {
      // The whole drawing: green, then row by row each picture through its mask, a selected one
      // inverted over its whole rectangle right after it.
      const want = new Uint8ClampedArray(width * height * 3);
      for (let at = 0; at < want.length; at += 3) want[at + 1] = 80;
      for (let y = 0; y < 8; ++y) {
        for (let x = 0; x < 18; ++x) {
          const {kind, state} = model[y][x];
          if (state === 'empty') continue;
          const left = x * tileW, top = y * pitch;
          for (let row = 0; row < tileH; ++row) {
            for (let col = 0; col < tileW; ++col) {
              const from = (row * tiles.width + kind * tileW + col) * 4;
              const to = ((top + row) * width + left + col) * 3;
              if (tiles.data[from + 3] === 255) {
                for (let c = 0; c < 3; ++c) want[to + c] = tiles.data[from + c];
              }
              if (state === 'selected') {
                for (let c = 0; c < 3; ++c) want[to + c] = 255 - want[to + c];
              }
            }
          }
        }
      }
      const client = await window.poruneReadClient(), shown = client.data;
      const of = (x, y) => ((frame + y) * client.width + frame + x) * 4;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          for (let c = 0; c < 3; ++c) {
            if (shown[of(x, y) + c] !== want[(y * width + x) * 3 + c]) {
              return `${x},${y}: shows ${Array.from(shown.subarray(of(x, y), of(x, y) + 3))}` +
                     `, a whole drawing ${Array.from(want.subarray((y * width + x) * 3,
                                                                   (y * width + x) * 3 + 3))}`;
            }
          }
        }
      }
      return '';
    };
    window.__draws = [];
    const client = CanvasRenderingContext2D.prototype;
    const drawImage = client.drawImage, fillRect = client.fillRect;
    client.drawImage = function(source, ...rest) {
      if (this.canvas.id === 'client') {
        const [left, top, width, height] =
            rest.length === 8 ? rest.slice(4) : [rest[0], rest[1], source.width, source.height];
        window.__draws.push({left, top, width, height});
      }
      return drawImage.call(this, source, ...rest);
    };
    client.fillRect = function(left, top, width, height) {
      if (this.canvas.id === 'client') window.__draws.push({left, top, width, height});
      return fillRect.call(this, left, top, width, height);
    };
  }, ratio);
}

// Kinds that the game lets go as a pair: the same kind, any two flowers or any two seasons.
const matching = (a, b) => a === b || (a >= 34 && a <= 37 && b >= 34 && b <= 37) ||
                           (a >= 38 && b >= 38);

describe('ticks', () => {
  for (const ratio of [1, 2]) {
    test(`at device pixel ratio ${ratio} draw what a whole drawing would, handing on only what changed`, async () => {
      // The page draws its canvas itself, so that its drawing calls can be watched; a worker
      // drawing the canvas makes the same calls, in the same order.
      const {page, context} = await game(env, {ratio, paintHere: true});
      await installWhole(page, ratio);
      const tile = {width: 36 * ratio, height: 54 * ratio};
      const pitch = 46 * ratio, frame = 32 * ratio;
      const boardSize = {width: 648 * ratio, height: 376 * ratio};
      let model = (await board(page)).map((row) => row.map((c) => ({kind: c.kind, state: 'present'})));
      const at = (x, y) => model[y][x];

      // One tick, then the canvas against the whole drawing of the model, and where it drew:
      // only within the rectangles of the cells listed (those whose look changed), and something
      // when there are any; or the whole board first ('whole').
      const step = async (what, cells) => {
        await page.evaluate(() => { window.__draws = []; });
        await tick(page);
        assert.equal(await page.evaluate((m) => window.__whole(m), model), '', what);
        const draws = await page.evaluate(() => window.__draws);
        if (cells === 'whole') {
          assert.deepEqual(draws[0], {left: frame, top: frame, ...boardSize},
                           `${what}: the whole board drawn`);
        } else {
          const inside = (d) => cells.some(({x, y}) => {
            const left = frame + x * tile.width, top = frame + y * pitch;
            return d.left >= left && d.top >= top && d.left + d.width <= left + tile.width &&
                   d.top + d.height <= top + tile.height;
          });
          assert.deepEqual(draws.filter((d) => !inside(d)), [], `${what}: only the changed cells`);
          assert.equal(draws.length > 0, cells.length > 0, `${what}: drawn when changed`);
        }
        // Crumbling tiles move one frame on at each drawing.
        for (const row of model) {
          for (const c of row) {
            if (c.state !== 'vanishing') continue;
            if (c.kind === 45) c.state = 'empty';
            else ++c.kind;
          }
        }
      };
      const click = async (x, y) => { await press(page, x, y); };

      // A pair side by side or one above the other (always removable), below the top row so
      // that a tile above shows its lower edge over the cells as they crumble and empty;
      // preferably one above the other, whose rectangles overlap.
      const pairs = [];
      for (let y = 1; y < 8; ++y) {
        for (let x = 0; x < 18; ++x) {
          if (y < 7 && matching(at(x, y).kind, at(x, y + 1).kind)) pairs.unshift([x, y, x, y + 1]);
          if (x < 17 && matching(at(x, y).kind, at(x + 1, y).kind)) pairs.push([x, y, x + 1, y]);
        }
      }
      assert.ok(pairs.length > 0, 'the deal holds a pair of neighbours below the top row');
      const [x1, y1, x2, y2] = pairs[0];
      const first = {x: x1, y: y1}, second = {x: x2, y: y2};
      // A neighbour above or below the pair's first tile, not part of the pair.
      const near = {x: first.x, y: first.y + 1};
      if (near.y === 8 || (near.x === second.x && near.y === second.y)) near.y = first.y - 1;
      // A tile that the first does not pair with.
      let refused = null;
      for (let y = 0; y < 8 && !refused; ++y) {
        for (let x = 0; x < 18 && !refused; ++x) {
          if (!matching(at(x, y).kind, at(first.x, first.y).kind)) refused = {x, y};
        }
      }

      await click(first.x, first.y);
      at(first.x, first.y).state = 'selected';
      await step('a selection', [first]);
      await click(refused.x, refused.y);
      await step('a refused pair changes nothing', []);
      await click(first.x, first.y);
      await click(near.x, near.y);
      at(first.x, first.y).state = 'present';
      at(near.x, near.y).state = 'selected';
      await step('the selection moves to a neighbour above or below', [first, near]);
      await click(near.x, near.y);
      await click(first.x, first.y);
      at(near.x, near.y).state = 'present';
      at(first.x, first.y).state = 'selected';
      await step('and back', [first, near]);
      await click(second.x, second.y);
      for (const p of [first, second]) Object.assign(at(p.x, p.y), {kind: 42, state: 'vanishing'});
      await step('the pair goes: frame 1', [first, second]);
      await click(near.x, near.y);
      at(near.x, near.y).state = 'selected';
      await step('frame 2, and a tile picked while the pair crumbles', [first, second, near]);
      await step('frame 3', [first, second]);
      await step('frame 4', [first, second]);
      // The last frame lets everything through, so the cells going empty changes no pixel.
      await step('crumbled', []);
      await step('nothing changes', []);

      // Giving up: every tile crumbles, drawn whole, and a new deal is drawn whole.
      await openMenu(page);
      await page.getByRole('menuitem', {name: 'ギブアップ'}).click();
      for (const row of model) {
        for (const c of row) {
          if (c.state === 'present' || c.state === 'selected') Object.assign(c, {kind: 42, state: 'vanishing'});
        }
      }
      for (let frame = 1; frame <= 4; ++frame) await step(`given up: frame ${frame}`, 'whole');
      await step('given up: crumbled', 'whole');
      const dialog = page.locator('dialog[open]');
      await dialog.waitFor();
      await dialog.getByRole('button', {name: 'もう１回'}).click();
      await dialog.waitFor({state: 'detached'});
      await page.evaluate(() => { window.__draws = []; });
      await tick(page);
      assert.deepEqual((await page.evaluate(() => window.__draws))[0],
                       {left: frame, top: frame, ...boardSize}, 'the new deal drawn whole');
      model = (await board(page)).map((row) => row.map((c) => ({kind: c.kind, state: 'present'})));
      assert.ok(model.every((row) => row.every((c) => c.kind >= 0 && c.kind < 42)), 'a new deal');
      assert.equal(await page.evaluate((m) => window.__whole(m), model), '', 'the new deal');
      await click(17, 7);
      at(17, 7).state = 'selected';
      await step('a selection on the new deal', [{x: 17, y: 7}]);
      await context.close();
    });
  }
});
