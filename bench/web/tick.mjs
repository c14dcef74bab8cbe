// One tick's drawing, timed in the page, beside one copy of the whole board; a tick that changes
// two cells (the selection moving from one to the other) beside one copy of those two cells'
// rectangles after the same presses, and alone: a part of measure.mjs.
import {openPage, waitForBoard} from '../../tools/browser/chromium.mjs';

// The loops hold the page's thread, so no tick of the game's own comes between their steps.
// The page draws its canvas itself here, as where the browser cannot hand it to a worker: the
// worker draws the same commands with the same calls, but its time cannot be taken from the page.
async function measureTick(env, runs) {
  const {page, context} = await openPage(env);
  await context.addInitScript(() => {
    delete HTMLCanvasElement.prototype.transferControlToOffscreen;
  });
  await page.goto(env.url);
  await waitForBoard(page);
  const tick = await page.evaluate(async (rounds) => {
    // The presses below select tiles thousands of times a second, and each selection starts a
    // sound: that many sounds at once would swamp the page (in the loops and their references
    // alike), so here a sound starts nothing; nor does each press, made in the page with no user
    // activation, ask the audio to wake.
    AudioBufferSourceNode.prototype.start = function() {};
    AudioContext.prototype.resume = function() { return Promise.resolve(); };
    const canvas = document.getElementById('client');
    const context = canvas.getContext('2d');
    const flush = () => context.getImageData(0, 0, 1, 1);  // waits for the drawing to be done
    // One pixel drawn on the board's place before each flush, in every loop alike: a flush after
    // some drawing waits for the canvas to be drawn, one after none costs almost nothing, so each
    // figure and its reference pay the same wait.
    let dirty;
    const box = canvas.getBoundingClientRect();
    const press = (x, y) => {
      const at = {clientX: box.left + x, clientY: box.top + y, button: 0, pointerType: 'mouse',
                  bubbles: true};
      canvas.dispatchEvent(new PointerEvent('pointerdown', at));
    };
    // Each figure is the time of a loop with the step less that of the same loop without it, over
    // the loop's length: the page's clock is too coarse for one step.
    const N = 400;
    const back = document.createElement('canvas');
    back.width = 648 * canvas.width / 712;
    back.height = 376 * canvas.width / 712;
    back.getContext('2d').fillRect(0, 0, back.width, back.height);
    const frame = 32 * canvas.width / 712;
    dirty = () => context.fillRect(frame, frame, 1, 1);
    const result = {draw: [], copy: [], twoDraw: [], twoCopy: [], twoCopyAlone: []};
    // Two cells in the middle of the board: each step deselects the selected one and selects the
    // other, so that the next tick changes both.
    const cells = [{x: 7, y: 3}, {x: 10, y: 5}];
    const pressCell = (c) => press(32 + c.x * 36 + 5, 32 + c.y * 46 + 5);
    let selected = 0;
    const swap = () => { pressCell(cells[selected]); selected = 1 - selected; pressCell(cells[selected]); };
    const copyCells = () => {
      for (const c of cells) {
        const s = back.width / 648, x = c.x * 36 * s, y = c.y * 46 * s;
        context.drawImage(back, x, y, 36 * s, 54 * s, frame + x, frame + y, 36 * s, 54 * s);
      }
    };
    // The loops of each figure run in short blocks taken in turn, so that a slow spell of the
    // machine falls on each of them alike; returns each loop's time for one step, in ms.
    const BLOCK = 50, BLOCKS = N / BLOCK * 4;
    const interleaved = (loops) => {
      const spent = Object.fromEntries(Object.keys(loops).map((name) => [name, 0]));
      for (let block = 0; block < BLOCKS; ++block) {
        for (const [name, step] of Object.entries(loops)) {
          const t0 = performance.now();
          for (let i = 0; i < BLOCK; ++i) step();
          spent[name] += performance.now() - t0;
        }
      }
      return (name) => spent[name] / (BLOCKS * BLOCK);
    };
    // A press that selects or deselects the first tile, so that the next tick draws.
    const oneLoops = {
      pressOnly: () => { press(32 + 5, 32 + 5); dirty(); flush(); },
      pressAndTick: () => { press(32 + 5, 32 + 5); dirty(); _porune_tick(); flush(); },
      flushOnly: () => { dirty(); flush(); },
      copy: () => { dirty(); context.drawImage(back, frame, frame); flush(); },
    };
    for (let round = 0; round < rounds; ++round) {
      const each = interleaved(oneLoops);
      result.draw.push(each('pressAndTick') - each('pressOnly'));
      result.copy.push(each('copy') - each('flushOnly'));
    }
    pressCell(cells[selected]);
    _porune_tick();
    // A copy is timed both alone and after the same presses as the tick's: on this page a drawing
    // after a press costs more than the same drawing alone (seen at about twice as much for the
    // copy), so the copy after the presses is the tick's like for like.
    const twoLoops = {
      swapOnly: () => { swap(); dirty(); flush(); },
      swapTick: () => { swap(); dirty(); _porune_tick(); flush(); },
      flushOnly: () => { dirty(); flush(); },
      copy: () => { dirty(); copyCells(); flush(); },
      swapCopy: () => { swap(); dirty(); copyCells(); flush(); },
    };
    for (let round = 0; round < rounds; ++round) {
      const each = interleaved(twoLoops);
      result.twoDraw.push(each('swapTick') - each('swapOnly'));
      result.twoCopy.push(each('swapCopy') - each('swapOnly'));
      result.twoCopyAlone.push(each('copy') - each('flushOnly'));
    }
    const median = (v) => v.sort((a, b) => a - b)[v.length >> 1];
    return {draw: median(result.draw), copy: median(result.copy), twoDraw: median(result.twoDraw),
            twoCopy: median(result.twoCopy), twoCopyAlone: median(result.twoCopyAlone)};
  }, runs);
  await context.close();
  return tick;
}

export async function measure({env, runs}) {
  const tick = await measureTick(env, runs);
  return [`tick drawing: ${(tick.draw * 1000).toFixed(0)} us; one copy of the whole board: ` +
          `${(tick.copy * 1000).toFixed(0)} us (medians of ${runs} rounds of ${4 * 400} in ` +
          `blocks of 50)`,
          `two-cell tick drawing: ${(tick.twoDraw * 1000).toFixed(0)} us; one copy of those two ` +
          `cells' rectangles after the same presses: ${(tick.twoCopy * 1000).toFixed(0)} us (ratio ` +
          `${(tick.twoDraw / tick.twoCopy).toFixed(1)}); the copy alone: ` +
          `${(tick.twoCopyAlone * 1000).toFixed(0)} us (ratio ` +
          `${(tick.twoDraw / tick.twoCopyAlone).toFixed(1)}) (medians of ${runs} rounds of ` +
          `${4 * 400} in blocks of 50)`];
}
