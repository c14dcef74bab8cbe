// The page's own thread in a Chromium trace: the renderer's main thread with the most events (a
// trace may hold other pages' renderers too), its complete events in order of start, the time of
// navigation and of the first contentful paint (Infinity where none came). Shared by the audit
// (audit/audit.mjs) and the start's profile (profile-start.mjs).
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
