// What a player at the keyboard, a screen reader and a paint timer get from the web edition, in
// each engine (PORUNE_ENGINE: chromium, the default, firefox or webkit) through its real mouse and
// keys: a press on a dialog's title bar or text leaves the focus on its button, the open menu
// answers the arrows, Enter and Escape as a desktop popup does (and no key opens it), each dialog
// is named by its title bar and the board by the window's title, and the browser sees a first
// and a largest contentful paint in every room. The game runs on the page's own clock, so every
// step waits for the state it checks.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {engineSuite} from './engine_suite.mjs';
import {TITLE} from './play.mjs';
import {until, waitForBoard} from '../../tools/browser/chromium.mjs';
import {waitFor} from '../../tools/browser/wait.mjs';

const suite = engineSuite();
const ENGINE = suite.name;

// A page of the engine under test for test `t`, showing its first drawn board and recording the
// keys it has taken (window.__keys). Chromium's names come from its accessibility tree through
// its own protocol.
async function game(t, options = {}) {
  const page = await suite.pageFor(t, options);
  if (page.ownContext) {
    const session = await page.ownContext.newCDPSession(page);
    page.namedAs = async (selector, name) => {
      const {root} = await session.send('DOM.getDocument', {depth: 0});
      const {nodeId} = await session.send('DOM.querySelector', {nodeId: root.nodeId, selector});
      const {nodes} = await session.send('Accessibility.getPartialAXTree',
                                         {nodeId, fetchRelatives: false});
      return nodes.some((node) => !node.ignored && node.name && node.name.value === name);
    };
  }
  await page.goto(suite.env.url);
  await waitForBoard(page);
  assert.equal(await page.evaluate(() => document.title), TITLE(0));
  await page.evaluate(() => {
    window.__keys = [];
    addEventListener('keydown', (event) => window.__keys.push(event.key), true);
  });
  return page;
}

// The middle of the first element on show that `selector` finds, with `text` if given, or a
// point `dx`, `dy` CSS pixels in from its top-left corner.
async function clickOn(page, selector, {text = null, dx, dy, button = 'left'} = {}) {
  const at = await waitFor(`${selector}${text === null ? '' : ` "${text}"`} on show`,
                           () => page.evaluate(([selector, text, dx, dy]) => {
    const found = [...document.querySelectorAll(selector)].find(
        (e) => (text === null || e.textContent === text) && e.getClientRects().length > 0);
    if (!found) return null;
    const box = found.getBoundingClientRect();
    return {x: box.left + (dx ?? box.width / 2), y: box.top + (dy ?? box.height / 2)};
  }, [selector, text, dx ?? null, dy ?? null]));
  await page.mouse.click(at.x, at.y, {button});
}
// A real key, once the page has taken it.
async function key(page, name) {
  const taken = await page.evaluate(() => window.__keys.length);
  await page.keyboard.press(name);
  const last = name.split('+').pop();
  await until(page, `the key ${name} taken`,
              ([taken, last]) => window.__keys.slice(taken).includes(last), [taken, last]);
}
const focused = (page) => page.evaluate(() => {
  const element = document.activeElement;
  return element && element !== document.body ? element.textContent : null;
});
const menuShown = (page) => page.evaluate(() => !document.getElementById('menu').hidden);
const dialogOpen = (page) => page.evaluate(() => document.querySelector('dialog[open]') !== null);
// The right button over cell (5, 3) opens the menu.
async function openMenu(page) {
  const at = await page.evaluate(() => {
    const box = document.getElementById('client').getBoundingClientRect(), css = box.width / 712;
    return {x: box.left + (32 + 5 * 36 + 18) * css, y: box.top + (32 + 3 * 46 + 23) * css};
  });
  await page.mouse.click(at.x, at.y, {button: 'right'});
  await until(page, 'the menu on show', () => !document.getElementById('menu').hidden);
}

describe(`the dialogs, the menu and the names in ${ENGINE}`, () => {
  test('a press on a dialog that is not on a button leaves the focus there, shown', async (t) => {
    const page = await game(t);
    await openMenu(page);
    await clickOn(page, '#menu [role=menuitem]', {text: 'ヒント'});
    await until(page, 'the hint dialog', () => document.querySelector('dialog[open]') !== null);
    assert.ok(await page.namedAs('dialog[open]', 'ヒント'), 'the hint dialog named by its title');
    // The title bar (as where a drag starts), a label, and a panel's empty corner.
    for (const [selector, where] of [['dialog[open] .title', {}], ['dialog[open] .label', {}],
                                     ['dialog[open] .panel', {dx: 3, dy: 3}]]) {
      await clickOn(page, selector, where);
      assert.equal(await focused(page), 'OK', `after a press on ${selector}`);
    }
    assert.notEqual(await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle),
                    'none', 'the focused button shows its focus');
    await key(page, 'Enter');
    await until(page, 'the hint dialog closed by Enter',
                () => document.querySelector('dialog[open]') === null);

    // The no-moves dialog: the focus moved to 終了 stays there through presses on the title bar
    // and the message, and Enter presses 終了.
    await openMenu(page);
    await clickOn(page, '#menu [role=menuitem]', {text: 'ギブアップ'});
    await until(page, 'the no-moves dialog', () => document.querySelector('dialog[open]') !== null);
    assert.ok(await page.namedAs('dialog[open]', 'ポルネ'), 'the no-moves dialog named by its title');
    await key(page, 'Tab');
    assert.equal(await focused(page), '終了');
    await clickOn(page, 'dialog[open] .title');
    await clickOn(page, 'dialog[open] .label');
    assert.equal(await focused(page), '終了');
    await key(page, 'Enter');
    await until(page, 'the game ended by 終了', () => !document.getElementById('ended').hidden);
    assert.deepEqual(await page.problems(), []);
  });

  test('the open menu answers the arrows, Enter and Escape, and no key opens it', async (t) => {
    const page = await game(t);
    // The menu key and Shift+F10 open nothing: the board has no keyboard commands. (WebDriver,
    // Firefox's only way in, has no code for the menu key.)
    for (const name of ENGINE === 'firefox' ? ['Shift+F10'] : ['ContextMenu', 'Shift+F10']) {
      await key(page, name);
      assert.equal(await menuShown(page), false, `${name} opens no menu`);
    }
    // Opened by the pointer, nothing is highlighted; the first Down highlights the first item,
    // and the arrows wrap both ways.
    await openMenu(page);
    assert.equal(await focused(page), null);
    for (const [name, item] of [['ArrowDown', 'ギブアップ'], ['ArrowDown', 'ヒント'],
                                ['ArrowDown', 'ギブアップ'], ['ArrowUp', 'ヒント']]) {
      await key(page, name);
      assert.equal(await focused(page), item, `after ${name}`);
    }
    await key(page, 'Enter');
    await until(page, 'the hint dialog picked by Enter',
                () => document.querySelector('dialog[open]') !== null);
    assert.equal(await menuShown(page), false);
    await key(page, 'Enter');
    await until(page, 'the hint dialog closed', () => document.querySelector('dialog[open]') === null);

    // The first Up highlights the last item; Escape closes the menu and picks nothing.
    await openMenu(page);
    await key(page, 'ArrowUp');
    assert.equal(await focused(page), 'ヒント');
    await key(page, 'Escape');
    assert.equal(await menuShown(page), false);
    assert.equal(await dialogOpen(page), false);

    // Enter picks the highlighted item: here giving up.
    await openMenu(page);
    await key(page, 'ArrowDown');
    await key(page, 'Enter');
    await until(page, 'the no-moves dialog after giving up', () => {
      const dialog = document.querySelector('dialog[open]');
      return dialog !== null && dialog.textContent.includes('手詰まりです');
    });
    assert.deepEqual(await page.problems(), []);
  });

  // Rooms where the page draws the board itself and where a worker draws it (a grown board).
  for (const [width, height, ratio] of [[712, 440, 1], [1600, 1000, 1], [1024, 768, 2]]) {
    test(`at ${width} x ${height}, ratio ${ratio}, the board is named by the window's title ` +
         'and a first and a largest contentful paint are seen', async (t) => {
      const page = await game(t, {width, height, ratio});
      assert.ok(await page.namedAs('#client', TITLE(0)), 'the board named by the title');
      await until(page, 'a first contentful paint',
                  () => performance.getEntriesByType('paint')
                            .some((entry) => entry.name === 'first-contentful-paint'));
      // And a largest one, which Lighthouse needs to finish, where the engine times it (not
      // WebKit).
      if (ENGINE !== 'webkit') {
        await until(page, 'a largest contentful paint', () => new Promise((resolve) => {
          new PerformanceObserver((list, observer) => {
            observer.disconnect();
            resolve(list.getEntries().length > 0);
          }).observe({type: 'largest-contentful-paint', buffered: true});
          setTimeout(() => resolve(false), 100);  // none yet: asked again
        }));
      }
    });
  }
});
