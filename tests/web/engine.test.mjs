// The web edition played in one browser engine other than Chromium (PORUNE_ENGINE: firefox or
// webkit, see engines.mjs), with real mouse clicks and keys: the first title, the board pixel for
// pixel, a press, the board on whole device pixels, both sounds, the menu, the hint dialog, giving
// up and playing again, ending the game, a sound file that cannot be had, and a reload with the
// network cut. The game runs on the page's own clock here, so every step waits for the state it
// checks.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {cp, mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {serve} from '../../web/serve.mjs';
import {ENGINES} from '../../tools/browser/engines.mjs';
import {TITLE, board, cell, group, pressSelects, refusing, soundLengths, untilKeptByWorker}
    from './play.mjs';
import {SITE, canvasHandedOver, installReader, until, untilAtItsDensity} from '../../tools/browser/chromium.mjs';
import {waitFor} from '../../tools/browser/wait.mjs';

const NAME = process.env.PORUNE_ENGINE;
if (!ENGINES[NAME]) {
  throw new Error(`PORUNE_ENGINE must be one of ${Object.keys(ENGINES).join(', ')}`);
}

let engine, site;
before(async () => {
  engine = await ENGINES[NAME]();
  site = await serve(SITE);
});
after(async () => {
  await engine.close();
  await new Promise((resolve) => site.close(resolve));
});
const address = (server) => `http://127.0.0.1:${server.address().port}/`;

// A page of its own for test `t`, closed when the test ends however it ends: WebKitWebDriver
// keeps one session at a time.
async function open(t, options) {
  const page = await engine.open(options);
  t.after(() => page.close());
  return page;
}
// A server of the site in `folder` for test `t`, closed when the test ends.
async function serveFor(t, folder) {
  const server = await serve(folder);
  t.after(() => {
    server.closeAllConnections();
    return new Promise((resolve) => server.close(resolve));
  });
  return server;
}

// A page for test `t` showing the first title and its first drawn board, with the reader of the
// pictures for `ratio` installed.
async function game(t, {ratio = 1, url = address(site)} = {}) {
  const page = await open(t, {ratio});
  await page.goto(url);
  await drawn(page);
  await installReader(page, ratio);
  return page;
}
async function drawn(page) {
  await until(page, 'the first title', (title) => document.title === title, TITLE(0));
  // A canvas not yet drawn on is black throughout; a drawn board is mostly colour.
  await until(page, 'the first board drawn', async () => {
    const {data} = await window.poruneReadClient();
    let black = 0;
    for (let at = 0; at < data.length; at += 4) {
      black += data[at] + data[at + 1] + data[at + 2] === 0;
    }
    return black < data.length / 8;
  });
  await untilAtItsDensity(page);
}

// The middle of the first element that `selector` finds (with `text`, if given), in CSS pixels;
// null while there is none on show.
const centreOf = (page, selector, text = null) => page.evaluate(([selector, text]) => {
  const found = [...document.querySelectorAll(selector)].find(
      (e) => (text === null || e.textContent === text) && e.getClientRects().length > 0);
  if (!found) return null;
  const box = found.getBoundingClientRect();
  return {x: box.left + box.width / 2, y: box.top + box.height / 2};
}, [selector, text]);
async function clickOn(page, selector, text) {
  const at = await waitFor(`${selector}${text === null ? '' : ` "${text}"`} on show`,
                          () => centreOf(page, selector, text));
  await page.mouse.click(at.x, at.y);
}
async function press(page, x, y, button = 'left') {
  const at = await page.evaluate(([x, y]) => window.__reader.centre(x, y), [x, y]);
  await page.mouse.click(at.x, at.y, {button});
  return at;
}
const menuShown = (page) => page.evaluate(() => !document.getElementById('menu').hidden);
const dialogOpen = (page) => page.evaluate(() => document.querySelector('dialog[open]') !== null);
const texts = (page, selector) => page.evaluate(
    (selector) => [...document.querySelectorAll(selector)].map((e) => e.textContent), selector);

// Opens the menu with the right button over cell (x, y) and picks `item`.
async function pick(page, item, x = 5, y = 3) {
  await press(page, x, y, 'right');
  await until(page, 'the menu', () => !document.getElementById('menu').hidden);
  await clickOn(page, '#menu [role=menuitem]', item);
}
// The hint dialog's pair, 0-based, read off the dialog, which is closed again with its button.
async function hint(page) {
  await pick(page, 'ヒント');
  await until(page, 'the hint dialog', () => document.querySelector('dialog[open]') !== null);
  const numbers = (await texts(page, 'dialog[open] .label')).filter((t) => /^\d+$/.test(t));
  await clickOn(page, 'dialog[open] button', 'OK');
  await until(page, 'the hint dialog closed',
              () => document.querySelector('dialog[open]') === null);
  const [x1, y1, x2, y2] = numbers.map((n) => Number(n) - 1);
  return {x1, y1, x2, y2, numbers};
}
// Records, from now on, each Web Audio play (the length of the buffer played, and the state of
// its context when it started) in window.__plays, and in __contexts each audio context made or
// asked to resume (the page may have made its own before, and one that an engine let run at
// once is never asked to resume).
async function recordPlays(page) {
  await page.evaluate(() => {
    window.__plays = [];
    window.__contexts = [];
    const Made = window.AudioContext;
    window.AudioContext = class extends Made {
      constructor(...args) {
        super(...args);
        window.__contexts.push(this);
      }
    };
    const resume = Made.prototype.resume;
    Made.prototype.resume = function(...args) {
      if (!window.__contexts.includes(this)) window.__contexts.push(this);
      return resume.apply(this, args);
    };
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function(...args) {
      window.__plays.push({length: this.buffer ? this.buffer.length : -1,
                           state: this.context.state});
      return start.apply(this, args);
    };
  });
}
const plays = (page) => page.evaluate(() => window.__plays.slice());

describe(`the web edition in ${NAME}`, () => {
  for (const ratio of [1, 2]) {
    test(`at device pixel ratio ${ratio}: the first title, the board pixel for pixel, a press ` +
         'selects', async (t) => {
      const page = await game(t, {ratio});
      assert.equal(await page.evaluate(() => window.devicePixelRatio), ratio);
      assert.equal(await page.evaluate(async () => (await window.poruneReadClient()).width),
                   712 * ratio);
      assert.ok(await page.evaluate(() => window.__reader.frames()), 'the four frame strips');
      const dealt = await board(page);
      for (const row of dealt) {
        for (const c of row) {
          assert.ok(c.kind >= 0 && c.kind < 42 && !c.selected, JSON.stringify(c));
        }
      }
      await press(page, 17, 7);
      await until(page, 'cell 17,7 selected',
                  async () => (await window.__reader.cell(17, 7)).selected);
      assert.deepEqual(await cell(page, 17, 7), {kind: dealt[7][17].kind, selected: true});
      assert.deepEqual(await page.problems(), []);
      });
  }

  // Rooms whose centre falls between device pixels; WebKitGTK runs at GTK's whole scales only.
  for (const ratio of NAME === 'webkit' ? [2] : [1.5, 1.75, 2.5]) {
    test(`at device pixel ratio ${ratio} in a room of odd size, the board on whole device pixels`,
         async (t) => {
      const page = await open(t, {ratio, width: 1001, height: 641});
      await page.goto(address(site));
      await drawn(page);
      const whole = () => page.evaluate(async () => {
        const box = document.getElementById('client').getBoundingClientRect();
        const ratio = window.devicePixelRatio, unit = ratio / 60 + 1e-3;  // a layout unit
        const edges = [box.left, box.top, box.right, box.bottom].map((at) => at * ratio);
        const {width, height} = await window.poruneReadClient();
        const size = [Math.round(edges[2] - edges[0]), Math.round(edges[3] - edges[1])];
        return edges.every((at) => Math.abs(at - Math.round(at)) <= unit) &&
               size[0] === width && size[1] === height;
      });
      await waitFor('the canvas on whole device pixels, at its own size', whole);
      assert.deepEqual(await page.problems(), []);
    });
  }

  for (const [width, height, what] of [[600, 400, 'smaller than the board'],
                                       [1280, 800, 'the board grows into']]) {
    test(`in a room ${what}, a worker draws the canvas, a press selects, and the menu and the ` +
         'hint dialog are in proportion to the board', async (t) => {
      // A phone's room, where the board shrinks, or a large window's, where it grows: either way
      // it is drawn off the page's main thread.
      const page = await open(t, {width, height});
      await page.goto(address(site));
      await drawn(page);
      assert.ok(await canvasHandedOver(page), 'the canvas is drawn by a worker');
      // Cell (4, 4)'s band, inside its edges, against the dealt board: 'dealt', 'inverted' or
      // 'other'.
      await page.evaluate(async () => {
        const dealt = await window.poruneReadClient();
        window.__look = async (x, y) => {
          const now = await window.poruneReadClient(), s = now.width / 712;
          const left = Math.ceil((32 + x * 36) * s) + 1, right = Math.floor((68 + x * 36) * s) - 1;
          const top = Math.ceil((32 + y * 46) * s) + 1, bottom = Math.floor((78 + y * 46) * s) - 1;
          let same = true, inverse = true;
          for (let py = top; py < bottom; ++py) {
            for (let px = left; px < right; ++px) {
              const i = (py * now.width + px) * 4;
              for (let k = 0; k < 3; ++k) {
                same &&= now.data[i + k] === dealt.data[i + k];
                inverse &&= now.data[i + k] === 255 - dealt.data[i + k];
              }
            }
          }
          return same ? 'dealt' : inverse ? 'inverted' : 'other';
        };
        // How light cell (x, y)'s band is as dealt, 0 to 255: every tile's face is lighter than
        // mid-grey (the darkest about 137), so its selected look (the colours inverted) darker.
        window.__lightness = (x, y) => {
          const s = dealt.width / 712;
          let sum = 0, count = 0;
          for (let py = Math.ceil((32 + y * 46) * s) + 1; py < Math.floor((78 + y * 46) * s) - 1; ++py) {
            for (let px = Math.ceil((32 + x * 36) * s) + 1; px < Math.floor((68 + x * 36) * s) - 1; ++px) {
              const i = (py * dealt.width + px) * 4;
              sum += (dealt.data[i] + dealt.data[i + 1] + dealt.data[i + 2]) / 3;
              ++count;
            }
          }
          return sum / count;
        };
      });
      assert.ok(await page.evaluate(() => window.__lightness(4, 4)) > 128,
                'the dealt tile shows its face, not its selected look');
      const {at, grown} = await page.evaluate(() => {
        const box = document.getElementById('client').getBoundingClientRect(), s = box.width / 712;
        return {at: {x: box.left + (32 + 4 * 36 + 18) * s, y: box.top + (32 + 4 * 46 + 23) * s},
                grown: Math.max(1, s)};
      });
      assert.ok(what === 'smaller than the board' ? grown === 1 : grown > 1.5, `grown ${grown}`);
      await page.mouse.click(at.x, at.y);
      await until(page, 'cell 4,4 redrawn', async () => (await window.__look(4, 4)) !== 'dealt');
      assert.equal(await page.evaluate(() => window.__look(4, 4)), 'inverted');

      // The menu at the pointer, its text grown with the board; so is the hint dialog.
      await page.mouse.click(at.x, at.y, {button: 'right'});
      await until(page, 'the menu', () => !document.getElementById('menu').hidden);
      const sizes = () => page.evaluate(() => {
        const menu = document.getElementById('menu'), dialog = document.querySelector('dialog[open]');
        return {menu: menu.getBoundingClientRect().toJSON(),
                font: parseFloat(getComputedStyle(menu.querySelector('button')).fontSize),
                dialog: dialog && dialog.querySelector('.client').getBoundingClientRect().width};
      });
      const menu = await sizes();
      assert.ok(Math.abs(menu.menu.x - at.x) <= 1 && Math.abs(menu.menu.y - at.y) <= 1,
                `at the pointer: ${JSON.stringify([menu, at])}`);
      assert.ok(Math.abs(menu.font - 12 * grown) <= 0.5, `the menu's text ${menu.font} px`);
      await clickOn(page, '#menu [role=menuitem]', 'ヒント');
      await until(page, 'the hint dialog', () => document.querySelector('dialog[open]') !== null);
      const {dialog} = await sizes();
      assert.ok(Math.abs(dialog - 209 * grown) <= 1, `the hint dialog ${dialog} px wide`);
      await clickOn(page, 'dialog[open] button', 'OK');
      await until(page, 'the hint dialog closed',
                  () => document.querySelector('dialog[open]') === null);
      assert.deepEqual(await page.problems(), []);
    });
  }

  test('the right button\'s menu at the pointer, and the hint dialog naming a removable pair',
       async (t) => {
    const page = await game(t);
    const at = await press(page, 4, 4, 'right');
    await until(page, 'the menu', () => !document.getElementById('menu').hidden);
    assert.deepEqual(await texts(page, '#menu [role=menuitem]'), ['ギブアップ', 'ヒント']);
    const menu = await page.evaluate(
        () => document.getElementById('menu').getBoundingClientRect().toJSON());
    assert.ok(Math.abs(menu.x - at.x) <= 1 && Math.abs(menu.y - at.y) <= 1,
              `at the pointer: ${JSON.stringify([menu, at])}`);
    await page.keyboard.press('Escape');
    await until(page, 'the menu closed', () => document.getElementById('menu').hidden);

    const dealt = await board(page);
    const pair = await hint(page);
    for (const n of pair.numbers) assert.match(n, /^([1-9]|1[0-8])$/);
    assert.equal(pair.numbers.length, 4);
    assert.equal(group(dealt[pair.y1][pair.x1].kind), group(dealt[pair.y2][pair.x2].kind));
    assert.equal(await menuShown(page), false);
    assert.deepEqual(await page.problems(), []);
  });

  test('a refused pair and a removed pair each start their own sound while the audio runs',
       async (t) => {
    const page = await game(t);
    // Before the first press, which resumes the page's audio context (or makes it, if the page
    // has not yet).
    await recordPlays(page);
    const lengths = await soundLengths(page);
    const dealt = await board(page);
    const pair = await hint(page);
    const kind = dealt[pair.y1][pair.x1].kind;
    const other = refusing(dealt, pair.x1, pair.y1);
    await press(page, pair.x1, pair.y1);
    await until(page, 'the first of the pair selected',
                async ([x, y]) => (await window.__reader.cell(x, y)).selected, [pair.x1, pair.y1]);
    // The press woke the page's audio context; a sound is heard once it runs.
    await until(page, 'the audio running',
                () => window.__contexts.every((audio) => audio.state === 'running'));
    await press(page, ...other);
    await until(page, 'the first sound', () => window.__plays.length === 1);
    assert.deepEqual(await plays(page), [{length: lengths.bad, state: 'running'}]);
    assert.deepEqual(await cell(page, pair.x1, pair.y1), {kind, selected: true},
                     'the first stays selected');
    await press(page, pair.x2, pair.y2);
    await until(page, 'the second sound', () => window.__plays.length === 2);
    assert.deepEqual(await plays(page), [{length: lengths.bad, state: 'running'},
                                         {length: lengths.ok, state: 'running'}]);
    // The pair crumbles away; the rest of the board stays.
    await until(page, 'the pair gone',
                async ([x, y]) => (await window.__reader.cell(x, y)).kind === -1, [pair.x2, pair.y2]);
    assert.deepEqual(await cell(page, pair.x1, pair.y1), {kind: -1, selected: false});
    assert.deepEqual(await cell(page, ...other),
                     {kind: dealt[other[1]][other[0]].kind, selected: false});
    assert.deepEqual(await page.problems(), []);
  });

  test('giving up asks, Enter deals again, and 終了 ends the game', async (t) => {
    const page = await game(t);
    const noMoves = async () => {
      await pick(page, 'ギブアップ');
      await until(page, 'the no-moves dialog',
                  () => document.querySelector('dialog[open]') !== null);
      assert.equal((await texts(page, 'dialog[open] .title'))[0], 'ポルネ');
      assert.equal((await texts(page, 'dialog[open] .label'))[0], '手詰まりです');
    };
    await noMoves();
    await page.keyboard.press('Enter');
    await until(page, 'the no-moves dialog closed',
                () => document.querySelector('dialog[open]') === null);
    // A full new deal: every cell holds a tile again, each shown exactly.
    await until(page, 'a full new deal',
                async () => (await window.__reader.board())
                    .every((row) => row.every((c) => c.kind !== -1)));
    const again = await board(page);
    assert.ok(again.every((row) => row.every((c) => c.kind >= 0 && c.kind < 42)),
              JSON.stringify(again));
    assert.equal(await page.evaluate(() => document.title), TITLE(0));

    await noMoves();
    await clickOn(page, 'dialog[open] button', '終了');
    await until(page, 'the ended page', () => !document.getElementById('ended').hidden);
    assert.equal(await page.evaluate(() => document.getElementById('game').hidden), true,
                 'the board is gone');
    assert.equal(await dialogOpen(page), false);
    await clickOn(page, '#again');
    await until(page, 'the new game\'s title', (title) => document.title === title, TITLE(0));
    assert.deepEqual(await page.problems(), []);
  });

  test('a missing sound file shows the error in the page and starts no game', async (t) => {
    const folder = await mkdtemp(join(tmpdir(), 'porune-site-'));
    t.after(() => rm(folder, {recursive: true, force: true}));
    await cp(SITE, folder, {recursive: true});
    await rm(join(folder, 'ok.wav'));
    const server = await serveFor(t, folder);
    const page = await open(t);
    await page.goto(address(server));
    await until(page, 'the error in the page', () => !document.getElementById('error').hidden);
    assert.match(await page.evaluate(() => document.getElementById('error').textContent),
                 /効果音のファイルを開けません。\s+ok\.wav: .*404/);
    assert.equal(await page.evaluate(() => document.getElementById('game').hidden), true);
    assert.equal(await page.evaluate(() => document.title), 'ポルネ');
    // The browser may report the failed fetch itself; nothing else went wrong.
    assert.deepEqual((await page.problems()).filter((p) => !/404|ok\.wav/.test(p)), []);
  });

  test('once visited, the site reloads and plays with its server gone', async (t) => {
    const server = await serveFor(t, SITE);
    const page = await open(t);
    await page.goto(address(server));
    await drawn(page);
    await untilKeptByWorker(page);
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await page.reload();
    await drawn(page);
    await pressSelects(page);
    assert.deepEqual(await page.problems(), []);
  });
});
