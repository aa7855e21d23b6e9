// Usage: node bench/paired.js RUNS NAME=COMMAND...
// Times whole runs of each COMMAND (words split on spaces) in the working
// directory, RUNS rounds of one run of each, in turn and in the opposite
// order every other round, so that a slow spell of the machine falls on all
// of them alike. Prints a Markdown table: each command's mean and median,
// and the median of its per-round ratios against the first command and
// against the second (the references), one figure a round, not a ratio of
// means. Exit statuses are not looked at.
'use strict';
const { spawnSync } = require('child_process');

const runs = Number(process.argv[2]);
const commands = process.argv.slice(3).map((argument) => {
  const at = argument.indexOf('=');
  const [file, ...args] = argument.slice(at + 1).split(' ').filter((word) => word !== '');
  return { name: argument.slice(0, at), file, args, times: [] };
});

const run_once = ({ file, args }) => {
  const started = process.hrtime.bigint();
  spawnSync(file, args, { stdio: 'ignore' });
  return Number(process.hrtime.bigint() - started) / 1e6;
};
for (let round = 0; round < 5; round += 1) {
  commands.forEach(run_once);
}
for (let round = 0; round < runs; round += 1) {
  const order = round % 2 === 0 ? commands : [...commands].reverse();
  for (const command of order) {
    command.times.push(run_once(command));
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
const spread = (values) => Math.sqrt(mean(values.map((value) => (value - mean(values)) ** 2)));
const against = (command, reference) =>
  median(command.times.map((time, round) => time / reference.times[round])).toFixed(2);
const [first, second] = commands;
console.log(`| command | mean [ms] | median [ms] | against \`${first.name}\` | against \`${second.name}\` |`);
console.log('|:---|---:|---:|---:|---:|');
for (const command of commands) {
  console.log(`| \`${command.name}\` | ${mean(command.times).toFixed(1)} ± ` +
    `${spread(command.times).toFixed(1)} | ${median(command.times).toFixed(1)} | ` +
    `${against(command, first)} | ${against(command, second)} |`);
}
