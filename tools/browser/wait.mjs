// Every wait of the browser tests has a deadline of its own and names what it waited for, so that a
// test that fails does so within two minutes and says where. The deadline is generous: the tests
// also run on a machine that stress-ng oversubscribes, where a state that comes in a second when
// the machine is quiet may take many. PORUNE_WAIT_SECONDS sets another one for a slower machine.
export const WAIT_MS = 1000 * (Number(process.env.PORUNE_WAIT_SECONDS) || 45);

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// `promise`, or a refusal naming `what` (in its message, and as its `waitedFor`) once `ms` have
// passed without its answer. What it would answer later is dropped.
export function within(what, promise, ms = WAIT_MS) {
  promise.catch(() => {});
  // Where the wait began, for the refusal's stack.
  const began = new Error().stack.split('\n').slice(1).join('\n');
  let timer;
  return Promise.race([promise, new Promise((resolve, reject) => {
    timer = setTimeout(() => {
      const error = new Error(`gave up after ${ms / 1000} s waiting for ${what}`);
      error.stack = `Error: ${error.message}\n${began}`;
      error.waitedFor = what;
      reject(error);
    }, ms);
  })]).finally(() => clearTimeout(timer));
}

// What a wait for the page's answer to `fn` is called: the start of its source.
export function answerTo(fn) {
  const source = String(fn).replace(/\s+/g, ' ');
  return `the page's answer to ${source.length > 80 ? source.slice(0, 77) + '...' : source}`;
}

// Waits until `check()` (may be async) answers something true, asking again every 100 ms, and
// returns that answer; refuses, naming `what`, once `ms` have passed.
export function waitFor(what, check, ms = WAIT_MS) {
  let over = false;
  const asking = (async () => {
    for (;;) {
      const answer = await check();
      if (answer || over) return answer;
      await pause(100);
    }
  })();
  return within(what, asking, ms).finally(() => { over = true; });
}
