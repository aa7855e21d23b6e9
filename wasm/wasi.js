'use strict';
/* exported pageweld_wasi */
// Runs pageweld's WebAssembly, a WASI preview 1 command, over files the
// caller gives (the page's in memory, the Node.js command's on disk): the
// twelve imports it makes, the working directory preopened as ".". The
// numbers below are the interface's.
const pageweld_wasi = (() => {
  const errno = {
    success: 0, acces: 2, again: 6, badf: 8, exist: 20, fbig: 22, inval: 28, io: 29,
    isdir: 31, noent: 44, nospc: 51, nosys: 52, notdir: 54, perm: 63, pipe: 64, rofs: 69,
    spipe: 70,
  };
  const filetype = { character_device: 2, directory: 3, regular_file: 4 };
  const oflags = { creat: 1, directory: 2, excl: 4, trunc: 8 };
  const fdflags = { append: 1 };
  const right = { fd_read: 1n << 1n, fd_seek: 1n << 2n, fd_tell: 1n << 5n, fd_write: 1n << 6n };
  // Every right WASI preview 1 names (bits 0 to 28).
  const all_rights = (1n << 29n) - 1n;
  const work_fd = 3;
  const work_name = new TextEncoder().encode('.');

  // Thrown by proc_exit, to leave the program with its status.
  class program_exit {
    constructor(status) {
      this.status = status;
    }
  }

  // The imports of a run with ARGS (the program's name first) over FILES,
  // and start(instance), which gives the exit status. FILES: open(path,
  // how), a file or an error number, for HOW { read, write, create,
  // truncate, exclusive, directory, append }; say(fd, bytes), a write to
  // fd 1 or 2. A file: read(bytes) and write(bytes) give a count,
  // seek(offset, whence) the position (whence 0, 1, 2: from the start,
  // the position, the end), close() an error number; a negative number is
  // an error's.
  function program(args, files) {
    let memory = null;
    const open = new Map();
    let next_fd = work_fd + 1;
    const view = () => new DataView(memory.buffer);
    const bytes_at = (at, length) => new Uint8Array(memory.buffer, at, length);
    const encoded = args.map((arg) => new TextEncoder().encode(`${arg}\0`));

    // The pieces of an iovec list, as [address, length].
    function pieces(iovs, count) {
      const memory_view = view();
      return Array.from({ length: count }, (_, i) =>
        [memory_view.getUint32(iovs + i * 8, true), memory_view.getUint32(iovs + i * 8 + 4, true)]);
    }

    // The bytes of the pieces GIVEN as one run: a single piece (each page of
    // the image) as it stands in memory, which the file is done with when
    // its write returns.
    function joined(given) {
      if (given.length === 1) {
        return bytes_at(...given[0]);
      }
      const bytes = new Uint8Array(given.reduce((sum, [, length]) => sum + length, 0));
      let at = 0;
      for (const [from, length] of given) {
        bytes.set(bytes_at(from, length), at);
        at += length;
      }
      return bytes;
    }

    const imports = {
      args_sizes_get(count_at, size_at) {
        view().setUint32(count_at, encoded.length, true);
        view().setUint32(size_at, encoded.reduce((sum, arg) => sum + arg.length, 0), true);
        return errno.success;
      },
      args_get(argv_at, buffer_at) {
        let at = buffer_at;
        encoded.forEach((arg, i) => {
          view().setUint32(argv_at + i * 4, at, true);
          bytes_at(at, arg.length).set(arg);
          at += arg.length;
        });
        return errno.success;
      },
      fd_prestat_get(fd, prestat_at) {
        if (fd !== work_fd) {
          return errno.badf;
        }
        view().setUint8(prestat_at, 0);
        view().setUint32(prestat_at + 4, work_name.length, true);
        return errno.success;
      },
      fd_prestat_dir_name(fd, path_at, length) {
        if (fd !== work_fd) {
          return errno.badf;
        }
        if (length < work_name.length) {
          return errno.inval;
        }
        bytes_at(path_at, work_name.length).set(work_name);
        return errno.success;
      },
      // Standard input, output and error are terminals; no right to seek
      // is what makes them one to the C library.
      fd_fdstat_get(fd, stat_at) {
        const [type, rights] = fd <= 2 ? [filetype.character_device,
          all_rights & ~(right.fd_seek | right.fd_tell)]
          : fd === work_fd ? [filetype.directory, all_rights]
            : open.has(fd) ? [filetype.regular_file, all_rights] : [null, 0n];
        if (type === null) {
          return errno.badf;
        }
        const stat = view();
        stat.setUint8(stat_at, type);
        stat.setUint16(stat_at + 2, 0, true);
        stat.setBigUint64(stat_at + 8, rights, true);
        stat.setBigUint64(stat_at + 16, all_rights, true);
        return errno.success;
      },
      fd_fdstat_set_flags() {
        return errno.nosys;
      },
      path_open(dir_fd, _dir_flags, path_at, path_length, open_flags, rights, _inherited,
        fd_flags, fd_at) {
        if (dir_fd !== work_fd) {
          return errno.badf;
        }
        const path = new TextDecoder().decode(bytes_at(path_at, path_length));
        const file = files.open(path, {
          read: (rights & right.fd_read) !== 0n,
          write: (rights & right.fd_write) !== 0n,
          create: (open_flags & oflags.creat) !== 0,
          truncate: (open_flags & oflags.trunc) !== 0,
          exclusive: (open_flags & oflags.excl) !== 0,
          directory: (open_flags & oflags.directory) !== 0,
          append: (fd_flags & fdflags.append) !== 0,
        });
        if (typeof file === 'number') {
          return file;
        }
        open.set(next_fd, file);
        view().setUint32(fd_at, next_fd, true);
        next_fd += 1;
        return errno.success;
      },
      fd_read(fd, iovs, count, read_at) {
        const file = open.get(fd);
        if (file === undefined) {
          return errno.badf;
        }
        let total = 0;
        for (const [at, length] of pieces(iovs, count)) {
          const read = file.read(bytes_at(at, length));
          if (read < 0) {
            return -read;
          }
          total += read;
          if (read < length) {
            break;
          }
        }
        view().setUint32(read_at, total, true);
        return errno.success;
      },
      // What one call hands over reaches the file in one write.
      fd_write(fd, iovs, count, written_at) {
        const file = open.get(fd);
        if (file === undefined && fd !== 1 && fd !== 2) {
          return errno.badf;
        }
        const bytes = joined(pieces(iovs, count).filter(([, length]) => length > 0));
        let written = 0;
        if (bytes.length > 0) {
          written = file === undefined ? files.say(fd, bytes) : file.write(bytes);
        }
        if (written < 0) {
          return -written;
        }
        view().setUint32(written_at, written, true);
        return errno.success;
      },
      fd_seek(fd, offset, whence, position_at) {
        const file = open.get(fd);
        if (file === undefined) {
          return fd <= 2 ? errno.spipe : errno.badf;
        }
        if (whence > 2) {
          return errno.inval;
        }
        const position = file.seek(Number(offset), whence);
        if (position < 0) {
          return -position;
        }
        view().setBigUint64(position_at, BigInt(position), true);
        return errno.success;
      },
      fd_close(fd) {
        const file = open.get(fd);
        if (file === undefined) {
          return errno.badf;
        }
        open.delete(fd);
        return file.close();
      },
      proc_exit(status) {
        throw new program_exit(status);
      },
    };

    function start(instance) {
      memory = instance.exports.memory;
      try {
        instance.exports._start();
        return 0;
      } catch (error) {
        if (error instanceof program_exit) {
          return error.status;
        }
        throw error;
      } finally {
        open.forEach((file) => file.close());
        open.clear();
      }
    }

    return { imports: { wasi_snapshot_preview1: imports }, start };
  }

  // Files in memory, for the page, at first GIVEN ([name, bytes]): FILES
  // for program(), with bytes(name), a file's bytes or null, and said(),
  // the lines said, without the last newline.
  function memory_files(given) {
    const kept = new Map(given.map(([name, bytes]) => [name, { bytes, length: bytes.length }]));
    const said = [];
    const decoder = new TextDecoder();

    function file(entry, how) {
      let position = 0;
      return {
        read(target) {
          if (!how.read) {
            return -errno.badf;
          }
          const count = Math.max(0, Math.min(target.length, entry.length - position));
          target.set(entry.bytes.subarray(position, position + count));
          position += count;
          return count;
        },
        write(bytes) {
          if (!how.write) {
            return -errno.badf;
          }
          const start = how.append ? entry.length : position;
          const end = start + bytes.length;
          if (end > entry.bytes.length) {
            const grown = new Uint8Array(Math.max(end, entry.bytes.length * 2));
            grown.set(entry.bytes.subarray(0, entry.length));
            entry.bytes = grown;
          }
          entry.bytes.set(bytes, start);
          entry.length = Math.max(entry.length, end);
          position = end;
          return bytes.length;
        },
        seek(offset, whence) {
          const to = [0, position, entry.length][whence] + offset;
          if (to < 0) {
            return -errno.inval;
          }
          position = to;
          return position;
        },
        close: () => errno.success,
      };
    }

    return {
      open(name, how) {
        if (how.directory) {
          return kept.has(name) ? errno.notdir : errno.noent;
        }
        if (kept.has(name) && how.create && how.exclusive) {
          return errno.exist;
        }
        if (!kept.has(name) && !how.create) {
          return errno.noent;
        }
        if (!kept.has(name) || how.truncate) {
          kept.set(name, { bytes: new Uint8Array(0), length: 0 });
        }
        return file(kept.get(name), how);
      },
      say(_fd, bytes) {
        said.push(decoder.decode(bytes, { stream: true }));
        return bytes.length;
      },
      bytes(name) {
        const entry = kept.get(name);
        return entry === undefined ? null : entry.bytes.slice(0, entry.length);
      },
      said: () => said.join('').replace(/\n$/, ''),
    };
  }

  // Runs the compiled MODULE with ARGS over FILES, in an instance of its
  // own; gives the exit status.
  async function run(module, args, files) {
    const { imports, start } = program(args, files);
    return start(await WebAssembly.instantiate(module, imports));
  }

  return { errno, program, memory_files, run };
})();
