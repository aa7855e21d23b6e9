// Usage: node tests/web/wasi_test.mjs [pageweld.wasm]
// The program's loader, wasm/wasi.js, under Node.js: each import it offers,
// called as the program calls it, on a memory of the test's own, against
// stand-in files that record what reaches them; the files in memory that
// the page gives it; and, given the program, pageweld.wasm, the program run
// through it as the page runs it: its images byte for byte, its lines, the
// files it opens and in which order, each page in one write, and its
// failures where a file cannot be opened, read or written. The Node.js
// command's files on disk are the end-to-end suite's, run on that command.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import test from 'node:test';
import vm from 'node:vm';
import { models_with_images } from './model_images.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const wasi = vm.runInThisContext(
  `${readFileSync(join(root, 'wasm', 'wasi.js'), 'utf8')}\npageweld_wasi;`);
const program_path = process.argv[2] ?? null;

// WASI's error numbers, as the interface states them.
const badf = 8;
const inval = 28;
const io = 29;
const noent = 44;
const nospc = 51;
const nosys = 52;
const spipe = 70;
const acces = 2;
const exist = 20;
const notdir = 54;

// Runs BODY(call, memory) as the program's _start, with ARGS and FILES;
// CALL(name, ...args) calls an import. Gives the exit status and what BODY
// gave.
function as_program(body, { args = ['pageweld'], files = stand_in_files() } = {}) {
  const { imports, start } = wasi.program(args, files);
  const memory = new WebAssembly.Memory({ initial: 1 });
  const call = (name, ...values) => imports.wasi_snapshot_preview1[name](...values);
  let gave;
  const status = start({ exports: { memory, _start: () => {
    gave = body(call, memory);
  } } });
  return { status, gave };
}

// Files that record every call: OPENED holds [path, how] of each open,
// CALLS [what, ...] of each file's calls and of each say. A file reads
// READ_AT_MOST bytes a call, and gives the results of RESULTS where set.
function stand_in_files({ opens = () => null, read_at_most = 1000, results = {} } = {}) {
  const opened = [];
  const calls = [];
  return {
    opened,
    calls,
    open(path, how) {
      opened.push([path, how]);
      const refused = opens(path);
      if (refused !== null) {
        return refused;
      }
      return {
        read: (bytes) => {
          calls.push(['read', bytes.length]);
          const count = Math.min(read_at_most, bytes.length);
          bytes.fill(7, 0, count);
          return results.read ?? count;
        },
        write: (bytes) => {
          calls.push(['write', [...bytes]]);
          return results.write ?? bytes.length;
        },
        seek: (offset, whence) => {
          calls.push(['seek', offset, whence]);
          return results.seek ?? 1000 + offset;
        },
        close: () => {
          calls.push(['close']);
          return results.close ?? 0;
        },
      };
    },
    say: (fd, bytes) => {
      calls.push(['say', fd, new TextDecoder().decode(bytes)]);
      return bytes.length;
    },
  };
}

const u32 = (memory, at) => new DataView(memory.buffer).getUint32(at, true);
const u64 = (memory, at) => new DataView(memory.buffer).getBigUint64(at, true);
const text_at = (memory, at, length) =>
  new TextDecoder().decode(new Uint8Array(memory.buffer, at, length));
function put(memory, at, bytes) {
  new Uint8Array(memory.buffer).set(bytes, at);
}
// Writes an iovec list at AT of PIECES, [address, length] each.
function put_iovs(memory, at, pieces) {
  const view = new DataView(memory.buffer);
  pieces.forEach(([address, length], i) => {
    view.setUint32(at + i * 8, address, true);
    view.setUint32(at + i * 8 + 4, length, true);
  });
}
// Opens PATH through path_open with RIGHTS and OPEN_FLAGS; gives its result
// and the new fd.
function open_through(call, memory, path, { rights = 2n, open_flags = 0, fd_flags = 0 } = {}) {
  const bytes = new TextEncoder().encode(path);
  put(memory, 4096, bytes);
  const result = call('path_open', 3, 1, 4096, bytes.length, open_flags, rights, 0n, fd_flags, 64);
  return [result, u32(memory, 64)];
}

test('the arguments: their count and size, then each as UTF-8 with its NUL', () => {
  const { gave } = as_program((call, memory) => [
    call('args_sizes_get', 16, 20), u32(memory, 16), u32(memory, 20),
    call('args_get', 100, 200), [0, 1, 2].map((i) => u32(memory, 100 + i * 4)),
    text_at(memory, 200, 15)], { args: ['pageweld', '-z', 'é'] });
  assert.deepEqual(gave, [0, 3, 15, 0, [200, 209, 212], 'pageweld\0-z\0é\0']);
});

test('the one directory is the working directory, fd 3, named "."', () => {
  const { gave } = as_program((call, memory) => [
    call('fd_prestat_get', 3, 16), new Uint8Array(memory.buffer)[16], u32(memory, 20),
    call('fd_prestat_dir_name', 3, 32, 1), text_at(memory, 32, 1),
    call('fd_prestat_dir_name', 3, 32, 0), call('fd_prestat_get', 4, 16),
    call('fd_prestat_dir_name', 4, 32, 1)]);
  assert.deepEqual(gave, [0, 0, 1, 0, '.', inval, badf, badf]);
});

test('what each fd is: standard streams that cannot seek, the directory, files', () => {
  const { gave } = as_program((call, memory) => {
    const stat = (fd) => [call('fd_fdstat_get', fd, 32), new Uint8Array(memory.buffer)[32],
      u64(memory, 40), u64(memory, 48)];
    const [, fd] = open_through(call, memory, 'D84SE1.8xp');
    return [stat(1), stat(2), stat(3), stat(fd), call('fd_fdstat_get', fd + 1, 32),
      call('fd_fdstat_set_flags', fd, 1)];
  });
  const all = (1n << 29n) - 1n;
  const no_seek = all & ~((1n << 2n) | (1n << 5n));
  assert.deepEqual(gave, [[0, 2, no_seek, all], [0, 2, no_seek, all], [0, 3, all, all],
    [0, 4, all, all], badf, nosys]);
});

test('path_open: what the rights and flags ask, the new fd, and a refusal as it is', () => {
  const files = stand_in_files({ opens: (path) => (path === 'gone' ? noent : null) });
  const { gave } = as_program((call, memory) => [
    open_through(call, memory, 'D84SE1.8xp', { rights: 2n | 4n }),
    open_through(call, memory, 'xz.rom', { rights: 64n, open_flags: 1 | 8 }),
    open_through(call, memory, 'new', { rights: 2n | 64n, open_flags: 1 | 4, fd_flags: 1 }),
    open_through(call, memory, 'folder', { open_flags: 2 }),
    call('path_open', 4, 1, 4096, 4, 0, 2n, 0n, 0, 64),
    open_through(call, memory, 'gone')[0]], { files });
  assert.deepEqual(gave, [[0, 4], [0, 5], [0, 6], [0, 7], badf, noent]);
  const how = (read, write, create, truncate, exclusive, directory, append) =>
    ({ read, write, create, truncate, exclusive, directory, append });
  assert.deepEqual(files.opened, [
    ['D84SE1.8xp', how(true, false, false, false, false, false, false)],
    ['xz.rom', how(false, true, true, true, false, false, false)],
    ['new', how(true, true, true, false, true, false, true)],
    ['folder', how(true, false, false, false, false, true, false)],
    ['gone', how(true, false, false, false, false, false, false)]]);
});

test('fd_read fills the pieces in turn, stops at a short read, and gives an error as it is', () => {
  const cases = [
    ['two pieces, read whole', 1000, {}, [[0, 30]], ['read', 10], ['read', 20], ['close']],
    ['a short read ends it', 5, {}, [[0, 5]], ['read', 10], ['close']],
    ['an error', 1000, { read: -io }, [[io, null]], ['read', 10], ['close']],
  ];
  for (const [what, read_at_most, results, [[result, count]], ...reads] of cases) {
    const files = stand_in_files({ read_at_most, results });
    const { gave } = as_program((call, memory) => {
      const [, fd] = open_through(call, memory, 'D84SE1.8xp');
      put_iovs(memory, 128, [[1024, 10], [2048, 20]]);
      new DataView(memory.buffer).setUint32(72, 0xdead, true);
      const got = call('fd_read', fd, 128, 2, 72);
      return [got, got === 0 ? u32(memory, 72) : null];
    }, { files });
    assert.deepEqual(gave, [result, count], what);
    assert.deepEqual(files.calls, reads, what);
  }
  assert.equal(as_program((call) => call('fd_read', 0, 128, 0, 72)).gave, badf);
});

test('fd_write hands over what one call gives in one write, and gives an error as it is', () => {
  const files = stand_in_files();
  const { gave } = as_program((call, memory) => {
    const [, fd] = open_through(call, memory, 'xz.rom', { rights: 64n, open_flags: 9 });
    put(memory, 1024, [1, 2, 3, 4, 5]);
    put(memory, 2048, [6, 7, 8]);
    put(memory, 3072, new TextEncoder().encode('xz.rom was successfully created\n'));
    put_iovs(memory, 128, [[1024, 0], [1024, 5], [2048, 3]]);
    put_iovs(memory, 160, [[3072, 32]]);
    put_iovs(memory, 192, [[1024, 0]]);
    return [call('fd_write', fd, 128, 3, 72), u32(memory, 72), call('fd_write', 1, 160, 1, 72),
      u32(memory, 72), call('fd_write', fd, 192, 1, 72), u32(memory, 72),
      call('fd_write', 9, 160, 1, 72)];
  }, { files });
  assert.deepEqual(gave, [0, 8, 0, 32, 0, 0, badf]);
  assert.deepEqual(files.calls, [['write', [1, 2, 3, 4, 5, 6, 7, 8]],
    ['say', 1, 'xz.rom was successfully created\n'], ['close']]);

  const full = stand_in_files({ results: { write: -nospc } });
  const failed = as_program((call, memory) => {
    const [, fd] = open_through(call, memory, 'xz.rom', { rights: 64n, open_flags: 9 });
    put_iovs(memory, 128, [[1024, 5]]);
    return call('fd_write', fd, 128, 1, 72);
  }, { files: full });
  assert.equal(failed.gave, nospc);
});

test('fd_seek: the offset and whence as given, the new position as 64 bits', () => {
  const files = stand_in_files();
  const { gave } = as_program((call, memory) => {
    const [, fd] = open_through(call, memory, 'D84SE1.8xp');
    return [call('fd_seek', fd, 74n, 0, 72), u64(memory, 72), call('fd_seek', fd, -5n, 2, 72),
      u64(memory, 72), call('fd_seek', fd, 0n, 3, 72), call('fd_seek', 1, 0n, 1, 72),
      call('fd_seek', 9, 0n, 0, 72)];
  }, { files });
  assert.deepEqual(gave, [0, 1074n, 0, 995n, inval, spipe, badf]);
  assert.deepEqual(files.calls, [['seek', 74, 0], ['seek', -5, 2], ['close']]);
  const refused = as_program((call, memory) => call('fd_seek',
    open_through(call, memory, 'D84SE1.8xp')[1], 0n, 0, 72),
  { files: stand_in_files({ results: { seek: -spipe } }) });
  assert.equal(refused.gave, spipe);
});

test('fd_close gives the file\'s result once; the fd is gone after it', () => {
  const files = stand_in_files({ results: { close: io } });
  const { gave } = as_program((call, memory) => {
    const [, fd] = open_through(call, memory, 'xz.rom', { rights: 64n, open_flags: 9 });
    return [call('fd_close', fd), call('fd_close', fd), call('fd_fdstat_get', fd, 32)];
  }, { files });
  assert.deepEqual(gave, [io, badf, badf]);
  assert.deepEqual(files.calls, [['close']]);
});

test('the exit status: 0 where _start returns, proc_exit\'s, and every file left open closed', () => {
  assert.equal(as_program(() => null).status, 0);
  const files = stand_in_files();
  const { status } = as_program((call, memory) => {
    open_through(call, memory, 'D84SE1.8xp');
    open_through(call, memory, 'D84SE2.8xp');
    call('proc_exit', 1);
    throw new Error('proc_exit returned');
  }, { files });
  assert.equal(status, 1);
  assert.deepEqual(files.calls, [['close'], ['close']]);
  assert.throws(() => as_program(() => {
    throw new WebAssembly.RuntimeError('unreachable');
  }), WebAssembly.RuntimeError);
});

test('files in memory: as given, made, emptied, refused, read, sought and written', () => {
  const files = wasi.memory_files([['D84SE1.8xp', Uint8Array.of(1, 2, 3, 4, 5)]]);
  const read = (file, count) => {
    const bytes = new Uint8Array(count);
    return [file.read(bytes), [...bytes]];
  };
  const how = (fields) => ({ read: false, write: false, create: false, truncate: false,
    exclusive: false, directory: false, append: false, ...fields });
  const dump = files.open('D84SE1.8xp', how({ read: true }));
  assert.deepEqual([dump.seek(3, 0), read(dump, 4), read(dump, 4), dump.seek(-4, 2),
    read(dump, 2), dump.seek(1, 1), read(dump, 2), dump.seek(-9, 1)],
  [3, [2, [4, 5, 0, 0]], [0, [0, 0, 0, 0]], 1, [2, [2, 3]], 4, [1, [5, 0]], -inval]);
  assert.equal(dump.write(Uint8Array.of(9)), -badf);
  assert.deepEqual([files.open('D84SE2.8xp', how({ read: true })),
    files.open('D84SE1.8xp', how({ write: true, create: true, exclusive: true })),
    files.open('D84SE1.8xp', how({ directory: true })), files.open('gone', how({ directory: true }))],
  [noent, exist, notdir, noent]);

  // An image grows past any size it had, written page by page.
  const image = files.open('xz.rom', how({ write: true, create: true, truncate: true }));
  assert.equal(read(image, 1)[0], -badf);
  const page = (value) => new Uint8Array(16384).fill(value);
  for (let i = 0; i < 128; i += 1) {
    assert.equal(image.write(page(i)), 16384);
  }
  const written = files.bytes('xz.rom');
  assert.equal(written.length, 2097152);
  assert.ok([0, 1, 64, 127].every((i) => written[i * 16384] === i &&
    written[i * 16384 + 16383] === i));
  assert.equal(image.seek(0, 0), 0);
  assert.equal(image.write(Uint8Array.of(200)), 1);
  assert.deepEqual([files.bytes('xz.rom')[0], files.bytes('xz.rom').length], [200, 2097152]);
  const again = files.open('xz.rom', how({ write: true, create: true, truncate: true }));
  assert.deepEqual([files.bytes('xz.rom').length, again.close()], [0, 0]);
  const appended = files.open('D84SE1.8xp', how({ write: true, append: true }));
  appended.write(Uint8Array.of(6));
  assert.deepEqual([...files.bytes('D84SE1.8xp')], [1, 2, 3, 4, 5, 6]);
  assert.equal(files.bytes('gone'), null);

  assert.equal(files.say(2, new TextEncoder().encode('*** Could not open ')), 19);
  files.say(2, new TextEncoder().encode('xz.rom for output.\n'));
  assert.equal(files.said(), '*** Could not open xz.rom for output.');
});

// The program through the loader, as the page runs it.
const skip = program_path === null ? 'no pageweld.wasm given (the build makes it where clang ' +
  'for wasm32-wasi is installed)' : false;
const page_size = 16384;
const dump_page_offset = 74;
const usage_line = 'pageweld [-p | -s | -4 | -z]';
const erased = 0xff;
// A dump as the calculator writes it: a variable's header, the page, and a
// checksum after it, its page's bytes made from SEED.
function dump_of(seed, size = dump_page_offset + page_size + 2) {
  const bytes = new Uint8Array(size);
  for (let i = 0; i < size; i += 1) {
    bytes[i] = (i * 31 + seed * 7) % 251;
  }
  return bytes;
}
const page_of = (dump) => dump.subarray(dump_page_offset, dump_page_offset + page_size);
// The page's models, from its rules, with their images as the tests state
// them: by option, the image's file, its size and the byte of each dump's
// page.
const models = Object.entries(models_with_images(createRequire(import.meta.url)(
  '../../web/rules.js'))).map(([letter, { image, size, pages }]) => [letter, image, size,
  pages.map(([dump, at]) => [dump, at / page_size])]);

// Runs the program with ARGS over GIVEN ([name, bytes]), through memory
// files that record the opens and the writes, and refuse to open a path
// that REFUSE names (with its error) or fail the image's write number
// FAIL_WRITE.
async function run_program(module, args, given, { refuse = {}, fail_write = null } = {}) {
  const files = wasi.memory_files(given);
  const opened = [];
  const writes = [];
  const recording = {
    open(path, how) {
      opened.push([path, how.write ? 'write' : 'read']);
      if (refuse[path] !== undefined) {
        return refuse[path];
      }
      const file = files.open(path, how);
      return typeof file === 'number' ? file : { ...file, write: (bytes) => {
        writes.push(bytes.length);
        return writes.length === fail_write ? -nospc : file.write(bytes);
      } };
    },
    say: (fd, bytes) => files.say(fd, bytes),
  };
  const status = await wasi.run(module, ['pageweld', ...args], recording);
  return { status, line: files.said(), opened, writes, bytes: (name) => files.bytes(name) };
}

test('the program through the loader', { skip }, async (t) => {
  const module = new WebAssembly.Module(readFileSync(program_path));

  await t.test('each model\'s image, byte for byte, a page a write, and the line', async () => {
    for (const [letter, image, size, dumps] of models) {
      const given = dumps.map(([name], i) => [name, dump_of(i + 1)]);
      const ran = await run_program(module, [`-${letter}`], given);
      assert.deepEqual([ran.status, ran.line], [0, `${image} was successfully created`], letter);
      const expected = new Uint8Array(size).fill(erased);
      dumps.forEach(([, at], i) => expected.set(page_of(given[i][1]), at * page_size));
      assert.ok(Buffer.from(ran.bytes(image)).equals(Buffer.from(expected)), `-${letter}`);
      assert.deepEqual(ran.writes, new Array(size / page_size).fill(page_size), `-${letter}`);
      assert.deepEqual(ran.opened, [[image, 'write'], ...dumps.map(([name]) => [name, 'read'])]);
    }
  });

  await t.test('each failure\'s line and status, and the files it opened', async () => {
    const both = [['D84SE1.8xp', dump_of(1)], ['D84SE2.8xp', dump_of(2)]];
    const cases = [
      ['no argument', [], both, {}, usage_line, []],
      ['an unknown model', ['-x'], both, {}, usage_line, []],
      ['the first dump missing', ['-z'], both.slice(1), {},
        '*** Could not open D84SE1.8xp for reading.', ['xz.rom', 'D84SE1.8xp']],
      ['the second dump missing', ['-z'], both.slice(0, 1), {},
        '*** Could not open D84SE2.8xp for reading.', ['xz.rom', 'D84SE1.8xp', 'D84SE2.8xp']],
      ['a dump that cannot be opened', ['-z'], both, { refuse: { 'D84SE1.8xp': acces } },
        '*** Could not open D84SE1.8xp for reading.', ['xz.rom', 'D84SE1.8xp']],
      ['a dump one byte short of its page', ['-z'],
        [both[0], ['D84SE2.8xp', dump_of(2, dump_page_offset + page_size - 1)]], {},
        '*** Error while reading D84SE2.8xp', ['xz.rom', 'D84SE1.8xp', 'D84SE2.8xp']],
      ['an image that cannot be opened', ['-z'], both, { refuse: { 'xz.rom': acces } },
        '*** Could not open xz.rom for output.', ['xz.rom']],
      ['the disk full at the 112th page', ['-z'], both, { fail_write: 112 },
        '*** Could not write to xz.rom', ['xz.rom', 'D84SE1.8xp', 'D84SE2.8xp']],
    ];
    for (const [what, args, given, how, line, opened] of cases) {
      const ran = await run_program(module, args, given, how);
      assert.deepEqual([ran.status, ran.line, ran.opened.map(([path]) => path)],
        [1, line, opened], what);
      assert.equal(ran.writes.length, how.fail_write ?? 0, what);
    }
  });

  await t.test('it makes exactly the imports the loader offers, as the docs say with its size',
    () => {
      const named = (imports) => imports.map(({ module: from, name }) => `${from}.${name}`).sort();
      const made = named(WebAssembly.Module.imports(module));
      const { imports } = wasi.program(['pageweld'], stand_in_files());
      const offered = named(Object.entries(imports).flatMap(([from, functions]) =>
        Object.keys(functions).map((name) => ({ module: from, name }))));
      assert.deepEqual(offered, made, 'the loader offers what the program imports, no more');
      const count = ['no', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight',
        'nine', 'ten', 'eleven', 'twelve', 'thirteen', 'fourteen', 'fifteen'][made.length];
      const size = readFileSync(program_path).length.toLocaleString('en-US');
      const architecture = readFileSync(join(root, 'docs', 'ARCHITECTURE.md'), 'utf8')
        .replace(/\s+/g, ' ');
      for (const said of [`whose ${count} imports`, `offers those ${count} imports`,
        `The program is ${size} bytes`]) {
        assert.ok(architecture.includes(said), `docs/ARCHITECTURE.md must say "${said}"`);
      }
    });

  await t.test('a dump with only the page, no checksum after it, is enough', async () => {
    const ran = await run_program(module, ['-p'],
      [['D83BE2.8xp', dump_of(3, dump_page_offset + page_size)]]);
    assert.deepEqual([ran.status, ran.line], [0, 'xp.rom was successfully created']);
  });
});
