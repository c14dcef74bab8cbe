// Where the start's time goes on the page's thread, at this machine's own speed, as Lighthouse's
// mobile audit sees the page (412 x 823 at ratio 1.75, touch), or as the measure's desktop first
// board does (800 x 520 at ratio 1, PORUNE_PROFILE=desktop): each visit traced and sampled, then
// each of the page's tasks over a threshold (default 8 ms; the audit counts as blocking any over
// 12.5 ms here after the first contentful paint), marked before or after that paint, with the
// browser's own steps inside it and the JavaScript and WebAssembly functions that took most of
// its time (their own time, from the sampling profiler). Build the site with function names kept
// (scripts/build-web.sh <dir> -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs) to read the program's.
// Usage: PORUNE_SITE=<site folder> [PORUNE_PROFILE=desktop] node bench/web/profile-start.mjs
//        [threshold ms] [visits]
import {start} from '../../tools/browser/chromium.mjs';
import {pageThread} from '../../tools/browser/page_trace.mjs';

const threshold = Number(process.argv[2] || 8) * 1000;
const visits = Number(process.argv[3] || 1);
const env = await start();

async function visit() {
  const desktop = process.env.PORUNE_PROFILE === 'desktop';
  const context = await env.browser.newContext(desktop
      ? {deviceScaleFactor: 1, viewport: {width: 800, height: 520}, serviceWorkers: 'block'}
      : {deviceScaleFactor: 1.75, isMobile: true, hasTouch: true, viewport: {width: 412, height: 823},
         serviceWorkers: 'block'});
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send('Profiler.enable');
  await session.send('Profiler.setSamplingInterval', {interval: 100});
  await env.browser.startTracing(page, {categories: [
    'devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8.execute', 'blink.user_timing',
    'loading', 'toplevel']});
  await session.send('Profiler.start');
  await page.goto(env.url);
  await page.waitForFunction(() => document.title.startsWith('ポルネ　　連勝'), null, {timeout: 60000});
  await page.waitForTimeout(1500);  // the work the page leaves for its idle moments
  const {profile} = await session.send('Profiler.stop');
  const trace = JSON.parse((await env.browser.stopTracing()).toString());
  await context.close();
  return {profile, events: trace.traceEvents};
}

// Each sample's time and the function it was in: [ts (µs), node id].
function samplesOf(profile) {
  const out = [];
  let ts = profile.startTime;
  for (let i = 0; i < profile.samples.length; ++i) {
    ts += profile.timeDeltas[i];
    out.push([ts, profile.samples[i]]);
  }
  return out;
}

function report({profile, events}) {
  const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const child of n.children || []) parent.set(child, n.id);
  const nameOf = ({callFrame: frame}) => `${frame.functionName || '(anonymous)'}` +
      `${frame.url ? ` ${frame.url.split('/').pop()}${frame.functionName ? '' : ':' + (frame.lineNumber + 1) + ':' + frame.columnNumber}` : ''}`;
  const samples = samplesOf(profile);
  const interval = (profile.endTime - profile.startTime) / Math.max(1, samples.length);
  const {own, navigation, painted} = pageThread(events);
  const at = (ts) => ((ts - navigation) / 1000).toFixed(0).padStart(5);
  console.log(`first contentful paint at ${at(painted)} ms`);
  let after = 0;
  for (const task of own.filter((e) => e.name === 'RunTask' && e.dur >= threshold)) {
    const end = task.ts + task.dur;
    if (end > painted) after += task.dur;
    const steps = own.filter((e) => e !== task && e.ts >= task.ts && e.ts < end &&
                                    e.dur >= task.dur / 10 && e.name !== 'RunTask')
        .slice(0, 5).map((e) => `${e.name} ${(e.dur / 1000).toFixed(1)}`);
    // Each function's time with what it called (inclusive), from the samples inside the task.
    const total = new Map();
    for (const [ts, id] of samples) {
      if (ts < task.ts || ts >= end) continue;
      const seen = new Set();
      for (let at = id; at !== undefined; at = parent.get(at)) {
        const name = nameOf(nodes.get(at));
        if (seen.has(name) || name === '(root)' || name.startsWith('(idle)')) continue;
        seen.add(name);
        total.set(name, (total.get(name) || 0) + interval);
      }
    }
    const top = [...total].sort((a, b) => b[1] - a[1]).filter(([, t]) => t >= 400).slice(0, 30)
        .map(([name, t]) => `${name} ${(t / 1000).toFixed(1)}`);
    console.log(`${at(task.ts)} ms: ${(task.dur / 1000).toFixed(1).padStart(5)} ms ` +
                `${end <= painted ? 'before' : 'after '}  ${steps.join('; ')}`);
    if (top.length) console.log(`          functions: ${top.join('; ')}`);
  }
  console.log(`tasks over the threshold after the first contentful paint: ${(after / 1000).toFixed(0)} ms`);
}

try {
  for (let i = 0; i < visits; ++i) report(await visit());
} finally {
  await env.close();
}
