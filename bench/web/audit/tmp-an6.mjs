import {readFileSync} from 'node:fs';
import {pageThread} from '../page_trace.mjs';
const f=process.argv[2];
const t=JSON.parse(readFileSync(f));
const {navigation, painted}=pageThread(t.traceEvents);
const names=new Map(), pnames=new Map();
for (const e of t.traceEvents) { if (e.ph==='M'&&e.name==='thread_name') names.set(`${e.pid}/${e.tid}`, e.args.name); if (e.ph==='M'&&e.name==='process_name') pnames.set(e.pid, e.args.name); }
const ev=t.traceEvents.filter(e=>e.ph==='X'&&e.dur&&e.ts>=navigation-100000&&e.ts<navigation+2000000).sort((a,b)=>a.ts-b.ts);
const end=new Map(); const bins=new Map();
const B=100000;
for (const e of ev){const k=`${e.pid}/${e.tid}`; if ((end.get(k)||0) > e.ts) continue; end.set(k,e.ts+e.dur);
  const name=((pnames.get(e.pid)||'?').slice(0,3)+':'+(names.get(k)||'?')).slice(0,22);
  const bin=Math.floor((e.ts-navigation)/B); const m=bins.get(name)||new Map(); m.set(bin,(m.get(bin)||0)+(e.tdur??0)); bins.set(name,m);}
console.log('first paint at', Math.round((painted-navigation)/1000));
console.log(''.padEnd(24)+Array.from({length:20},(_,i)=>String(i*100).padStart(5)).join(''));
for (const [n,m] of bins) { const tot=[...m.values()].reduce((a,b)=>a+b,0); if (tot<20000) continue; console.log(n.padEnd(24)+Array.from({length:20},(_,i)=>String(Math.round((m.get(i)||0)/1000)).padStart(5)).join('')); }
