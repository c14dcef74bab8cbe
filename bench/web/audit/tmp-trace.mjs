import {resolve} from 'node:path';
import {writeFileSync} from 'node:fs';
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';
import {serve} from '../../../web/serve.mjs';
const site = resolve(process.argv[2]);
const FLAGS = ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'];
for (let i = 0; i < Number(process.argv[4]||1); ++i) {
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const chrome = await chromeLauncher.launch({chromePath: '/usr/bin/chromium', chromeFlags: FLAGS});
const {lhr, artifacts} = await lighthouse(url, {port: chrome.port, onlyCategories: ['performance'], output: 'json', logLevel: 'error'});
console.log(i, lhr.audits['total-blocking-time'].numericValue, JSON.stringify(lhr.audits['long-tasks'].details?.items.map(t=>[Math.round(t.startTime),Math.round(t.duration),t.url.replace(url,'')])));
writeFileSync(process.argv[3] + i + '.json', JSON.stringify(artifacts.Trace));
writeFileSync(process.argv[3] + i + '.lhr.json', JSON.stringify(lhr));
await chrome.kill(); await new Promise((d) => server.close(d));
}
