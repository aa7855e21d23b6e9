/* global pageweld_wasi, pageweld_wasm */
// The Node.js command: pageweld's WebAssembly, run through wasi.js over the
// working directory, with the command's arguments; it exits with main's
// status. The build puts this after wasi.js and the program's bytes, as
// pageweld_wasm (base64), into one script.
(() => {
  const fs = require('fs');
  const { errno } = pageweld_wasi;
  // Node.js's error codes as WASI's numbers; any other is an I/O error.
  const errnos = {
    EACCES: errno.acces, EAGAIN: errno.again, EBADF: errno.badf, EEXIST: errno.exist,
    EFBIG: errno.fbig, EINVAL: errno.inval, EISDIR: errno.isdir, ENOENT: errno.noent,
    ENOSPC: errno.nospc, ENOTDIR: errno.notdir, EPERM: errno.perm, EPIPE: errno.pipe,
    EROFS: errno.rofs, ESPIPE: errno.spipe,
  };
  const error_number = (error) => errnos[error.code] ?? errno.io;

  // Gives what RUN gives (a count or a position), or its error number,
  // negative, where it throws.
  function counted(run) {
    try {
      return run();
    } catch (error) {
      return -error_number(error);
    }
  }

  // The file open as FD, as STATS describe it. Node.js has no seek: a
  // regular file is read and written at the position kept here; a device
  // too, once a seek has set it (a device the system cannot seek, a
  // terminal, then fails the read where the tool's seek would have failed);
  // anything else (a pipe) at its own position, and cannot seek.
  function disk_file(fd, stats) {
    let position = 0;
    let positioned = stats.isFile();
    const seekable = positioned || stats.isCharacterDevice() || stats.isBlockDevice();
    const at = () => (positioned ? position : null);
    const moved = (count) => {
      position += count;
      return count;
    };
    return {
      read: (bytes) => counted(() => moved(fs.readSync(fd, bytes, 0, bytes.length, at()))),
      write: (bytes) => counted(() => moved(fs.writeSync(fd, bytes, 0, bytes.length, at()))),
      seek: (offset, whence) => (seekable ? counted(() => {
        const to = [0, position, fs.fstatSync(fd).size][whence] + offset;
        if (to < 0) {
          return -errno.inval;
        }
        position = to;
        positioned = true;
        return position;
      }) : -errno.spipe),
      close: () => {
        try {
          fs.closeSync(fd);
          return errno.success;
        } catch (error) {
          return error_number(error);
        }
      },
    };
  }

  const { constants } = fs;
  const files = {
    open(path, how) {
      const access = how.read && how.write ? constants.O_RDWR
        : how.write ? constants.O_WRONLY : constants.O_RDONLY;
      const flags = [[how.create, constants.O_CREAT], [how.truncate, constants.O_TRUNC],
        [how.exclusive, constants.O_EXCL], [how.directory, constants.O_DIRECTORY ?? 0],
        [how.append, constants.O_APPEND]].reduce((all, [wanted, flag]) =>
        (wanted ? all | flag : all), access);
      let fd = null;
      try {
        fd = fs.openSync(path, flags, 0o666);
        return disk_file(fd, fs.fstatSync(fd));
      } catch (error) {
        if (fd !== null) {
          counted(() => fs.closeSync(fd));
        }
        return error_number(error);
      }
    },
    say: (fd, bytes) => counted(() => fs.writeSync(fd, bytes)),
  };

  const { imports, start } = pageweld_wasi.program(['pageweld', ...process.argv.slice(2)], files);
  const program_module = new WebAssembly.Module(Buffer.from(pageweld_wasm, 'base64'));
  process.exitCode = start(new WebAssembly.Instance(program_module, imports));
})();
