// The web edition played in Chromium as a player would: what the canvas shows, pixel for pixel,
// at device pixel ratios 1 and 2; presses, the menu, both dialogs and their keys; the sounds
// as Web Audio is asked to play them; the end of the game. The page's clock is the test's own, so
// every tick is one step of the test.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {TITLE, board, cell, game, gameWithPair, hint, openMenu, plays, press, refusing, shows,
        soundLengths} from './play.mjs';
import {start, tick, until} from '../../tools/browser/chromium.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

describe('the canvas', () => {
  for (const ratio of [1, 2]) {
    test(`at device pixel ratio ${ratio} shows the ${ratio}x pictures pixel for pixel`, async () => {
      const {page, context} = await game(env, {ratio});
      assert.equal(await page.evaluate(async () => (await window.poruneReadClient()).width),
                   712 * ratio);
      assert.ok(await page.evaluate(() => window.__reader.frames()), 'the four frame strips');
      const dealt = await board(page);
      for (const row of dealt) {
        for (const c of row) assert.ok(c.kind >= 0 && c.kind < 42 && !c.selected, JSON.stringify(c));
      }

      // A selected tile inverted; a removed pair crumbling through its four frames, one a tick.
      const pair = await hint(page);
      await press(page, pair.x1, pair.y1);
      await tick(page);
      assert.deepEqual(await cell(page, pair.x1, pair.y1),
                       {kind: dealt[pair.y1][pair.x1].kind, selected: true});
      await press(page, pair.x2, pair.y2);
      // The board goes on crumbling behind a dialog.
      await openMenu(page, 0, 0);
      await page.getByRole('menuitem', {name: 'ヒント'}).click();
      await page.locator('dialog[open]').waitFor();
      for (let frame = 42; frame <= 45; ++frame) {
        await tick(page);
        for (const [x, y] of [[pair.x1, pair.y1], [pair.x2, pair.y2]]) {
          assert.ok(await shows(page, x, y, frame), `cell ${x},${y} in frame ${frame}`);
        }
      }
      await tick(page);
      assert.ok(await shows(page, pair.x1, pair.y1, -1), 'gone in the fifth tick');
      await page.keyboard.press('Enter');
      await page.locator('dialog[open]').waitFor({state: 'detached'});

      // Ticks over an unchanged board draw nothing.
      const drawn = await page.evaluate(() => {
        window.__drawn = 0;
        const drawImage = CanvasRenderingContext2D.prototype.drawImage;
        CanvasRenderingContext2D.prototype.drawImage = function(...args) {
          ++window.__drawn;
          return drawImage.apply(this, args);
        };
        return window.__drawn;
      });
      await tick(page, 10);
      assert.equal(await page.evaluate(() => window.__drawn), drawn);
      await context.close();
    });
  }

  test('a press selects the cell under it at every size the board takes', async () => {
    // Rooms the board grows into (a desktop window, a maximised one, a large tablet and a small
    // one) and rooms it shrinks into (phones, a small window).
    for (const [width, height, ratio] of [[800, 520, 1], [1920, 1080, 1], [1366, 1024, 2],
                                          [1024, 768, 2], [390, 700, 3], [500, 330, 1]]) {
      const {page, context} = await game(env, {ratio, width, height});
      const size = await page.evaluate(() => document.getElementById('client').getBoundingClientRect().width);
      assert.ok(size <= width, `the client area fits into ${width} CSS pixels (${size})`);
      // The canvas before the press stays in the page: at ratio 3 it is millions of numbers.
      await page.evaluate(async () => {
        window.__before = (await window.poruneReadClient()).data;
      });
      await press(page, 17, 7);
      await tick(page);
      // Exactly the pixels of cell (17, 7)'s picture turned to their inverse.
      const changed = await page.evaluate(async () => {
        const c = await window.poruneReadClient(), before = window.__before, now = c.data;
        const box = {left: c.width, top: c.height, right: 0, bottom: 0};
        let inverse = true;
        for (let i = 0; i < now.length; i += 4) {
          if (now[i] === before[i] && now[i + 1] === before[i + 1] && now[i + 2] === before[i + 2]) continue;
          const p = i / 4, x = p % c.width, y = Math.floor(p / c.width);
          box.left = Math.min(box.left, x); box.right = Math.max(box.right, x);
          box.top = Math.min(box.top, y); box.bottom = Math.max(box.bottom, y);
          for (let k = 0; k < 3; ++k) inverse &&= now[i + k] === 255 - before[i + k];
        }
        return {box, inverse, width: c.width, height: c.height};
      });
      assert.ok(changed.inverse, 'the changed pixels are inverted');
      const s = changed.width / 712;
      assert.ok(Math.abs(changed.box.left - (32 + 17 * 36) * s) <= 1 &&
                Math.abs(changed.box.bottom - (408 * s - 1)) <= 1, JSON.stringify(changed));
      await context.close();
    }
  });
});

describe('the game', () => {
  test('a removed pair and a refused pair each start their own sound', async () => {
    const {page, context, dealt, pair} = await gameWithPair(env);
    const lengths = await soundLengths(page);
    // A refused pair: the first tile and one that makes no pair with it.
    const other = refusing(dealt, pair.x1, pair.y1);
    await press(page, pair.x1, pair.y1);
    await press(page, ...other);
    assert.deepEqual(await plays(page), [lengths.bad]);
    await tick(page);
    assert.equal((await cell(page, pair.x1, pair.y1)).selected, true, 'the first tile stays selected');
    await press(page, pair.x2, pair.y2);
    assert.deepEqual(await plays(page), [lengths.bad, lengths.ok]);
    await context.close();
  });

  test('the menu opens on the right button\'s release over the board, never the browser\'s', async () => {
    const {page, context} = await game(env);
    const at = await page.evaluate(() => window.__reader.centre(4, 4));
    await page.mouse.move(at.x, at.y);
    await page.mouse.down({button: 'right'});
    assert.equal(await page.locator('#menu').isVisible(), false, 'not on the press');
    await page.mouse.up({button: 'right'});
    assert.deepEqual(await page.getByRole('menuitem').allTextContents(), ['ギブアップ', 'ヒント']);
    const menu = await page.locator('#menu').boundingBox();
    assert.ok(Math.abs(menu.x - at.x) <= 1 && Math.abs(menu.y - at.y) <= 1, 'at the pointer');
    // The page's own context menu is refused wherever the game is.
    const refused = await page.evaluate(() => {
      const event = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
      return !document.getElementById('client').dispatchEvent(event);
    });
    assert.ok(refused);
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#menu').isVisible(), false);
    await context.close();
  });

  test('a cleared board: the last pair crumbles on screen, and the pause ends with a new deal', async () => {
    const {page, context} = await game(env);
    // The held clock deals a board that the hint's pairs, taken in turn, clear.
    for (let removed = 0; removed < 71; ++removed) {
      const pair = await hint(page);
      await press(page, pair.x1, pair.y1);
      await press(page, pair.x2, pair.y2);
      await tick(page, 5);
    }
    const last = await hint(page);
    await press(page, last.x1, last.y1);
    await press(page, last.x2, last.y2);
    for (let frame = 42; frame <= 46; ++frame) {
      await tick(page);
      for (const [x, y] of [[last.x1, last.y1], [last.x2, last.y2]]) {
        assert.ok(await shows(page, x, y, frame === 46 ? -1 : frame), `cell ${x},${y} in frame ${frame}`);
      }
    }
    // The empty board holds for the pause; the tick that fell due in it draws the new deal as
    // the pause ends.
    await page.clock.runFor(299);
    assert.equal(await page.title(), TITLE(0));
    assert.ok(await shows(page, last.x1, last.y1, -1), 'still clear during the pause');
    await page.clock.runFor(1);
    assert.equal(await page.title(), TITLE(1));
    const dealt = await board(page);
    assert.ok(dealt.every((row) => row.every((c) => c.kind >= 0 && c.kind < 42 && !c.selected)),
              'a full new deal at once');
    await context.close();
  });

  test('at every size the menu opens at the pointer, and it and both dialogs grow with the board',
       async () => {
    // [width, height, ratio]: the board at its size, grown on a desktop and a tablet, shrunk on a
    // phone (where the menu and the dialogs keep the desktop's size, to stay readable).
    for (const [width, height, ratio] of [[712, 440, 1], [1920, 1080, 1], [1366, 1024, 2],
                                          [412, 823, 2.625]]) {
      const {page, context, problems} = await game(env, {ratio, width, height});
      const room = `at ${width} x ${height}, ratio ${ratio}`;
      const grown = Math.max(1, await page.evaluate(
          () => document.getElementById('client').getBoundingClientRect().width / 712));
      // A measure of the element that `selector` finds, against its size at 1x.
      const measured = (selector, what) => page.evaluate(([selector, what]) => {
        const element = document.querySelector(selector);
        return what === 'font' ? parseFloat(getComputedStyle(element).fontSize)
                               : element.getBoundingClientRect()[what];
      }, [selector, what]);
      const near = async (selector, what, logical) => {
        const value = await measured(selector, what);
        assert.ok(Math.abs(value - logical * grown) <= 1,
                  `${room}: ${selector}'s ${what} ${value}, not ${logical} x ${grown}`);
      };
      const at = await page.evaluate(() => window.__reader.centre(4, 4));
      await page.mouse.click(at.x, at.y, {button: 'right'});
      const menu = await page.locator('#menu').boundingBox();
      assert.ok(Math.abs(menu.x - at.x) <= 1 && Math.abs(menu.y - at.y) <= 1, `${room}: at the pointer`);
      await near('#menu button', 'font', 12);
      await page.getByRole('menuitem', {name: 'ヒント'}).click();
      const dialog = page.locator('dialog[open]');
      await dialog.waitFor();
      await near('dialog[open] .client', 'width', 209);
      await near('dialog[open] .client', 'height', 184);
      await near('dialog[open] .label', 'font', 19);
      await near('dialog[open] button', 'width', 80);
      const box = await dialog.boundingBox();
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= width &&
                box.y + box.height <= height, `${room}: the hint dialog on screen`);
      await dialog.getByRole('button', {name: 'OK'}).click();
      await dialog.waitFor({state: 'detached'});
      await openMenu(page);
      await page.getByRole('menuitem', {name: 'ギブアップ'}).click();
      for (let i = 0; i < 5; ++i) await tick(page);
      await dialog.waitFor();
      await near('dialog[open] .client', 'width', 231);
      await near('dialog[open] .label', 'font', 32);
      await dialog.getByRole('button', {name: 'もう１回'}).click();
      await dialog.waitFor({state: 'detached'});
      assert.deepEqual(problems, [], room);
      await context.close();
    }
  });

  test('the hint dialog names a removable pair as the frame strips number it', async () => {
    const {page, context, dealt, pair} = await gameWithPair(env);
    const lengths = await soundLengths(page);
    for (const n of pair.numbers) assert.match(n, /^([1-9]|1[0-8])$/);
    assert.equal(dealt[pair.y1][pair.x1].kind, dealt[pair.y2][pair.x2].kind);
    assert.ok(pair.y1 < pair.y2 || (pair.y1 === pair.y2 && pair.x1 < pair.x2), 'first in scan order');
    await press(page, pair.x1, pair.y1);
    await press(page, pair.x2, pair.y2);
    assert.deepEqual(await plays(page), [lengths.ok]);
    await context.close();
  });

  test('giving up asks, Enter plays again with a new deal, and 終了 ends the game', async () => {
    const {page, context} = await game(env);
    await openMenu(page);
    await page.getByRole('menuitem', {name: 'ギブアップ'}).click();
    // The whole board crumbles on screen, a frame a tick, and only then does the game ask.
    const dialog = page.locator('dialog[open]');
    for (let frame = 42; frame <= 45; ++frame) {
      await tick(page);
      // The top row, which no crumbling tile above reaches into.
      for (const [x, y] of [[0, 0], [8, 0], [17, 0]]) {
        assert.ok(await shows(page, x, y, frame), `cell ${x},${y} in frame ${frame}`);
      }
      assert.equal(await dialog.count(), 0, `no dialog over frame ${frame}`);
    }
    await tick(page);
    await dialog.waitFor();
    assert.equal(await dialog.locator('.title').textContent(), 'ポルネ');
    assert.equal(await dialog.locator('.label').textContent(), '手詰まりです');
    // Behind the dialog the board goes on being drawn, and takes no press.
    assert.ok(await shows(page, 0, 0, -1));
    // Escape does nothing; Tab moves to 終了 and back; Enter presses もう１回.
    await page.keyboard.press('Escape');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), '終了');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'もう１回');
    await page.keyboard.press('Enter');
    await page.locator('dialog[open]').waitFor({state: 'detached'});
    await tick(page);
    assert.equal(await page.title(), TITLE(0));
    const again = await board(page);
    assert.ok(again.every((row) => row.every((c) => c.kind >= 0 && c.kind < 42)), 'a full new deal');

    await openMenu(page);
    await page.getByRole('menuitem', {name: 'ギブアップ'}).click();
    for (let i = 0; i < 5; ++i) await tick(page);
    await page.locator('dialog[open]').getByRole('button', {name: '終了'}).click();
    await page.locator('#ended').waitFor({state: 'visible'});
    assert.equal(await page.locator('#game').isVisible(), false, 'the board is gone');
    await page.getByRole('button', {name: '新しいゲームを始める'}).click();
    await until(page, 'the new game\'s title', (title) => document.title === title, TITLE(0));
    await context.close();
  });
});
