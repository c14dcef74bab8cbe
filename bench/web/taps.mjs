// A dozen taps on the phone of measuring.mjs (CPU 4x slower), beside the blank page tapped the
// same way, in a browser that holds a page's audio until its first gesture, as phones do; up to
// five rounds: a part of measure.mjs.
import {PHONE, median, ms, openDevice} from './measuring.mjs';
import {start} from '../../tools/browser/chromium.mjs';

// A phone's taps through the browser's own touch input, timed by the page's Event
// Timing. An interaction's time is its longest event (as the Web Vitals count it): from the
// finger's touch to the paint after the page's handlers. The first tap comes a second after the
// first board is drawn (a player looks before tapping), the others 400 ms apart, on the board's
// cells in a fixed order (selections, refused pairs and their sound, removals). Until the first
// tap the page is asked about through the DevTools protocol without a gesture (Playwright's
// evaluate would give it one), so that the first tap is the page's first user activation.
const TAP_CELLS = [[3, 2], [6, 4], [3, 2], [10, 5], [12, 1], [5, 6], [5, 6], [14, 3], [8, 2],
                   [1, 7], [0, 0], [17, 7]];
const EVENT_TIMING = () => {
  // interactionId -> {start, duration, handlers}: handlers is the longest time an event of the
  // interaction spent in the page's handlers.
  window.__interactions = new Map();
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (!entry.interactionId) continue;
      const seen = window.__interactions.get(entry.interactionId) ||
                   {start: entry.startTime, duration: 0, handlers: 0};
      seen.start = Math.min(seen.start, entry.startTime);
      seen.duration = Math.max(seen.duration, entry.duration);
      seen.handlers = Math.max(seen.handlers, entry.processingEnd - entry.processingStart);
      window.__interactions.set(entry.interactionId, seen);
    }
  }).observe({type: 'event', buffered: true, durationThreshold: 16});
  // When the page made its audio, and in what state.
  window.__audioMade = null;
  const Made = window.AudioContext;
  window.AudioContext = class extends Made {
    constructor(...args) {
      super(...args);
      window.__audioMade = window.__audioMade || {at: performance.now(), state: this.state};
    }
  };
};
const BOARD_DRAWN = `(async () => {
  if (!document.title.startsWith('ポルネ　　連勝')) return false;
  const {data} = await window.poruneReadClient();
  let black = 0;
  for (let at = 0; at < data.length; at += 4) black += data[at] + data[at + 1] + data[at + 2] === 0;
  return black < data.length / 8;
})()`;
async function tapPage(tapEnv, url, game) {
  const {context, page, session} = await openDevice(tapEnv, PHONE, EVENT_TIMING);
  const ask = async (expression) => (await session.send('Runtime.evaluate', {
    expression, awaitPromise: true, returnByValue: true})).result.value;
  await page.goto(url);
  while (game && !(await ask(BOARD_DRAWN))) await page.waitForTimeout(100);
  await page.waitForTimeout(1000);
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p) => ({x: p.x, y: p.y, id: 0, radiusX: 4, radiusY: 4, force: 1}))});
  const tapped = [];  // when each tap was sent, in the page's time
  for (const [x, y] of TAP_CELLS) {
    const at = await ask(`(() => {
      const box = document.getElementById('client').getBoundingClientRect(), css = box.width / 712;
      return {x: box.left + (32 + ${x} * 36 + 18) * css, y: box.top + (32 + ${y} * 46 + 23) * css,
              now: performance.now()};
    })()`);
    tapped.push(at.now);
    await touch('touchStart', [at]);
    await touch('touchEnd', []);
    await page.waitForTimeout(400);
  }
  const {interactions, audio} = await ask(`({interactions: [...window.__interactions.values()],
                                              audio: window.__audioMade})`);
  await context.close();
  // Each tap's interaction is the one that began after it was sent and before the next; a tap
  // faster than the API's threshold is not reported, and counts as 16 ms.
  const durations = tapped.map((from, n) => {
    const to = n + 1 < tapped.length ? tapped[n + 1] : Infinity;
    const own = interactions.filter((i) => i.start >= from && i.start < to);
    return Math.max(16, ...own.map((i) => i.duration));
  });
  const firstHandlers = Math.max(0, ...interactions.filter((i) => i.start >= tapped[0] &&
                                                                  i.start < tapped[1])
                                                     .map((i) => i.handlers));
  return {first: durations[0], worst: Math.max(...durations), median: median(durations),
          firstHandlers: Math.round(firstHandlers), reported: interactions.length,
          audioAhead: Boolean(audio && audio.at < tapped[0] && audio.state === 'suspended')};
}

export async function measure({runs, blankUrl}) {
  const tapEnv = await start({autoplay: 'document-user-activation-required'});
  const taps = {game: [], blank: []};
  for (let i = 0; i < Math.min(runs, 5); ++i) {
    taps.blank.push(await tapPage(tapEnv, blankUrl, false));
    taps.game.push(await tapPage(tapEnv, tapEnv.url, true));
  }
  await tapEnv.close();

  const lines = [];
  const of = (which, key) => taps[which].map((r) => r[key]);
  const row = (which) => `first ${of(which, 'first').join('/')}, worst ${of(which, 'worst').join('/')}, ` +
                         `median ${of(which, 'median').join('/')} ms (taps reported ` +
                         `${of(which, 'reported').join('/')} of ${TAP_CELLS.length})`;
  const blankWorst = median(of('blank', 'worst'));
  lines.push(`phone taps, game: ${row('game')}; the first tap's handlers ` +
             `${of('game', 'firstHandlers').join('/')} ms; its audio made suspended before the ` +
             `first tap in ${of('game', 'audioAhead').filter(Boolean).length} of ${taps.game.length}`);
  lines.push(`phone taps, blank page: ${row('blank')}`);
  lines.push(`phone taps, medians of ${taps.game.length} rounds: game first ` +
             `${ms(median(of('game', 'first')))}, worst ${ms(median(of('game', 'worst')))}, median ` +
             `${ms(median(of('game', 'median')))}; blank page first ${ms(median(of('blank', 'first')))}, ` +
             `worst ${ms(blankWorst)}, median ${ms(median(of('blank', 'median')))}; budget for the ` +
             `worst, the first included: 2 x blank's worst + 16 = ${ms(2 * blankWorst + 16)}`);
  return lines;
}
