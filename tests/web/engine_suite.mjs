// The engine a suite runs in, as PORUNE_ENGINE names it, for the suites that are written once for
// every engine (faults, access): Chromium through Playwright, or another engine through
// tools/browser/engines.mjs.
import {after, before} from 'node:test';
import {openPage, start} from '../../tools/browser/chromium.mjs';
import {ENGINES} from '../../tools/browser/engines.mjs';

// A suite that runs in the engine PORUNE_ENGINE names: chromium (the default), firefox or webkit.
// Its engine starts before the suite's tests and closes after them, beside chromium.mjs's
// environment (the site served, and Chromium, for the rows only Chromium's driver can make).
// Returns {name, env, pageFor(t, options)}; env is there once the tests run. pageFor gives test
// `t` a page of the engine, closed when the test ends however it ends: Chromium's through
// Playwright (with `init`, a script run before the page's own, the options of openPage, its
// problems() and its context as ownContext), another engine's through its driver.
export function engineSuite() {
  const name = process.env.PORUNE_ENGINE || 'chromium';
  if (name !== 'chromium' && !ENGINES[name]) throw new Error(`no engine ${name}`);
  let engine = null;
  const suite = {
    name, env: null,
    async pageFor(t, {init, ...options} = {}) {
      if (engine) {
        const page = await engine.open(options);
        t.after(() => page.close());
        return page;
      }
      const {page, context, problems} = await openPage(suite.env, options);
      if (init) await context.addInitScript(init);
      t.after(() => context.close());
      page.problems = async () => problems;
      page.ownContext = context;
      return page;
    },
  };
  before(async () => {
    suite.env = await start();
    if (name !== 'chromium') engine = await ENGINES[name]();
  });
  after(async () => {
    if (engine) await engine.close();
    await suite.env.close();
  });
  return suite;
}
