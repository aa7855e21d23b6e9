// Calculator files as link software writes them, for the page's tests,
// written down from the format: "**TI83F*" and 1A 0A 00, a comment, at byte
// 53 the length of the data from byte 55 (the file's size less 57), the
// variable's entry from byte 55 with its name in bytes 60 to 67 (padded
// with zeros), and in the last two bytes the low 16 bits of the sum of the
// data's bytes, both numbers little-endian.
import { randomBytes } from 'node:crypto';

const page_offset = 74;

// A calculator file of SIZE bytes (at least 76) whose page, at byte 74, is
// PAGE (random bytes where it is not given), holding the variable VARIABLE
// (a random name where it is not given); the rest is random.
export function calculator_file(size, page = randomBytes(Math.min(16384, size - page_offset - 2)),
  variable = null) {
  const bytes = randomBytes(size);
  Buffer.from('**TI83F*\x1a\x0a\x00', 'latin1').copy(bytes, 0);
  bytes.writeUInt16LE(size - 57, 53);
  if (variable !== null) {
    Buffer.alloc(8).copy(bytes, 60);
    Buffer.from(variable, 'latin1').copy(bytes, 60);
  }
  page.copy(bytes, page_offset);
  let sum = 0;
  for (let i = 55; i < size - 2; i += 1) {
    sum += bytes[i];
  }
  bytes.writeUInt16LE(sum & 0xffff, size - 2);
  return bytes;
}

// BYTES with one byte of its data changed, so that its checksum is wrong.
export function damaged(bytes) {
  const copy = Buffer.from(bytes);
  copy[1000] ^= 0x01;
  return copy;
}

// Page I of a dump for the benchmarks: bytes that vary, as a calculator's
// do, the same every run (a page one byte throughout is one the page says
// is blank).
export const varied_page = (i) => Buffer.from(Array.from({ length: 16384 },
  (_, j) => (j * 31 + i) % 251));
