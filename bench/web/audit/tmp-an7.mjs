import {readFileSync} from 'node:fs';
import {pageThread} from '../page_trace.mjs';
const t=JSON.parse(readFileSync(process.argv[2]));
const {navigation}=pageThread(t.traceEvents);
const names=new Map();
for (const e of t.traceEvents) if (e.ph==='M'&&e.name==='thread_name') names.set(`${e.pid}/${e.tid}`, e.args.name);
const viz=[...names].find(([k,v])=>v==='VizCompositorThread')[0];
const cnt=new Map();
for (const e of t.traceEvents) { if (`${e.pid}/${e.tid}`!==viz) continue; if (e.ts<navigation||e.ts>navigation+1500000) continue; const o=cnt.get(e.name)||{n:0,d:0,c:0}; o.n++; o.d+=e.dur||0; o.c+=e.tdur||0; cnt.set(e.name,o);}
for (const [k,o] of [...cnt].sort((a,b)=>b[1].c-a[1].c).slice(0,15)) console.log(k.padEnd(50), o.n, (o.d/1000).toFixed(0), (o.c/1000).toFixed(0));
const shots=t.traceEvents.filter(e=>e.name==='Screenshot'&&e.ts>=navigation&&e.ts<navigation+1500000);
console.log('screenshots', shots.length, shots.map(e=>Math.round((e.ts-navigation)/1000)).join(' '));
