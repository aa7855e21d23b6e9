// Pages timed side by side, for the page's benchmarks: each round times
// every page once, the order reversed every other round, so that no page
// is always the first (or last) of a round.
import { engines } from '../tests/web/engines.mjs';

// The median of VALUES.
export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// ROUNDS rounds of MEASURE(i), for each page i of COUNT; gives, by page,
// what each round's MEASURE gave.
export async function side_by_side(count, rounds, measure) {
  const measured = Array.from({ length: count }, () => []);
  for (let round = 0; round < rounds; round += 1) {
    const order = measured.map((values, i) => i);
    for (const i of round % 2 === 0 ? order : order.reverse()) {
      measured[i].push(await measure(i));
    }
  }
  return measured;
}

// The median of page I's times of MEASURED (by page, as side_by_side gives
// them) in ms, and, but for the first page, against the first page's.
export const against = (measured, i) => `${Math.round(median(measured[i]))} ms` +
  (i === 0 ? '' : ` (${(median(measured[i]) / median(measured[0])).toFixed(2)}x)`);

// The times of FIELD in MEASURED, by page as side_by_side gives them, each
// measure an object of times.
export const field_of = (measured, field) => measured.map((page) =>
  page.map((time) => time[field]));

// Runs RUN(session, name, version) in a browser of each engine NAMES names
// (tests/web/engines.mjs's), started with DIR for its downloads, and closes
// it; an engine that cannot start here is said to be skipped.
export async function in_each_engine(names, dir, run) {
  for (const name of names) {
    const started = await engines[name].start(dir);
    if (started.skip !== undefined) {
      console.log(`${name}: skipped: ${started.skip}`);
      continue;
    }
    const { session, version } = started;
    try {
      await run(session, name, version);
    } finally {
      await session.close();
    }
  }
}
