import {readFileSync} from 'node:fs';
import {pageThread} from '../page_trace.mjs';
for (const f of process.argv.slice(2)) {
const t=JSON.parse(readFileSync(f));
const {own,navigation}=pageThread(t.traceEvents);
console.log(f, own.filter(e=>e.name==='RunTask'&&e.dur>=10000).map(e=>`@${Math.round((e.ts-navigation)/1000)} ${(e.dur/1000).toFixed(1)}/${e.tdur!==undefined?(e.tdur/1000).toFixed(1):'?'}`).join('  '));
}
