// The page's own thread in a Chromium trace: the renderer's main thread with the most events (a
// trace may hold other pages' renderers too), its complete events in order of start, the time of
// navigation and of the first contentful paint (Infinity where none came). Read by the audit
// (bench/web/audit/audit.mjs) and the start's profile (bench/web/profile-start.mjs).
export function pageThread(events) {
  const counts = new Map();
  for (const e of events) {
    if (e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain') {
      counts.set(`${e.pid}/${e.tid}`, 0);
    }
  }
  for (const e of events) {
    const key = `${e.pid}/${e.tid}`;
    if (counts.has(key)) counts.set(key, counts.get(key) + 1);
  }
  const main = [...counts].sort((a, b) => b[1] - a[1])[0][0];
  return {
    own: events.filter((e) => `${e.pid}/${e.tid}` === main && e.ph === 'X' && e.dur)
               .sort((a, b) => a.ts - b.ts),
    navigation: Math.min(...events.filter((e) => e.name === 'navigationStart').map((e) => e.ts)),
    painted: events.find((e) => e.name === 'firstContentfulPaint')?.ts ?? Infinity,
  };
}

// The callbacks the browser ran on the page's thread in a trace, between `from` and `to` (trace
// microseconds): each call into the page's JavaScript that no other call encloses, sorted by what
// called it: a timer, an animation frame, a posted message (a worker's or a port's), or anything
// else (an event, an idle callback). A page that sleeps while nothing moves runs none.
export function pageCallbacks(events, from = -Infinity, to = Infinity) {
  const counts = {timer: 0, frame: 0, message: 0, other: 0, all: 0};
  // A trace in which the page's thread did nothing at all names no such thread.
  if (!events.some((e) => e.ph === 'M' && e.args?.name === 'CrRendererMain')) return counts;
  const {own} = pageThread(events);
  const callers = {TimerFire: 'timer', FireAnimationFrame: 'frame'};
  let enclosing = [];  // the complete events that enclose the current one, outermost first
  for (const e of own) {
    enclosing = enclosing.filter((outer) => outer.ts + outer.dur >= e.ts + e.dur);
    if (e.name === 'FunctionCall' && e.ts >= from && e.ts < to &&
        !enclosing.some((outer) => outer.name === 'FunctionCall')) {
      const caller = [...enclosing].reverse().find((outer) =>
          callers[outer.name] || outer.name === 'EventDispatch');
      const kind = !caller ? 'other'
          : callers[caller.name] ||
            (caller.args?.data?.type === 'message' ? 'message' : 'other');
      ++counts[kind];
      ++counts.all;
    }
    enclosing.push(e);
  }
  return counts;
}
