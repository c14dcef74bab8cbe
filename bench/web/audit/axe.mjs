// axe-core's WCAG 2.1 A and AA rules over the web edition in five states a player meets: the first
// board, the menu open, the hint dialog, the no-moves dialog and the ended page; in Debian's
// Chromium, at the board's own size and at a grown one. Prints each state's violations (rule, impact
// and the elements), or "none", and how many rules passed. The axe-core that Lighthouse brings is
// used (run `npm ci` here first).
// Usage: PORUNE_SITE=<site folder> node bench/web/audit/axe.mjs
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {openPage, start, waitForBoard} from '../../../tools/browser/chromium.mjs';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

// axe run in the page, through the driver (the page's own policy lets no script in).
async function violations(page) {
  return page.evaluate(async ([source, tags]) => {
    if (!window.axe) (0, eval)(source);
    const {violations, passes} = await window.axe.run(document, {runOnly: {type: 'tag', values: tags}});
    return {passed: passes.length,
            found: violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target).join(', ')}`)};
  }, [AXE, TAGS]);
}

const env = await start();
try {
  for (const [width, height] of [[712, 440], [1600, 1000]]) {
    const {page, context} = await openPage(env, {width, height});
    await page.goto(env.url);
    await waitForBoard(page);
    const report = async (state) => {
      const {passed, found} = await violations(page);
      console.log(`${width} x ${height}, ${state}: ${found.join('; ') || 'none'} (${passed} rules passed)`);
    };
    await report('the first board');
    const box = await page.locator('#client').boundingBox();
    await page.mouse.click(box.x + box.width / 3, box.y + box.height / 2, {button: 'right'});
    await page.locator('#menu').waitFor({state: 'visible'});
    await report('the menu open');
    await page.getByRole('menuitem', {name: 'ヒント'}).click();
    await page.locator('dialog[open]').waitFor();
    await report('the hint dialog');
    await page.keyboard.press('Enter');
    await page.locator('dialog[open]').waitFor({state: 'detached'});
    await page.mouse.click(box.x + box.width / 3, box.y + box.height / 2, {button: 'right'});
    await page.getByRole('menuitem', {name: 'ギブアップ'}).click();
    await page.locator('dialog[open]').getByText('手詰まりです').waitFor();
    await report('the no-moves dialog');
    await page.locator('dialog[open]').getByRole('button', {name: '終了'}).click();
    await page.locator('#ended').waitFor({state: 'visible'});
    await report('the ended page');
    await context.close();
  }
} finally {
  await env.close();
}
