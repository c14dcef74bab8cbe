// The game survives what the browser does to its tab: a page that is left (reloaded, or navigated
// away from and back) comes back to the same game, with its selection, its streak, its pending
// end and its next deals, and so does a tab that is hidden and then ended without a word, as
// phones end tabs left in the background; a new tab starts a game of its own; an ended game or a
// kept game that is not a legal one gives a new deal. The page's clock is the test's own, so every
// tick is one step of the test, and two pages that start at the same time deal the same board.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {TITLE, board, game, hint, openMenu, press} from './play.mjs';
import {installReader, openPage, start, startTabs, tick, until, watchProblems} from '../../tools/browser/chromium.mjs';

const KEY = 'porune.game';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

// The page after it has (re)started: its title set, one tick drawn, the reader installed.
async function started(page) {
  await until(page, 'the game\'s title', () => document.title.startsWith('ポルネ　　連勝'));
  await tick(page);
  await installReader(page, 1);
}

// The console's warnings of `page`, as they come.
function warnings(page) {
  const seen = [];
  page.on('console', (message) => {
    // The test's own browser refuses service workers, and says so.
    if (message.type() === 'warning' && !/blocked by Playwright/.test(message.text())) {
      seen.push(message.text());
    }
  });
  return seen;
}

// Removes the hint's pair, lets it crumble for `ticks` ticks, and selects the first other tile in
// play; returns the pair.
async function playSome(page, ticks) {
  const pair = await hint(page);
  await press(page, pair.x1, pair.y1);
  await press(page, pair.x2, pair.y2);
  await tick(page, ticks);
  const shown = await board(page);
  const at = shown.flatMap((row, y) => row.map((c, x) => ({...c, x, y})))
      .find((c) => c.kind !== null && c.kind >= 0);
  await press(page, at.x, at.y);
  await tick(page);
  return {...pair, selected: at};
}

async function giveUp(page) {
  await openMenu(page);
  await page.getByRole('menuitem', {name: 'ギブアップ'}).click();
  for (let i = 0; i < 5; ++i) await tick(page);
  await page.locator('dialog[open]').waitFor();
}

// Plays again from the no-moves dialog and returns the new deal.
async function playAgain(page) {
  await page.locator('dialog[open]').getByRole('button', {name: 'もう１回'}).click();
  await page.locator('dialog[open]').waitFor({state: 'detached'});
  await tick(page);
  return board(page);
}

// Leaves the game for another page of the site, where `edit` turns the kept text into another,
// and comes back to the game.
async function editKept(page, edit) {
  // A page of the site's origin without the game, made by the test's browser.
  const body = '<!doctype html><link rel="icon" href="data:,"><title>edit</title>';
  await page.route('**/edit.html', (route) => route.fulfill({contentType: 'text/html', body}));
  await page.goto(env.url + 'edit.html');
  const kept = await page.evaluate((key) => sessionStorage.getItem(key), KEY);
  await page.evaluate(([key, text]) => sessionStorage.setItem(key, text), [KEY, edit(kept)]);
  await page.goto(env.url);
  await started(page);
  return kept;
}

const isFreshDeal = (shown) =>
  shown.every((row) => row.every((c) => c.kind !== null && c.kind >= 0 && !c.selected));

describe('a tab that is reloaded', () => {
  test('comes back to the same board and selection, and deals on as it would have', async () => {
    const original = await game(env);
    const twin = await game(env);  // the same start, never reloaded
    const pair = await playSome(original.page, 2);
    await playSome(twin.page, 2);
    const before = await board(original.page);
    assert.equal(before[pair.y1][pair.x1].kind, null, 'the pair is crumbling when the page goes');
    assert.equal(before[pair.selected.y][pair.selected.x].selected, true);

    await original.page.reload();
    await started(original.page);
    const expected = before.map((row) =>
      row.map((c) => (c.kind === null ? {kind: -1, selected: false} : c)));
    assert.deepEqual(await board(original.page), expected,
                     'the same board, the crumbling pair gone');
    assert.equal(await original.page.title(), TITLE(0));

    await giveUp(original.page);
    await giveUp(twin.page);
    const next = await playAgain(original.page);
    assert.ok(isFreshDeal(next));
    assert.deepEqual(next, await playAgain(twin.page), 'the deal the tab would have made');
    assert.deepEqual(original.problems, []);
    await original.context.close();
    await twin.context.close();
  });

  test('asks again about an end it was asking about, and keeps the streak', async () => {
    const original = await game(env);
    const twin = await game(env);
    await giveUp(original.page);
    await giveUp(twin.page);
    // Left while the game waits in the no-moves dialog.
    await original.page.reload();
    await started(original.page);
    await original.page.locator('dialog[open]').waitFor();
    assert.equal(await original.page.locator('dialog[open] .label').textContent(), '手詰まりです');
    assert.deepEqual(await playAgain(original.page), await playAgain(twin.page));

    // A streak kept with the game is the title's when the game comes back.
    const shown = await board(original.page);
    const seen = warnings(original.page);
    const kept = await editKept(original.page,
                                (text) => text.replace('\nstreak 0\n', '\nstreak 3\n'));
    assert.match(kept, /\nstreak 0\n/);
    assert.equal(await original.page.title(), TITLE(3));
    assert.deepEqual(await board(original.page), shown);
    assert.deepEqual(seen, []);
    assert.deepEqual(original.problems, []);
    await original.context.close();
    await twin.context.close();
  });

  test('after the game was ended starts a new game', async () => {
    const {page, context, problems} = await game(env);
    const seen = warnings(page);
    await playSome(page, 5);
    await page.reload();  // the tab keeps this game now
    await started(page);
    assert.ok(!isFreshDeal(await board(page)));
    await giveUp(page);
    await page.locator('dialog[open]').getByRole('button', {name: '終了'}).click();
    await page.locator('#ended').waitFor({state: 'visible'});
    await page.reload();
    await started(page);
    await tick(page, 3);
    assert.equal(await page.locator('dialog[open]').count(), 0, 'no end to ask about');
    assert.ok(isFreshDeal(await board(page)));
    assert.equal(await page.title(), TITLE(0));
    assert.deepEqual(seen, []);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

test('a tab hidden behind another, then ended without pagehide, comes back to the same game', async () => {
  const tabs = await startTabs();
  try {
    const {context} = tabs;
    // A browser that ends a tab in the background without pagehide, as mobile browsers may: the
    // page never hears of it.
    await context.addInitScript(() => {
      addEventListener('pagehide', (event) => event.stopImmediatePropagation(), true);
    });
    await context.clock.install({time: new Date('2026-12-15T08:59:00Z')});
    await context.clock.pauseAt(new Date('2026-12-15T09:00:00Z'));
    const page = context.pages()[0];
    const problems = watchProblems(page);
    await page.setViewportSize({width: 712, height: 440});
    await page.goto(env.url);
    await started(page);
    const pair = await playSome(page, 2);
    const before = await board(page);
    assert.equal(before[pair.y1][pair.x1].kind, null, 'the pair crumbling as the tab is hidden');

    // Another tab brought to the front: the browser hides the game's.
    const other = await context.newPage();
    await other.bringToFront();
    await until(page, 'the game\'s tab hidden', () => document.visibilityState === 'hidden');
    // Ended while hidden: the game kept by then is all there is. The tab is opened again.
    await page.reload();
    await page.bringToFront();
    await started(page);
    const expected = before.map((row) =>
      row.map((c) => (c.kind === null ? {kind: -1, selected: false} : c)));
    assert.deepEqual(await board(page), expected, 'the same board and selection, the pair gone');
    assert.equal(await page.title(), TITLE(0));
    assert.deepEqual(problems, []);
  } finally {
    await tabs.close();
  }
});

test('a new tab starts a game of its own', async () => {
  const first = await game(env);
  const pair = await playSome(first.page, 5);
  const kept = await board(first.page);
  // The second tab in the same browser session.
  const second = await first.context.newPage();
  await second.goto(env.url);
  await started(second);
  const fresh = await board(second);
  assert.ok(isFreshDeal(fresh), 'a full board with nothing selected');
  assert.notDeepEqual(fresh, kept);
  // The first tab's game is still its own.
  await first.page.reload();
  await started(first.page);
  assert.deepEqual(await board(first.page), kept);
  assert.equal((await board(first.page))[pair.selected.y][pair.selected.x].selected, true);
  await first.context.close();
});

test('a kept game that is damaged, foreign or illegal gives a new deal and a warning', async () => {
  const {page, context, problems} = await openPage(env);
  await page.clock.install({time: new Date('2026-12-15T08:59:00Z')});
  await page.clock.pauseAt(new Date('2026-12-15T09:00:00Z'));
  await page.goto(env.url);
  await started(page);
  const seen = warnings(page);
  const cases = [
    [() => 'ない', /not a saved game/],
    [(text) => text.replace('porune-game 1', 'porune-game 2'), /version 2/],
    [(text) => text.replace('\nstreak 0\n', '\nstreak -1\n'), /streak below 0/],
    [(text) => text.replace(/\nboard\n(\d\d) /, '\nboard\n-- '), /odd number/],
  ];
  for (const [edit, why] of cases) {
    seen.length = 0;
    await editKept(page, edit);
    assert.equal(seen.length, 1, JSON.stringify(seen));
    assert.match(seen[0], why);
    assert.equal(await page.title(), TITLE(0));
    assert.ok(isFreshDeal(await board(page)), 'a new deal, drawn whole');
  }
  assert.deepEqual(problems, []);
  await context.close();
});
