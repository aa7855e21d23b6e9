// Overrides of two functions of Emscripten's JavaScript runtime, for the
// Node.js command's start-up; written against Emscripten 3.1.6 (Debian 12),
// whose src/library.js and src/library_wasi.js hold the originals. Linked
// with --js-library, which replaces a runtime function of the same name.
mergeInto(LibraryManager.library, {
  // Replaces $getRandomDevice, which the runtime calls at start to make
  // /dev/random and /dev/urandom. The original looks at globalThis.crypto at
  // once, which makes Node.js load its crypto modules; this one looks only
  // when a program first reads a random byte, which pageweld never does.
  $getRandomDevice: function() {
    var device = null;
    return function() {
      if (device === null) {
        if (typeof crypto === 'object' && typeof crypto['getRandomValues'] === 'function') {
          var buffer = new Uint8Array(1);
          device = function() { crypto.getRandomValues(buffer); return buffer[0]; };
        } else {
          var crypto_module = require('crypto');
          device = function() { return crypto_module['randomBytes'](1)[0]; };
        }
      }
      return device();
    };
  },

  // Replaces fd_write, which writes each piece that the C library hands it
  // with a write of its own. The C library's buffered writes come as the
  // buffer followed by a piece of zero bytes; this one skips the empty
  // pieces, so that each buffer reaches the file in one system call. It
  // reports what the original reports: the bytes written, or the error.
  fd_write__sig: 'iiiii',
  fd_write__deps: ['$FS', '$SYSCALLS'],
  fd_write: function(fd, iov, iovcnt, pnum) {
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      var written = 0;
      for (var i = 0; i < iovcnt; i++) {
        var ptr = HEAP32[(iov + i * 8) >> 2];
        var len = HEAP32[(iov + i * 8 + 4) >> 2];
        if (len === 0) continue;
        var count = FS.write(stream, HEAP8, ptr, len);
        if (count < 0) return -1;
        written += count;
      }
      HEAP32[pnum >> 2] = written;
      return 0;
    } catch (e) {
      if (typeof FS === 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },
});
