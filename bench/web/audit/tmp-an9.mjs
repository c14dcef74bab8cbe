import {readFileSync} from 'node:fs';
import {pageThread} from '../page_trace.mjs';
const f=process.argv[2];
const t=JSON.parse(readFileSync(f+'.json'));
const {own,navigation}=pageThread(t.traceEvents);
const urls = new Map();
for (const e of t.traceEvents) if (e.name==='ResourceSendRequest') urls.set(e.args.data.requestId, e.args.data.url.split('/').pop());
let n=0, cpu=0;
for (const task of own.filter(e=>e.name==='RunTask'&&e.dur>=Number(process.argv[3]||3)*1000)) {
  const inner=t.traceEvents.filter(e=>e.pid===task.pid&&e.tid===task.tid&&e.ts>=task.ts&&e.ts<=task.ts+task.dur&&e!==task);
  const names=[...new Set(inner.map(e=>e.name+(e.args?.data?.functionName?'['+e.args.data.functionName+']':'')+(e.args?.data?.requestId?'['+urls.get(e.args.data.requestId)+']':'')))].slice(0,6);
  n++; cpu+=task.tdur;
  console.log(`  @${Math.round((task.ts-navigation)/1000)} wall ${(task.dur/1000).toFixed(1)} cpu ${(task.tdur/1000).toFixed(1)} ${names.join(' ')}`);
}
console.log(n, 'tasks', (cpu/1000).toFixed(0), 'ms cpu');
