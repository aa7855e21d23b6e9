// The ends of the reads that the update step asked for, as the browser
// gives them, for the tables that take the step through event sequences:
// answer_reads(rules, effects, answered, take, sizes) takes (TAKE) the
// sizes of the last read_sizes of EFFECTS (unless SIZES is false), then
// the heads of every read_heads, each unless ANSWERED (a Set, which it adds
// them to) holds it. A file is { name, size, lastModified, bytes }.
export function answer_reads(rules, effects, answered, take, sizes = true) {
  const sized = effects.filter((effect) => effect.kind === 'read_sizes').at(-1);
  if (sizes && sized !== undefined && !answered.has(sized)) {
    answered.add(sized);
    take({ type: 'sizes_read', run: sized.run, sizes: sized.files.map(({ id, file }) =>
      ({ id, size: file.size, modified: file.lastModified })) });
  }
  for (const asked of effects.filter((effect) => effect.kind === 'read_heads' &&
    !answered.has(effect))) {
    answered.add(asked);
    take({ type: 'heads_read', run: asked.run, heads: asked.files.map(({ id, file }) =>
      ({ id, head: new Uint8Array(file.bytes.subarray(0, rules.read_length(file.size))) })) });
  }
}
