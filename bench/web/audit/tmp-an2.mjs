import {readFileSync} from 'node:fs';
import {pageThread} from '../page_trace.mjs';
const t=JSON.parse(readFileSync(process.argv[2]));
const at = process.argv[3].split(',').map(Number);
const {own,navigation}=pageThread(t.traceEvents);
const tasks=own.filter(e=>e.name==='RunTask'&&e.dur>=10000);
for (const task of tasks.filter(x=>at.includes(Math.round((x.ts-navigation)/1000)))) {
 const all=t.traceEvents.filter(e=>e.pid===task.pid&&e.tid===task.tid&&e.ts>=task.ts&&e.ts<=task.ts+task.dur&&e!==task);
 console.log(Math.round((task.ts-navigation)/1000), task.dur/1000, JSON.stringify(task.args).slice(0,200));
 for (const e of all.slice(0,25)) console.log('   ',e.ph,e.name,e.cat,(e.dur||0)/1000, JSON.stringify(e.args).slice(0,150));
}
