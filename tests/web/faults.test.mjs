// The web edition with one thing broken at a time, as a player meets it: one row a fault, how the
// test makes it (the site served with a file missing or answered badly, an API taken away or made
// to throw before the page loads, a room squeezed, a pen or a finger through the browser's real
// input) and what the player must get: a message in the page that says what failed and what to
// do, or a game that plays. Never an empty page. The rows made by the site alone run in every
// engine (PORUNE_ENGINE: chromium, the default, firefox or webkit); the others need Chromium's
// driver to make their fault.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {cp, mkdir, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {serve} from '../../web/serve.mjs';
import {engineSuite} from './engine_suite.mjs';
import {TITLE} from './play.mjs';
import {SITE, installReader, until, untilAtItsDensity} from '../../tools/browser/chromium.mjs';
import {waitFor} from '../../tools/browser/wait.mjs';

const suite = engineSuite();
const ENGINE = suite.name;
const pageFor = suite.pageFor;

const PROGRAM = /ゲームのプログラムを読み込めません。\s+ページを再読み込みしてください/;
const NO_DRAWING = /ゲームの画面を描けません。\s+ページを再読み込みするか、別のブラウザーで/;
const NO_WASM = /WebAssembly が使えないため、ゲームを動かせません。/;
const PHONE = {ratio: 2.625, width: 412, height: 823, hasTouch: true};

// The site, changed by `change(folder)`, served for test `t` in a folder of its own (under
// `path`, as a site published in a folder of a larger one); its address.
async function siteFor(t, change, path = '/') {
  const root = await mkdtemp(join(tmpdir(), 'porune-faults-'));
  const folder = join(root, path);
  await mkdir(folder, {recursive: true});
  await cp(SITE, folder, {recursive: true});
  if (change) await change(folder);
  const server = await serve(root);
  t.after(async () => {
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await rm(root, {recursive: true, force: true});
  });
  return `http://127.0.0.1:${server.address().port}${path}`;
}

const errorShown = (page) => page.evaluate(() => {
  const box = document.getElementById('error');
  return box.hidden ? null : box.textContent;
});
// The message in place of the game: the board gone, the page's title the game's name alone.
async function says(page, message) {
  const text = await waitFor('a message in the page', () => errorShown(page));
  assert.match(text, message);
  assert.equal(await page.evaluate(() => document.getElementById('game').hidden), true);
}
// A game that plays: its title, its board drawn, and a press on cell (3, 2) drawn inverted, then
// let go again. The cell's band is read off the canvas, at whatever size the room gives it.
async function plays(page) {
  await until(page, 'the game\'s title', (title) => document.title === title, TITLE(0));
  assert.equal(await errorShown(page), null);
  await until(page, 'the board drawn', async () => {
    const {data} = await window.poruneReadClient();
    let black = 0;
    for (let at = 0; at < data.length; at += 4) black += data[at] + data[at + 1] + data[at + 2] === 0;
    return black < data.length / 8;
  });
  // A new size (the room given, a line below the board) is drawn at its density once its art is in.
  await untilAtItsDensity(page);
  const centre = await watchCell(page);
  await page.mouse.click(centre.x, centre.y);
  await until(page, 'the pressed tile drawn selected',
              async () => (await window.__pressed()) === 'inverted');
  await page.mouse.click(centre.x, centre.y);
  await until(page, 'the tile drawn let go', async () => (await window.__pressed()) === 'before');
}
// Installs window.__pressed(), which tells how cell (3, 2)'s band shows now against the canvas as
// it is at this call; returns the cell's middle on the page, in CSS pixels.
function watchCell(page) {
  return page.evaluate(async () => {
    const before = await window.poruneReadClient();
    const box = document.getElementById('client').getBoundingClientRect();
    const s = before.width / 712, css = box.width / 712;
    // Cell (3, 2)'s band inside its edges: 'before', 'inverted' or 'other'.
    window.__pressed = async () => {
      const now = await window.poruneReadClient();
      let same = true, inverse = true;
      for (let y = Math.ceil(124 * s) + 1; y < Math.floor(170 * s) - 1; ++y) {
        for (let x = Math.ceil(140 * s) + 1; x < Math.floor(176 * s) - 1; ++x) {
          const i = (y * now.width + x) * 4;
          for (let k = 0; k < 3; ++k) {
            same &&= now.data[i + k] === before.data[i + k];
            inverse &&= now.data[i + k] === 255 - before.data[i + k];
          }
        }
      }
      return same ? 'before' : inverse ? 'inverted' : 'other';
    };
    return {x: box.left + 158 * css, y: box.top + 147 * css};
  });
}

// A row whose page, opened with `options` on the site changed by `change` (or on the site as
// built), must say `message` in place of the game.
function saying(fault, engines, message, {change, options} = {}) {
  return {fault, engines, async run(t) {
    const page = await pageFor(t, options);
    await page.goto(change ? await siteFor(t, change) : suite.env.url);
    await says(page, message);
  }};
}
const without = (file) => (folder) => rm(join(folder, file));

// Each row: the fault, the engines that can make it, and the test's steps.
const ROWS = [
  saying('porune.wasm missing', 'all', PROGRAM, {change: without('porune.wasm')}),
  saying('porune.wasm answered with an HTML page', 'all', PROGRAM, {change: (folder) =>
    writeFile(join(folder, 'porune.wasm'), '<!doctype html><title>Not here</title>')}),
  saying('porune.js missing', 'all', PROGRAM, {change: without('porune.js')}),
  saying('painter.js missing', 'all', NO_DRAWING, {change: without('painter.js')}),
  saying('painter.js missing, on a phone', 'chromium', NO_DRAWING,
         {change: without('painter.js'), options: PHONE}),
  saying('no WebAssembly', 'chromium', NO_WASM,
         {options: {init: () => { delete window.WebAssembly; }}}),
  {fault: 'workers refused, on a phone', engines: 'chromium', async run(t) {
    const page = await pageFor(t, {...PHONE, init: () => {
      window.Worker = function() { throw new DOMException('refused', 'SecurityError'); };
    }});
    await page.goto(suite.env.url);
    await plays(page);
  }},
  {fault: 'no Web Audio', engines: 'chromium', async run(t) {
    const page = await pageFor(t, {init: () => {
      for (const name of ['AudioContext', 'OfflineAudioContext', 'webkitAudioContext']) delete window[name];
    }});
    await page.goto(suite.env.url);
    // The line takes its room below the board, which shrinks to leave it; then the game plays.
    await until(page, 'a line saying the game plays without sound, below the board, on screen', () => {
      const line = document.getElementById('silent').getBoundingClientRect();
      const board = document.getElementById('client').getBoundingClientRect();
      return line.height > 0 && line.top >= board.bottom && line.bottom <= innerHeight;
    });
    await plays(page);
    assert.deepEqual(await page.problems(), []);
  }},
  {fault: 'a sound that throws as it starts', engines: 'chromium', async run(t) {
    const page = await pageFor(t, {init: () => {
      AudioBufferSourceNode.prototype.start = () => { throw new Error('the audio device is gone'); };
    }});
    await page.goto(suite.env.url);
    await plays(page);
    await installReader(page, 1);
    // Giving up plays the removal sound, then the board crumbles and the game asks.
    const at = await page.evaluate(() => window.__reader.centre(5, 3));
    await page.mouse.click(at.x, at.y, {button: 'right'});
    await page.getByRole('menuitem', {name: 'ギブアップ'}).click();
    await page.locator('dialog[open]').getByText('手詰まりです').waitFor();
  }},
  {fault: 'the page squeezed to a few pixels, then given room', engines: 'chromium', async run(t) {
    const page = await pageFor(t, {width: 3, height: 3});
    await page.goto(suite.env.url);
    await until(page, 'the game\'s title', (title) => document.title === title, TITLE(0));
    await page.setViewportSize({width: 712, height: 440});
    await until(page, 'the board at its size',
                () => document.getElementById('client').getBoundingClientRect().width === 712);
    // What the screen shows, read without asking the page for anything: the board drawn, and
    // the press drawn.
    await waitFor('the board on the screen',  // far more than a page of one colour compresses to
                  async () => (await page.screenshot()).length > 20000);
    await plays(page);
    const shown = await page.screenshot();
    const box = await page.locator('#client').boundingBox();
    await page.mouse.click(box.x + 158, box.y + 147);
    await waitFor('the selection on the screen', async () => !(await page.screenshot()).equals(shown));
  }},
  {fault: 'a pen held still', engines: 'chromium', async run(t) {
    const page = await pageFor(t);
    await page.goto(suite.env.url);
    await plays(page);
    await installReader(page, 1);
    const at = await page.evaluate(() => window.__reader.centre(6, 4));
    const input = await page.ownContext.newCDPSession(page);
    const pen = {x: at.x, y: at.y, button: 'left', clickCount: 1, pointerType: 'pen'};
    await input.send('Input.dispatchMouseEvent', {type: 'mousePressed', ...pen});
    await page.locator('#menu').waitFor({state: 'visible'});
    await input.send('Input.dispatchMouseEvent', {type: 'mouseReleased', ...pen});
    assert.equal(await page.evaluate(() => window.__reader.cell(6, 4).then((c) => c.selected)),
                 false, 'a held pen selects nothing');
    await page.getByRole('menuitem', {name: 'ヒント'}).click();
    await page.locator('dialog[open]').getByRole('button', {name: 'OK'}).click();
    // A pen's tap selects, as a finger's does.
    const tap = await page.evaluate(() => window.__reader.centre(8, 4));
    for (const type of ['mousePressed', 'mouseReleased']) {
      await input.send('Input.dispatchMouseEvent', {type, ...pen, x: tap.x, y: tap.y});
    }
    await until(page, 'the tapped tile drawn selected',
                () => window.__reader.cell(8, 4).then((c) => c.selected));
  }},
  {fault: 'a pen\'s side button', engines: 'chromium', async run(t) {
    const page = await pageFor(t);
    await page.goto(suite.env.url);
    await plays(page);
    await installReader(page, 1);
    const input = await page.ownContext.newCDPSession(page);
    // As the right button: its release opens the menu, and it selects nothing.
    const at = await page.evaluate(() => window.__reader.centre(6, 4));
    for (const type of ['mousePressed', 'mouseReleased']) {
      await input.send('Input.dispatchMouseEvent', {type, x: at.x, y: at.y, button: 'right',
                                                   clickCount: 1, pointerType: 'pen'});
    }
    await page.locator('#menu').waitFor({state: 'visible'});
    await page.keyboard.press('Escape');
    // A tile selected by the side button would take the next press as its pair's.
    const next = await page.evaluate(() => window.__reader.centre(8, 4));
    await page.mouse.click(next.x, next.y);
    await until(page, 'the next pressed tile drawn selected, alone',
                async () => (await window.__reader.cell(8, 4)).selected &&
                            !(await window.__reader.cell(6, 4)).selected);
  }},
  {fault: 'a press right after the board grows, before its art is made', engines: 'chromium',
   async run(t) {
     // The art maker's program is held back until the press is in.
     let release;
     const held = new Promise((resolve) => { release = resolve; });
     const page = await pageFor(t, {route: (context) => context.route('**/porune_art.wasm',
                                                                      async (route) => {
       await held;
       await route.continue();
     })});
     t.after(release);
     await page.goto(suite.env.url);
     await until(page, 'the game\'s title', (title) => document.title === title, TITLE(0));
     await untilAtItsDensity(page);
     await page.setViewportSize({width: 1600, height: 1000});
     // Shown at its new size, drawn as it was until its art is made.
     await until(page, 'the board shown grown', () =>
         document.getElementById('client').getBoundingClientRect().width > 1.5 * 712);
     const centre = await watchCell(page);
     assert.ok(await page.evaluate(async () => (await window.poruneReadClient()).width <
                                               document.getElementById('client').getBoundingClientRect().width),
               'the press comes before the art');
     await page.mouse.click(centre.x, centre.y);
     release();
     await untilAtItsDensity(page);
     // The press selected the cell under it: pressed again, that cell is drawn inverted against
     // the board as the first press left it.
     await watchCell(page);
     await page.mouse.click(centre.x, centre.y);
     await until(page, 'the tile pressed before the art let go, drawn inverted back',
                 async () => (await window.__pressed()) === 'inverted');
   }},
  {fault: 'the same game published in two folders of a site', engines: 'chromium', async run(t) {
    const root = await mkdtemp(join(tmpdir(), 'porune-faults-'));
    for (const folder of ['one', 'two']) await cp(SITE, join(root, folder), {recursive: true});
    const server = await serve(root);
    t.after(async () => {
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
      await rm(root, {recursive: true, force: true});
    });
    const page = await pageFor(t, {serviceWorkers: 'allow'});
    // Each copy's worker keeps its own copy, and the second's start deletes nothing of the first.
    for (const folder of ['/one/', '/two/']) {
      await page.goto(`http://127.0.0.1:${server.address().port}${folder}`);
      await until(page, `the site in ${folder} kept by its worker, which controls the page`,
                  async (folder) => navigator.serviceWorker.controller !== null &&
                                    (await caches.keys()).some((name) => name.startsWith(`porune ${folder} `)),
                  folder);
    }
    const names = await page.evaluate(() => caches.keys());
    assert.ok(names.some((name) => name.startsWith('porune /one/ ')), names.join(', '));
    await plays(page);
  }},
  {fault: 'a touch the browser cancels', engines: 'chromium', async run(t) {
    const page = await pageFor(t, {hasTouch: true});
    await page.goto(suite.env.url);
    await plays(page);
    await installReader(page, 1);
    const at = await page.evaluate(() => window.__reader.centre(6, 4));
    const input = await page.ownContext.newCDPSession(page);
    await input.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [at]});
    await input.send('Input.dispatchTouchEvent', {type: 'touchCancel', touchPoints: []});
    // Later taps work, and nothing opens or selects for the cancelled one.
    await page.touchscreen.tap(at.x, at.y);
    await until(page, 'the tapped tile drawn selected',
                () => window.__reader.cell(6, 4).then((c) => c.selected));
    assert.equal(await page.evaluate(() => document.getElementById('menu').hidden), true);
  }},
  {fault: 'the site in a folder of a larger site with an app of its own', engines: 'chromium',
   async run(t) {
     const url = await siteFor(t, null, '/games/porune/');
     const page = await pageFor(t, {serviceWorkers: 'allow'});
     // Another app of the origin keeps its own data.
     await page.goto(new URL('/', url).href).catch(() => {});
     await page.evaluate(async () => (await caches.open('another-app')).put('/x', new Response('x')));
     await page.goto(url);
     await until(page, 'the site kept by its worker, which controls the page', async () => {
       const names = await caches.keys();
       return navigator.serviceWorker.controller !== null &&
              names.some((name) => name.startsWith('porune /games/porune/ '));
     });
     assert.ok((await page.evaluate(() => caches.keys())).includes('another-app'));
     await plays(page);
   }},
  {fault: 'the cache refusing every write after the install', engines: 'chromium', async run(t) {
    const page = await pageFor(t, {serviceWorkers: 'allow'});
    await page.goto(await siteFor(t, async (folder) => {
      const worker = join(folder, 'sw.js');
      await writeFile(worker, `Cache.prototype.put = Cache.prototype.add = () => Promise.reject(
          new DOMException('the storage is full', 'QuotaExceededError'));\n` +
          await readFile(worker, 'utf8'));
    }));
    await until(page, 'the page controlled by its worker',
                () => navigator.serviceWorker.controller !== null);
    await page.reload();
    await plays(page);
  }},
  {fault: 'an install that cannot keep the site', engines: 'chromium', async run(t) {
    const page = await pageFor(t, {serviceWorkers: 'allow'});
    await page.goto(await siteFor(t, async (folder) => {
      const worker = join(folder, 'sw.js');
      await writeFile(worker, `Cache.prototype.addAll = () => Promise.reject(
          new DOMException('the storage is full', 'QuotaExceededError'));\n` +
          await readFile(worker, 'utf8'));
    }));
    await plays(page);
    await page.reload();
    await plays(page);
  }},
];

describe(`faults in ${ENGINE}`, () => {
  for (const row of ROWS) {
    if (row.engines !== 'all' && row.engines !== ENGINE) continue;
    test(row.fault, (t) => row.run(t));
  }
});
