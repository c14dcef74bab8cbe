// Lighthouse's performance audit of the site, on its mobile profile (a phone with a CPU 4x slower
// and a slow 4G link, simulated), in Debian's Chromium, each audit in a browser of its own, as its
// command line runs it. Prints each audit's score, total blocking time, first contentful paint,
// largest contentful paint and the page's long tasks (as simulated: their figures are 4x what
// this machine took), then the medians. The audit counts as blocking the part over 50 ms of each
// simulated task after the first contentful paint, so any task of the page's thread over 12.5 ms
// here: with PORUNE_AUDIT_TASKS=1, each audit also lists the page's tasks over that, as this
// machine ran them, and for how long their thread ran on a core inside them, with what took a
// tenth of each or more. The site `blank` is the measure's blank page (bench/web/blank.html) with
// one line of text, the least a page can be audited with: its figures are this machine's floor.
// Usage: node bench/web/audit/audit.mjs <site folder or blank>[,<another>...] [audits]   (audits:
// default 5; several sites are audited in turn, round by round; run `npm ci` in bench/web/audit
// first). PORUNE_AUDIT_FORM=desktop audits on Lighthouse's desktop profile instead (no
// throttling of the CPU, a fast link, a wide screen); PORUNE_AUDIT_CATEGORIES=accessibility,
// best-practices,seo also runs those categories and prints each one's score and every audit of
// theirs that failed.
import {copyFileSync, mkdtempSync, readFileSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import * as chromeLauncher from 'chrome-launcher';
import {serve} from '../../../web/serve.mjs';
import {pageThread} from '../../../tools/browser/page_trace.mjs';

// The blank page in a folder of its own. A canvas filled with one colour is no content to the
// audit, which then finds no largest paint and gives no figures: the page gets a line of text.
function blankSite() {
  const here = resolve(dirname(fileURLToPath(import.meta.url)), '..');
  const folder = mkdtempSync(join(tmpdir(), 'porune-blank-'));
  writeFileSync(join(folder, 'index.html'), readFileSync(join(here, 'blank.html'), 'utf8')
      .replace('<body>', '<body>\n<p>画面を横向きにすると、牌が大きく表示されます。</p>'));
  copyFileSync(join(here, 'blank.js'), join(folder, 'blank.js'));
  return folder;
}
const sites = (process.argv[2] || 'build-web/site').split(',')
    .map((site) => site === 'blank' ? blankSite() : resolve(site));
const audits = Number(process.argv[3] || 5);
const extraCategories = (process.env.PORUNE_AUDIT_CATEGORIES || '').split(',').filter(Boolean);
// As root Chromium needs --no-sandbox; the rest keeps it from reaching out of this machine.
const FLAGS = ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const ms = (value) => Math.round(value) + ' ms';
async function audit(site, round) {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const chrome = await chromeLauncher.launch({
    chromePath: process.env.PORUNE_CHROMIUM || '/usr/bin/chromium', chromeFlags: FLAGS});
  try {
    const categories = ['performance', ...extraCategories];
    const {lhr, artifacts} = await lighthouse(url, {port: chrome.port, onlyCategories: categories,
                                         output: 'json', logLevel: 'error'},
                                         process.env.PORUNE_AUDIT_FORM === 'desktop' ? desktopConfig
                                                                                   : undefined);
    const value = (id) => lhr.audits[id].numericValue;
    const tasks = (lhr.audits['long-tasks'].details?.items || [])
        .map((task) => `${Math.round(task.duration)} ms at ${Math.round(task.startTime)} ` +
                       `(${task.url.replace(url, '') || 'page'})`);
    const result = {score: lhr.categories.performance.score, tbt: value('total-blocking-time'),
                    benchmark: lhr.environment.benchmarkIndex,
                    fcp: value('first-contentful-paint'), lcp: value('largest-contentful-paint')};
    console.log(`${site}, audit ${round + 1}: score ${result.score}, total blocking time ${ms(result.tbt)}, ` +
                `first contentful paint ${ms(result.fcp)}, largest ${ms(result.lcp)}, this machine's ` +
                `benchmark index ${Math.round(result.benchmark)}; long tasks: ` +
                `${tasks.join(', ') || 'none'}`);
    if (lhr.runtimeError) console.log(`  the audit's own error: ${lhr.runtimeError.message}`);
    for (const id of extraCategories) {
      const category = lhr.categories[id];
      const failed = category.auditRefs.map((ref) => lhr.audits[ref.id])
          .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative')
          .map((a) => a.id);
      console.log(`  ${id}: score ${category.score}; failed: ${failed.join(', ') || 'none'}`);
    }
    if (process.env.PORUNE_AUDIT_TASKS) {
      console.log(pageTasks(artifacts.Trace, lhr.audits['long-tasks'].details?.items || [],
                            result.fcp).join('\n'));
    }
    return result;
  } finally {
    await chrome.kill();
    await new Promise((done) => server.close(done));
  }
}
// The page's tasks over 12.5 ms in the audit's trace, from navigation, each marked as before or
// after the first contentful paint, with the events inside that took a tenth of it or more. Each
// is matched, by its length alone, to the simulated long task it likely became (`simulated`: the
// audit's long tasks; two of about the same length can be taken for each other), and marked as
// counted or not (after the simulated first contentful paint, `painted`), with the part counted.
function pageTasks(trace, simulated, painted) {
  const {own, navigation: start, painted: paintedHere} = pageThread(trace.traceEvents);
  const counted = (task) => {
    const twin = simulated.find((long) => Math.abs(long.duration - 4 * task.dur / 1000) < 1.5);
    if (!twin) return '';
    const blocking = Math.min(twin.duration, twin.startTime + twin.duration - painted) - 50;
    return blocking > 0 ? `counts ${Math.round(blocking)} ` : 'does not count ';
  };
  return own.filter((e) => e.name === 'RunTask' && e.dur >= 12500).map((task) => {
    const inside = own.filter((e) => e !== task && e.ts >= task.ts && e.ts < task.ts + task.dur &&
                                     e.dur >= task.dur / 10)
        .slice(0, 6).map((e) => {
          const data = e.args?.data || {};
          const what = (data.url || data.functionName || data.type || '').split('/').pop();
          return `${e.name}${what ? `[${what}]` : ''} ${(e.dur / 1000).toFixed(0)}`;
        });
    return `  ${((task.ts - start) / 1000).toFixed(0).padStart(6)} ms: ` +
           `${(task.dur / 1000).toFixed(1).padStart(5)} ms (ran ` +
           `${task.tdur === undefined ? '?' : (task.tdur / 1000).toFixed(1)} ms) ` +
           `${task.ts + task.dur <= paintedHere ? 'before' : 'after '} the first paint  ` +
           `${counted(task)}${inside.join('; ')}`;
  });
}
const results = new Map(sites.map((site) => [site, []]));
for (let round = 0; round < audits; ++round) {
  for (const site of sites) results.get(site).push(await audit(site, round));
}
for (const [site, figures] of results) {
  const of = (key) => figures.map((r) => r[key]);
  console.log(`${site}, medians of ${audits}: score ${median(of('score'))} (${of('score').join('/')}), total ` +
            `blocking time ${ms(median(of('tbt')))} (${of('tbt').map(Math.round).join('/')}; budget ` +
            `under 150 ms), first contentful paint ${ms(median(of('fcp')))}, largest ` +
            `${ms(median(of('lcp')))}`);
}
