// The tab's main-thread busy time over 20 s with nothing moving, in per cent of one core, beside
// the blank page whose only work is a do-nothing 30 ms timer; two rounds: a part of measure.mjs.
import {median} from './measuring.mjs';
import {openPage, waitForBoard} from '../../tools/browser/chromium.mjs';

async function busy(env, url, seconds) {
  const {page, context} = await openPage(env);
  await page.goto(url);
  if (url === env.url) await waitForBoard(page);
  const session = await context.newCDPSession(page);
  await session.send('Performance.enable');
  const task = async () => (await session.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value;
  const from = await task();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const used = (await task()) - from;
  await context.close();
  return used / seconds * 100;  // per cent of one core
}

export async function measure({env, blankUrl}) {
  const idle = {game: [], timer: []};
  for (let i = 0; i < 2; ++i) {
    idle.timer.push(await busy(env, blankUrl + '?timer', 20));
    idle.game.push(await busy(env, env.url, 20));
  }
  return [`idle CPU over 20 s: game ${median(idle.game).toFixed(2)} %, do-nothing 30 ms timer ` +
          `${median(idle.timer).toFixed(2)} % of a core (ratio ${(median(idle.game) / median(idle.timer)).toFixed(2)})`];
}
