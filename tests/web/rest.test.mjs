// The tick rests while the board is still. Read from a trace of the page's own thread with the
// page's real clock: after the first board and after a selection the page runs at most one
// callback a second (a running 30 ms tick runs 33, and the same count sees a timer of that pace
// put into the page). With the test's clock: a press wakes the tick, which draws the selection
// and a removed pair a frame a tick, and a press while it runs leaves its cadence as it was.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {pageCallbacks} from '../../tools/browser/page_trace.mjs';
import {cell, gameWithPair, press, shows} from './play.mjs';
import {installReader, openPage, start, tick, until, waitForBoard} from '../../tools/browser/chromium.mjs';
import {pause} from '../../tools/browser/wait.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

// The page's callbacks per second over `seconds` of its real clock.
async function callbacksPerSecond(page, seconds) {
  await env.browser.startTracing(page, {categories: ['devtools.timeline']});
  await pause(seconds * 1000);
  const counts = pageCallbacks(JSON.parse(await env.browser.stopTracing()).traceEvents);
  return Object.fromEntries(Object.entries(counts).map(([k, n]) => [k, n / seconds]));
}

describe('a still board', () => {
  test('wakes the page at most once a second, after the start and after a selection', async () => {
    const {page, context, problems} = await openPage(env);
    await page.goto(env.url);
    await waitForBoard(page);
    await installReader(page, 1);
    await pause(1000);  // what the start leaves for the page's first idle moments
    const started = await callbacksPerSecond(page, 4);
    assert.ok(started.all <= 1, `after the start: ${JSON.stringify(started)} a second`);

    await press(page, 3, 2);
    await until(page, 'the selection drawn', () => window.__reader.cell(3, 2).then((c) => c.selected));
    await pause(1000);
    const selected = await callbacksPerSecond(page, 4);
    assert.ok(selected.all <= 1, `after a selection: ${JSON.stringify(selected)} a second`);

    // The count sees a 30 ms timer, as a tick that never rests would be.
    await page.evaluate(() => { window.__pace = setInterval(() => {}, 30); });
    const paced = await callbacksPerSecond(page, 2);
    await page.evaluate(() => clearInterval(window.__pace));
    assert.ok(paced.timer >= 15, `a 30 ms timer counted: ${JSON.stringify(paced)} a second`);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the tick', () => {
  test('wakes at a press, draws a frame a tick, and keeps its cadence through a press', async () => {
    const {page, context, dealt, pair} = await gameWithPair(env);
    await press(page, pair.x1, pair.y1);
    await tick(page);
    assert.deepEqual(await cell(page, pair.x1, pair.y1),
                     {kind: dealt[pair.y1][pair.x1].kind, selected: true}, 'the selection drawn');
    // The pair goes; half a tick later another tile is picked, which must not put the next
    // frame off by restarting the timer.
    await press(page, pair.x2, pair.y2);
    await tick(page);
    assert.ok(await shows(page, pair.x1, pair.y1, 42), 'the first frame');
    await page.clock.runFor(15);
    const other = pair.y1 === 7 ? {x: pair.x1, y: 0} : {x: pair.x1, y: 7};
    await press(page, other.x, other.y);
    await page.clock.runFor(15);
    assert.ok(await shows(page, pair.x1, pair.y1, 43), 'the next frame on the beat');
    for (let frame = 44; frame <= 45; ++frame) {
      await tick(page);
      assert.ok(await shows(page, pair.x1, pair.y1, frame), `frame ${frame}`);
    }
    await tick(page);
    assert.ok(await shows(page, pair.x1, pair.y1, -1), 'gone in the fifth tick');
    assert.equal((await cell(page, other.x, other.y)).selected, true);
    await context.close();
  });
});
