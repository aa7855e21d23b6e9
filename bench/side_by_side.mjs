// Pages timed side by side, for the page's benchmarks: each round times
// every page once, the order reversed every other round, so that no page
// is always the first (or last) of a round.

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
