// The web edition played in Chromium as a player would: what the canvas shows, pixel for pixel,
// at device pixel ratios 1 and 2; presses, the menu, both dialogs and their keys; the sounds as
// Web Audio is asked to play them; the end of the game. The page's clock is the test's own, so
// every tick is one step of the test.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {cp, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {serve} from '../../web/serve.mjs';
import {SITE, installReader, openPage, start, tick, until, waitForBoard} from './support.mjs';

const TITLE = (streak) => `ポルネ　　連勝 ${streak}`;
let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

// A page with its clock held by the test, the first board dealt and drawn.
async function game({ratio = 1, width = 800, height = 520, hasTouch = false} = {}) {
  const opened = await openPage(env, {ratio, width, height, hasTouch});
  const {page} = opened;
  // Held at a time of its own, so every run deals the same board.
  await page.clock.install({time: new Date('2026-12-15T08:59:00Z')});
  await page.clock.pauseAt(new Date('2026-12-15T09:00:00Z'));
  await page.goto(env.url);
  await page.waitForFunction((title) => document.title === title, TITLE(0));
  await tick(page);
  await installReader(page, ratio === 2 ? 2 : 1);
  return opened;
}

const board = (page) => page.evaluate(() => window.__reader.board());
const shows = (page, x, y, kind) =>
  page.evaluate(([x, y, kind]) => window.__reader.matches(x, y, kind), [x, y, kind]);
const cell = (page, x, y) => page.evaluate(([x, y]) => window.__reader.cell(x, y), [x, y]);
async function press(page, x, y, options) {
  const at = await page.evaluate(([x, y]) => window.__reader.centre(x, y), [x, y]);
  await page.mouse.click(at.x, at.y, options);
}
async function openMenu(page, x = 5, y = 3) {
  await press(page, x, y, {button: 'right'});
  await page.locator('#menu').waitFor({state: 'visible'});
}
// The hint dialog's pair, 0-based, read off the dialog; the dialog is closed again.
async function hint(page) {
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
const plays = (page) => page.evaluate(() => window.__plays.slice());
// The lengths, in frames at 44.1 kHz, of the buffers the game plays for each sound.
const soundLengths = (page) => page.evaluate(async () => {
  const decoder = new OfflineAudioContext(1, 1, 44100);
  const length = async (name) =>
    (await decoder.decodeAudioData(await (await fetch(name)).arrayBuffer())).length;
  return {ok: await length('ok.wav'), bad: await length('bad.wav')};
});

describe('the canvas', () => {
  for (const ratio of [1, 2]) {
    test(`at device pixel ratio ${ratio} shows the ${ratio}x pictures pixel for pixel`, async () => {
      const {page, context} = await game({ratio});
      assert.equal(await page.evaluate(() => document.getElementById('client').width), 712 * ratio);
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

  test('a press selects the cell under it, also when the page is smaller than the board', async () => {
    for (const [width, height, ratio] of [[800, 520, 1], [390, 700, 3], [500, 330, 1]]) {
      const {page, context} = await game({ratio, width, height});
      const size = await page.evaluate(() => document.getElementById('client').getBoundingClientRect().width);
      assert.ok(size <= width, `the client area fits into ${width} CSS pixels (${size})`);
      const before = await page.evaluate(() => {
        const c = document.getElementById('client');
        return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
      });
      await press(page, 17, 7);
      await tick(page);
      // Exactly the pixels of cell (17, 7)'s picture turned to their inverse.
      const changed = await page.evaluate((before) => {
        const c = document.getElementById('client');
        const now = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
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
      }, before);
      assert.ok(changed.inverse, 'the changed pixels are inverted');
      const s = changed.width / 712;
      assert.ok(Math.abs(changed.box.left - (32 + 17 * 36) * s) <= 1 &&
                Math.abs(changed.box.bottom - (408 * s - 1)) <= 1, JSON.stringify(changed));
      await context.close();
    }
  });

  test('on a touch screen a tap is a press and a long press opens the game\'s menu', async () => {
    const {page, context} = await game({hasTouch: true});
    const first = await cell(page, 3, 2);
    const at = await page.evaluate(() => window.__reader.centre(3, 2));
    await page.touchscreen.tap(at.x, at.y);
    await tick(page);
    assert.deepEqual(await cell(page, 3, 2), {kind: first.kind, selected: true});
    // A long press: the touch goes down, the browser reports it as a context menu, and it ends.
    await page.evaluate(({x, y}) => {
      const canvas = document.getElementById('client');
      const touch = {clientX: x, clientY: y, pointerId: 7, pointerType: 'touch', isPrimary: true,
                     bubbles: true, cancelable: true};
      canvas.dispatchEvent(new PointerEvent('pointerdown', touch));
      canvas.dispatchEvent(new MouseEvent('contextmenu', {clientX: x, clientY: y, bubbles: true,
                                                           cancelable: true}));
      canvas.dispatchEvent(new PointerEvent('pointerup', touch));
    }, at);
    await page.locator('#menu').waitFor({state: 'visible'});
    await tick(page);
    assert.deepEqual(await cell(page, 3, 2), {kind: first.kind, selected: true}, 'no second press');
    await context.close();
  });
});

describe('the game', () => {
  test('a removed pair and a refused pair each start their own sound', async () => {
    const {page, context} = await game();
    const lengths = await soundLengths(page);
    const dealt = await board(page);
    const pair = await hint(page);
    // A refused pair: the first tile and one of another kind.
    let other = null;
    for (let y = 0; y < 8 && !other; ++y) {
      for (let x = 0; x < 18 && !other; ++x) {
        if (dealt[y][x].kind !== dealt[pair.y1][pair.x1].kind) other = [x, y];
      }
    }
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
    const {page, context} = await game();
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

  test('the hint dialog names a removable pair as the frame strips number it', async () => {
    const {page, context} = await game();
    const dealt = await board(page);
    const lengths = await soundLengths(page);
    const pair = await hint(page);
    for (const n of pair.numbers) assert.match(n, /^([1-9]|1[0-8])$/);
    assert.equal(dealt[pair.y1][pair.x1].kind, dealt[pair.y2][pair.x2].kind);
    assert.ok(pair.y1 < pair.y2 || (pair.y1 === pair.y2 && pair.x1 < pair.x2), 'first in scan order');
    await press(page, pair.x1, pair.y1);
    await press(page, pair.x2, pair.y2);
    assert.deepEqual(await plays(page), [lengths.ok]);
    await context.close();
  });

  test('giving up asks, Enter plays again with a new deal, and 終了 ends the game', async () => {
    const {page, context} = await game();
    await openMenu(page);
    await page.getByRole('menuitem', {name: 'ギブアップ'}).click();
    for (let i = 0; i < 5; ++i) await tick(page);
    const dialog = page.locator('dialog[open]');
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
    await page.waitForFunction((title) => document.title === title, TITLE(0));
    await context.close();
  });

  test('a whole game runs with no error and no policy violation on the page', async () => {
    const {page, context, problems} = await game();
    // Pairs from the hint until the board is cleared or stuck.
    for (let removed = 0; removed < 72; ++removed) {
      const pair = await hint(page);
      await press(page, pair.x1, pair.y1);
      await press(page, pair.x2, pair.y2);
      for (let i = 0; i < 5; ++i) await tick(page);
      if (await page.locator('dialog[open]').count()) break;  // stuck: no moves left
    }
    if (await page.locator('dialog[open]').count()) {
      await page.keyboard.press('Enter');
    } else {
      await tick(page, 12);  // the pause after a cleared board, then a new deal
      assert.equal(await page.title(), TITLE(1));
    }
    assert.deepEqual(problems, []);
    assert.deepEqual(await page.evaluate(() => window.__violations), []);
    // The policy is in force: a script slipped into the page does not run, and is reported.
    const ran = await page.evaluate(() => {
      const script = document.createElement('script');
      script.textContent = 'window.__slipped = true;';
      document.body.appendChild(script);
      return window.__slipped === true;
    });
    assert.equal(ran, false);
    await page.waitForFunction(() => window.__violations.length > 0, null, {polling: 50});
    await context.close();
  });
});

describe('start-up', () => {
  for (const [file, what, body, status, message] of [
    ['ok.wav', 'missing', 'Not Found', 404, /効果音のファイルを開けません。\s+ok\.wav: .*404/],
    ['ok.wav', 'empty', '', 200, /効果音のファイルを開けません。\s+ok\.wav: the file is empty/],
    ['ok.wav', 'garbage', 'this is no sound at all', 200, /効果音のファイルを開けません。\s+ok\.wav: not a WAV/],
    ['bad.wav', 'RIFF but broken', 'RIFF\x04\x00\x00\x00WAVEjunk', 200, /bad\.wav: \S/],
    ['haipic.png', 'missing', 'Not Found', 404, /画像のファイルを開けません。\s+haipic\.png/],
  ]) {
    test(`a ${what} ${file} shows an error in the page and starts no game`, async () => {
      const {page, context, problems} = await openPage(env, {
        route: (context) => context.route(`**/${file}`, (route) => route.fulfill({status, body})),
      });
      await page.goto(env.url);
      const error = page.locator('#error');
      await error.waitFor({state: 'visible'});
      assert.match(await error.textContent(), message);
      assert.equal(await page.locator('#game').isVisible(), false);
      assert.equal(await page.title(), 'ポルネ');
      assert.deepEqual(problems.filter((p) => !/404/.test(p)), [], 'nothing else went wrong');
      await context.close();
    });
  }
});

describe('offline', () => {
  test('once visited, the site reloads and plays with the network cut', async () => {
    const {page, context, problems} = await openPage(env, {serviceWorkers: 'allow'});
    await page.goto(env.url);
    await waitForBoard(page);
    // The worker keeps the site and the pictures this visit loaded.
    await until(page, async () => {
      const cache = await caches.open((await caches.keys())[0] || 'none');
      const kept = (await cache.keys()).map((request) => new URL(request.url).pathname);
      return ['/porune.wasm', '/ok.wav', '/haipic.png', '/frame_v.png'].every((p) => kept.includes(p)) &&
             navigator.serviceWorker.controller !== null;
    }, null, 'the worker to keep the site');
    await context.setOffline(true);
    await page.reload();
    await waitForBoard(page);
    await installReader(page, 1);
    const first = await cell(page, 0, 0);
    await press(page, 0, 0);
    await page.waitForFunction(([kind]) => window.__reader.matches(0, 0, kind, true), [first.kind],
                               {polling: 50});
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('a new version of the site', () => {
  test('replaces the one the browser keeps', async () => {
    const folder = await mkdtemp(join(tmpdir(), 'porune-site-'));
    await cp(SITE, folder, {recursive: true});
    const server = await serve(folder);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const {page, context} = await openPage(env, {serviceWorkers: 'allow'});
    await page.goto(url);
    await waitForBoard(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const before = await page.evaluate(() => caches.keys());

    // The next version: another page, and so another worker.
    const index = join(folder, 'index.html');
    await writeFile(index, (await readFile(index, 'utf8')).replace('</body>', '<!-- v2 --></body>'));
    const worker = join(folder, 'sw.js');
    await writeFile(worker, (await readFile(worker, 'utf8')).replace(/porune-[0-9a-f]+/, 'porune-v2'));
    await page.reload();
    await until(page, async () => (await caches.keys()).join() === 'porune-v2', null,
                'the new version alone in the cache');
    await page.reload();
    await waitForBoard(page);
    assert.match(await page.evaluate(() => document.body.innerHTML), /<!-- v2 -->/);
    assert.equal(before.length, 1);
    assert.notEqual(before[0], 'porune-v2');
    await context.close();
    await new Promise((resolve) => server.close(resolve));
    await rm(folder, {recursive: true, force: true});
  });
});
