import {readFileSync} from 'node:fs';
import {pageThread} from '../page_trace.mjs';
const trace = JSON.parse(readFileSync(process.argv[2]));
const {own, navigation} = pageThread(trace.traceEvents);
const min = Number(process.argv[3]||10)*1000;
for (const task of own.filter(e => e.name==='RunTask' && e.dur >= min)) {
  console.log(`${((task.ts-navigation)/1000).toFixed(0)} ms: ${(task.dur/1000).toFixed(1)} ms`);
  const inside = own.filter(e => e!==task && e.ts>=task.ts && e.ts < task.ts+task.dur && e.dur >= 1000);
  const stack=[];
  for (const e of inside) {
    while (stack.length && stack[stack.length-1].ts+stack[stack.length-1].dur <= e.ts) stack.pop();
    const data = e.args?.data||{};
    const what = (data.url||data.functionName||data.type||data.name||'').split('/').pop();
    if (stack.length < 5) console.log('  '.repeat(stack.length+1) + `${e.name}${what?`[${what}]`:''} ${(e.dur/1000).toFixed(1)}`);
    stack.push(e);
  }
}
