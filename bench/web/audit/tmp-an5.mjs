import {readFileSync} from 'node:fs';
import {pageThread} from '../page_trace.mjs';
for (const f of process.argv.slice(2)) {
const t=JSON.parse(readFileSync(f));
const {navigation}=pageThread(t.traceEvents);
const names=new Map(), pnames=new Map();
for (const e of t.traceEvents) { if (e.ph==='M'&&e.name==='thread_name') names.set(`${e.pid}/${e.tid}`, e.args.name); if (e.ph==='M'&&e.name==='process_name') pnames.set(e.pid, e.args.name); }
const by=new Map();
// top-level X events per thread: only count events not nested inside another X on the same thread
const ev=t.traceEvents.filter(e=>e.ph==='X'&&e.dur&&e.ts>=navigation&&e.ts<navigation+1500000).sort((a,b)=>a.ts-b.ts);
const end=new Map();
for (const e of ev){const k=`${e.pid}/${e.tid}`; if ((end.get(k)||0) > e.ts) continue; end.set(k,e.ts+e.dur); const o=by.get(k)||{wall:0,cpu:0}; o.wall+=e.dur; o.cpu+=(e.tdur??0); by.set(k,o);}
console.log(f);
for (const [k,o] of [...by].sort((a,b)=>b[1].wall-a[1].wall).slice(0,20)) console.log(`  ${(pnames.get(Number(k.split('/')[0]))||'?').padEnd(12)} ${(names.get(k)||k).padEnd(28)} wall ${(o.wall/1000).toFixed(0).padStart(5)} cpu ${(o.cpu/1000).toFixed(0).padStart(5)}`);
}
