// Usage: node bench/floor.js
// The floor for the Node.js command's whole run: the job of `pageweld -z`
// written in plain Node.js JavaScript, without the WebAssembly and its
// runtime. It reads the page at byte 74 of D84SE1.8xp and D84SE2.8xp and
// writes xz.rom: 111 erased pages, the first page, 15 erased pages, the
// second page. It checks nothing that the tool checks; it only times.
'use strict';
const fs = require('fs');

const page_size = 16384;
const page_offset = 74;

function read_page(name) {
  const page = Buffer.alloc(page_size);
  const fd = fs.openSync(name, 'r');
  fs.readSync(fd, page, 0, page_size, page_offset);
  fs.closeSync(fd);
  return page;
}

const first = read_page('D84SE1.8xp');
const second = read_page('D84SE2.8xp');
const erased = Buffer.alloc(page_size, 0xff);
const image = fs.openSync('xz.rom', 'w');
const write_erased = (count) => {
  for (let i = 0; i < count; i += 1) {
    fs.writeSync(image, erased);
  }
};
write_erased(111);
fs.writeSync(image, first);
write_erased(15);
fs.writeSync(image, second);
fs.closeSync(image);
console.log('xz.rom was successfully created');
