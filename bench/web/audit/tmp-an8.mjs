import {readFileSync} from 'node:fs';
import {pageThread} from '../page_trace.mjs';
for (const f of process.argv.slice(2)) {
const t=JSON.parse(readFileSync(f+'.json')); const lhr=JSON.parse(readFileSync(f+'.lhr.json'));
const fcp=lhr.audits['first-contentful-paint'].numericValue;
const sim=lhr.audits['long-tasks'].details?.items||[];
const {own,navigation}=pageThread(t.traceEvents);
const urls = new Map();
for (const e of t.traceEvents) if (e.name==='ResourceSendRequest') urls.set(e.args.data.requestId, e.args.data.url.split('/').pop());
console.log(f, 'TBT', Math.round(lhr.audits['total-blocking-time'].numericValue), 'fcp', Math.round(fcp));
for (const task of own.filter(e=>e.name==='RunTask'&&e.dur>=12500)) {
  const twin=sim.find(l=>Math.abs(l.duration-4*task.dur/1000)<1.5);
  const blocking= twin? Math.min(twin.duration, twin.startTime+twin.duration-fcp)-50 : NaN;
  const inner=t.traceEvents.filter(e=>e.pid===task.pid&&e.tid===task.tid&&e.ts>=task.ts&&e.ts<=task.ts+task.dur&&e!==task);
  const top=inner.filter(e=>e.dur>=task.dur/10).slice(0,3).map(e=>e.name+'['+((e.args?.data?.functionName||e.args?.data?.url||'').split('/').pop())+']');
  const res=inner.filter(e=>e.name==='ResourceFinish').map(e=>'got '+urls.get(e.args.data.requestId));
  console.log(`  @${Math.round((task.ts-navigation)/1000)} wall ${(task.dur/1000).toFixed(1)} cpu ${(task.tdur/1000).toFixed(1)} ${blocking>0?'COUNTS '+Math.round(blocking):''} ${top.join(' ')} ${res.join(' ')}`);
}
}
