// The web edition on a phone: Chromium as a phone (ratio 3), and as a tablet, with touch input through the
// browser's own input (Input.dispatchTouchEvent), once as Android, where the browser may report a
// long press as a context menu, and once as iOS, where the page never hears of one. The page's
// clock is the test's, so a long press's time passes when the test says so.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {TITLE, game, hint, plays, soundLengths} from './play.mjs';
import {start, tick, until} from '../../tools/browser/chromium.mjs';
import {waitFor, within} from '../../tools/browser/wait.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

const LONG_PRESS_MS = 500;
const SIDEWAYS = {ratio: 3, width: 844, height: 390, hasTouch: true};
// A tablet held sideways: the board grows into it.
const TABLET = {ratio: 2, width: 1024, height: 768, hasTouch: true};

// Records every audio context the page makes and every showing of the game's menu; as iOS, keeps
// the browser's contextmenu from reaching the page (the input itself is the browser's).
const watch = (ios) => async (context) => {
  await context.addInitScript((ios) => {
    // Each context, and whether the page had a user activation when it made or resumed it (every
    // engine's gesture rule asks for one; Safari's refuses the sound without it).
    window.__audio = [];
    window.__audioAsked = [];
    const active = () => navigator.userActivation.isActive;
    const Made = window.AudioContext;
    window.AudioContext = class extends Made {
      constructor(...args) {
        super(...args);
        window.__audio.push(this);
        window.__audioAsked.push(['made', active()]);
      }
      resume() {
        window.__audioAsked.push(['resume', active()]);
        return super.resume();
      }
    };
    window.__menuShown = 0;
    document.addEventListener('DOMContentLoaded', () => {
      new MutationObserver((changes) => {
        for (const change of changes) {
          if (change.oldValue !== null && !change.target.hidden) ++window.__menuShown;
        }
      }).observe(document.getElementById('menu'),
                 {attributes: true, attributeFilter: ['hidden'], attributeOldValue: true});
    });
    if (ios) {
      window.addEventListener('contextmenu', (event) => {
        if (!event.isTrusted) return;
        event.stopImmediatePropagation();
        event.preventDefault();
      }, true);
    }
  }, ios);
};

// A phone's page with the first board drawn, its fingers, and what the canvas showed then.
async function phone(ios, options = SIDEWAYS) {
  const opened = await game(env, {...options, route: watch(ios)});
  const {page, context} = opened;
  const cdp = await context.newCDPSession(page);
  const send = (type, points) => within(`a ${type} taken by the page`,
    cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p, id) => ({x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1})),
    }));
  const fingers = {
    down: (...points) => send('touchStart', points),
    move: (...points) => send('touchMove', points),
    up: () => send('touchEnd', []),
    async tap(point) {
      await fingers.down(point);
      await fingers.up();
    },
    // Held still until the page's timer has had its time and the menu shows.
    async hold(point) {
      await fingers.down(point);
      await page.clock.runFor(LONG_PRESS_MS);
      await page.locator('#menu').waitFor({state: 'visible'});
    },
  };
  await page.evaluate(async () => {
    const c = window.__dealt = await window.poruneReadClient();
    // What cell (x, y)'s band shows against the dealt board: 'dealt', 'inverted' or 'other'.
    window.__look = async (x, y) => {
      const s = c.width / 712, now = await window.poruneReadClient();
      const left = Math.ceil((32 + x * 36) * s) + 1, right = Math.floor((32 + x * 36 + 36) * s) - 1;
      const top = Math.ceil((32 + y * 46) * s) + 1, bottom = Math.floor((32 + y * 46 + 46) * s) - 1;
      let same = true, inverse = true;
      for (let py = top; py < bottom; ++py) {
        for (let px = left; px < right; ++px) {
          const i = (py * c.width + px) * 4;
          for (let k = 0; k < 3; ++k) {
            same &&= now.data[i + k] === window.__dealt.data[i + k];
            inverse &&= now.data[i + k] === 255 - window.__dealt.data[i + k];
          }
        }
      }
      return same ? 'dealt' : inverse ? 'inverted' : 'other';
    };
  });
  const centre = (x, y) => page.evaluate(([x, y]) => window.__reader.centre(x, y), [x, y]);
  const look = (x, y) => page.evaluate(([x, y]) => window.__look(x, y), [x, y]);
  const middle = async (locator) => {
    const box = await locator.boundingBox();
    return {x: box.x + box.width / 2, y: box.y + box.height / 2};
  };
  return {...opened, fingers, centre, look, middle};
}

// The first removable pair of the deal that every page gets (its clock is held at one time),
// asked of the hint on a page of its own, so that the phone's page sees no gesture before it.
let dealtPair = null;
async function firstPair() {
  if (!dealtPair) {
    const {page, context} = await game(env);
    dealtPair = await hint(page);
    await context.close();
  }
  return dealtPair;
}

for (const ios of [false, true]) {
  describe(ios ? 'as iOS (no contextmenu from the browser)' : 'as Android (the browser\'s contextmenu allowed)', () => {
    for (const [device, options] of [['a phone', SIDEWAYS], ['a tablet', TABLET]]) {
      test(`on ${device}, a tap presses; a long press opens the menu with rows for a finger, and ` +
           'its release chooses nothing', async () => {
        const {page, context, problems, fingers, centre, look, middle} = await phone(ios, options);
        await fingers.tap(await centre(3, 2));
        await tick(page);
        assert.equal(await look(3, 2), 'inverted', 'the tap selected the tile');

        const at = await centre(6, 4);
        await fingers.hold(at);
        const menu = await page.locator('#menu').boundingBox();
        assert.ok(Math.abs(menu.x - at.x) <= 1 && Math.abs(menu.y - at.y) <= 1, 'at the finger');
        for (const item of await page.getByRole('menuitem').all()) {
          assert.ok((await item.boundingBox()).height >= 44, 'a row a finger can hit');
        }
        // The finger slides onto the first item, still within reach of where it went down, and
        // lifts there: neither the board nor the menu takes it.
        const first = await middle(page.getByRole('menuitem').first());
        const onto = {x: Math.min(first.x, at.x + 6), y: Math.min(first.y, at.y + 6)};
        await fingers.move(onto);
        await fingers.up();
        await tick(page, 6);
        assert.equal(await look(6, 4), 'dealt', 'no press under the long press');
        assert.equal(await look(3, 2), 'inverted', 'the selection stands');
        assert.equal(await page.locator('#menu').isVisible(), true, 'the menu stays open');
        assert.equal(await page.locator('dialog[open]').count(), 0, 'no item chosen');
        assert.deepEqual(await plays(page), []);
        assert.equal(await page.evaluate(() => window.__menuShown), 1, 'opened once');

        // The hint, by touch.
        await fingers.tap(await middle(page.getByRole('menuitem', {name: 'ヒント'})));
        const dialog = page.locator('dialog[open]');
        await dialog.waitFor();
        assert.equal((await dialog.locator('.label').allTextContents()).filter((t) => /^\d+$/.test(t)).length, 4);
        await fingers.tap(await middle(dialog.getByRole('button', {name: 'OK'})));
        await dialog.waitFor({state: 'detached'});

        // Giving up, by touch, and playing again.
        await fingers.hold(await centre(10, 5));
        await fingers.up();
        await fingers.tap(await middle(page.getByRole('menuitem', {name: 'ギブアップ'})));
        await tick(page, 5);
        await dialog.waitFor();
        await fingers.tap(await middle(dialog.getByRole('button', {name: 'もう１回'})));
        await dialog.waitFor({state: 'detached'});
        assert.equal(await page.title(), TITLE(0));
        assert.deepEqual(problems, []);
        await context.close();
      });
    }

    test('a long press whose menu opens under the finger chooses nothing as the finger lifts', async () => {
      // On a small phone held sideways, a long press by the board's bottom-right corner opens the
      // menu moved into view, under the finger; the browser follows the touch with a click where
      // the finger went down, now on an item.
      const {page, context, problems, fingers, centre, look} =
          await phone(ios, {ratio: 2, width: 667, height: 375, hasTouch: true});
      const at = await centre(17, 7);
      await fingers.hold(at);
      assert.equal(await page.evaluate(({x, y}) =>
        document.elementFromPoint(x, y).closest('[role=menuitem]')?.textContent, at), 'ギブアップ',
                   'the menu opened with an item under the finger');
      await fingers.up();
      await tick(page, 6);
      assert.equal(await page.locator('dialog[open]').count(), 0, 'no item chosen');
      assert.equal(await page.locator('#menu').isVisible(), true, 'the menu stays open');
      assert.equal(await look(17, 7), 'dealt', 'no press under the long press');
      assert.deepEqual(problems, []);
      await context.close();
    });

    test('a touch that wanders or meets a second finger opens nothing and presses nothing', async () => {
      const {page, context, problems, fingers, centre, look} = await phone(ios);
      const at = await centre(8, 3), far = await centre(14, 6);
      const cases = [
        {name: 'moved 6 px: still a long press', menu: true,
         async act() { await fingers.down(at); await fingers.move({x: at.x + 6, y: at.y}); }},
        // Too far for the page, not yet a pan for the browser, which then cancels nothing.
        {name: 'moved 15 px', menu: false,
         async act() { await fingers.down(at); await fingers.move({x: at.x + 15, y: at.y}); }},
        // A pan: the browser cancels the touch.
        {name: 'moved 20 px', menu: false,
         async act() { await fingers.down(at); await fingers.move({x: at.x + 20, y: at.y}); }},
        {name: 'a second finger', menu: false,
         async act() { await fingers.down(at); await fingers.down(at, far); }},
      ];
      for (const c of cases) {
        await c.act();
        await page.clock.runFor(LONG_PRESS_MS * 2);
        if (c.menu) await page.locator('#menu').waitFor({state: 'visible'});
        await fingers.up();
        await tick(page);
        assert.equal(await page.locator('#menu').isVisible(), c.menu, c.name);
        assert.equal(await look(8, 3), 'dealt', `${c.name}: no press`);
        assert.equal(await look(14, 6), 'dealt', `${c.name}: no press by the second finger`);
        await page.keyboard.press('Escape');
      }
      assert.deepEqual(problems, []);
      await context.close();
    });

    test('the first pair removed by taps is heard, and sound comes back after the browser suspends it', async () => {
      const pair = await firstPair();
      const {page, context, problems, fingers, centre} = await phone(ios);
      const lengths = await soundLengths(page);
      const asked = () => page.evaluate(() => window.__audioAsked.splice(0));
      const made = async () => (await asked()).filter(([what]) => what === 'made').length;
      // The page makes its audio after the first board, so that no tap waits for that: a tap
      // only wakes it. Its idle moments (one to start the browser's audio, one to make the
      // page's) come as the test's clock runs.
      await waitFor('the audio made at idle', async () => {
        await tick(page, 1);
        return page.evaluate(() => window.__audio.length > 0);
      });
      assert.equal(await made(), 1, 'one context, made before any tap');
      await fingers.tap(await centre(pair.x1, pair.y1));
      await fingers.tap(await centre(pair.x2, pair.y2));
      assert.deepEqual(await plays(page), [lengths.ok]);
      assert.equal(await made(), 0, 'the taps make none');
      await until(page, 'the audio running', () => window.__audio[0].state === 'running');

      // The browser suspends the audio (iOS does when the page goes to the background); the
      // next tap wakes it.
      await page.evaluate(() => window.__audio[0].suspend());
      await asked();
      await fingers.tap(await centre(0, 0));
      assert.ok((await asked()).some(([what, active]) => what === 'resume' && active),
                'resumed within the tap\'s activation');
      await until(page, 'the audio running again', () => window.__audio[0].state === 'running');
      assert.equal(await page.evaluate(() => window.__audio.length), 1);
      assert.deepEqual(problems, []);
      await context.close();
    });
  });
}

test('a phone held upright shows a line below the board suggesting to turn it, until it is turned', async () => {
  const {page, context, problems} = await game(env, {ratio: 3, width: 390, height: 844, hasTouch: true});
  const line = page.locator('#turn');
  // [width, height, shown]: upright and shrunk below three quarters, or not.
  for (const [width, height, shown] of [[390, 844, true], [844, 390, false], [800, 1000, false],
                                        [500, 900, true], [390, 844, true]]) {
    await page.setViewportSize({width, height});
    // The page has taken the new size: the line shown or not, and where shown the board shrunk
    // to the new width (the line alone may already have been shown for the size before).
    await until(page, `the page laid out for ${width} x ${height}`, ({shown, width}) => {
      const board = document.getElementById('client').getBoundingClientRect();
      return document.getElementById('turn').hidden !== shown &&
             (!shown || Math.abs(board.width - width) < 4);
    }, {shown, width});
    if (!shown) continue;
    assert.match(await line.textContent(), /横向き/);
    const board = await page.locator('#client').boundingBox(), box = await line.boundingBox();
    assert.ok(box.y >= board.y + board.height && box.y + box.height <= height, 'below the board, on screen');
    assert.ok(board.width > width - 4 && board.width <= width, `the board keeps the whole width (${board.width})`);
  }
  assert.deepEqual(problems, []);
  await context.close();
});
