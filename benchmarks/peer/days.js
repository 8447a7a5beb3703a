// The peer of the 100-year report as a whole process: the three cycles of
// DAYS days (default 36,500) from 21-06-1997 for a birth on 05-03-1975,
// computed by the npm package biorhythm-calculator, one line a day on
// standard output. Install it beside this script first:
//     npm install --prefix benchmarks/peer
//     node benchmarks/peer/days.js [DAYS] >/dev/null
'use strict';
const { calculateBiorhythm } = require('biorhythm-calculator');

const days = Number(process.argv[2] || 36500);
const birth = new Date(1975, 2, 5);
const lines = [];
for (let i = 0; i < days; i += 1) {
  const day = new Date(1997, 5, 21 + i);
  const r = calculateBiorhythm(birth, day);
  lines.push(`${day.toISOString().slice(0, 10)} ${r.physical} ${r.emotional} ${r.intellectual}`);
}
process.stdout.write(`${lines.join('\n')}\n`);
