import {readFileSync} from 'node:fs';
import {pageThread} from '../page_trace.mjs';
for (const f of process.argv.slice(2)) {
const t=JSON.parse(readFileSync(f));
const {own,navigation}=pageThread(t.traceEvents);
const main = own[0];
const urls = new Map();
for (const e of t.traceEvents) if (e.name==='ResourceSendRequest') urls.set(e.args.data.requestId, e.args.data.url.split('/').pop());
const tasks=own.filter(e=>e.name==='RunTask');
const out=[];
for (const e of t.traceEvents.filter(e=>e.pid===main.pid&&e.tid===main.tid&&(e.name==='ResourceFinish'||e.name==='ResourceReceivedData'))) {
  const task = tasks.find(k=>k.ts<=e.ts&&e.ts<=k.ts+k.dur);
  out.push(`${e.name==='ResourceFinish'?'F':'D'} ${urls.get(e.args.data.requestId)} @${Math.round((e.ts-navigation)/1000)} task ${task?(task.dur/1000).toFixed(1):'-'}`);
}
console.log(f, out.join(' | '));
}
