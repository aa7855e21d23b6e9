// Real web servers for the page's test, as teachers have them, each
// started on a free port of 127.0.0.1, serving SITE, and stopped on
// SIGTERM: Debian's nginx (nginx-light) with its default settings, which
// send Last-Modified and ETag and no Cache-Control, so that a browser holds
// each file as fresh for a tenth of its age, with a configuration of its
// own in a scratch folder (PAGEWELD_NGINX names another nginx); and
// Python's `python3 -m http.server`, which sends Last-Modified and no ETag
// and answers 304 to any file not newer than If-Modified-Since; and
// busybox's httpd.
import { spawn } from 'node:child_process';
import { chmodSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { free_port } from './engines.mjs';

function find_program(name, named) {
  const candidates = named === undefined
    ? [...(process.env.PATH ?? '').split(delimiter), '/usr/sbin'].map((dir) => join(dir, name))
    : [named];
  return candidates.find((path) => {
    try {
      return statSync(path).isFile();
    } catch {
      return false;
    }
  }) ?? null;
}

// A folder that nginx's workers can read: as root they run as nobody, and
// mktemp's folders are the owner's alone.
export function readable_folder(prefix) {
  const dir = mkdtempSync(join(tmpdir(), prefix));
  chmodSync(dir, 0o755);
  return dir;
}

// Starts nginx serving SITE; gives { skip } where it is not installed, else
// a server (see serve).
export async function start_nginx(site) {
  const nginx = find_program('nginx', process.env.PAGEWELD_NGINX);
  if (nginx === null) {
    return { skip: 'nginx is not installed (apt-get install nginx-light)' };
  }
  const dir = mkdtempSync(join(tmpdir(), 'pageweld-nginx-'));
  const port = await free_port();
  const temp = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi']
    .map((kind) => `  ${kind}_temp_path ${join(dir, kind)};`).join('\n');
  writeFileSync(join(dir, 'nginx.conf'), `daemon off;
pid ${join(dir, 'nginx.pid')};
error_log ${join(dir, 'error.log')};
events {}
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log ${join(dir, 'access.log')};
${temp}
  server {
    listen 127.0.0.1:${port};
    root ${site};
  }
}
`);
  return serve(port, dir, nginx, ['-p', dir, '-c', join(dir, 'nginx.conf'), '-e',
    join(dir, 'error.log')]);
}

// Starts `python3 -m http.server` serving SITE; gives { skip } where there
// is no python3, else a server (see serve).
export async function start_python(site) {
  const python = find_program('python3');
  if (python === null) {
    return { skip: 'python3 is not installed' };
  }
  const dir = mkdtempSync(join(tmpdir(), 'pageweld-python-'));
  const port = await free_port();
  return serve(port, dir, python, ['-m', 'http.server', String(port), '--bind', '127.0.0.1',
    '--directory', site]);
}

// Starts busybox's httpd serving SITE, as Debian's busybox has it (it
// sends a folder's address without its last slash elsewhere, with 302);
// gives { skip } where there is no busybox, else a server (see serve).
export async function start_busybox(site) {
  const busybox = find_program('busybox');
  if (busybox === null) {
    return { skip: 'busybox is not installed (apt-get install busybox)' };
  }
  const dir = mkdtempSync(join(tmpdir(), 'pageweld-busybox-'));
  const port = await free_port();
  return serve(port, dir, busybox, ['httpd', '-f', '-p', `127.0.0.1:${port}`, '-h', site]);
}

// Runs PROGRAM with ARGS as the server on PORT, its scratch folder DIR;
// gives { origin, start, stop, hang, stall, close }: stop() stops it (the
// connection then refused), start() starts it again on the same port,
// hang() puts in its place a server that takes every connection and never
// answers, stall() one that answers every request with its headers and
// the first bytes of a body and then sends no more, and close() stops
// whatever runs and removes DIR.
async function serve(port, dir, program, args) {
  let running = null;
  let stand_in = null;
  const answers = async () => {
    try {
      await fetch(`http://127.0.0.1:${port}/`);
      return true;
    } catch {
      return false;
    }
  };
  const start = async () => {
    running = spawn(program, args, { stdio: 'ignore' });
    for (let tries = 0; !await answers(); tries += 1) {
      if (running.exitCode !== null || tries === 100) {
        throw new Error(`${program} did not start on port ${port}`);
      }
      await new Promise((done) => setTimeout(done, 50));
    }
  };
  const stop = async () => {
    if (running !== null && running.exitCode === null) {
      const exited = new Promise((done) => running.once('exit', done));
      running.kill('SIGTERM');
      await exited;
    }
    running = null;
    if (stand_in !== null) {
      const closed = new Promise((done) => stand_in.server.close(done));
      stand_in.sockets.forEach((socket) => socket.destroy());
      await closed;
      stand_in = null;
    }
  };
  // Puts in the server's place one that does ON_CONNECTION(socket).
  const replace = async (on_connection) => {
    await stop();
    const sockets = new Set();
    const server = createServer((socket) => {
      sockets.add(socket);
      socket.on('error', () => {});
      socket.on('close', () => sockets.delete(socket));
      on_connection(socket);
    });
    await new Promise((done) => server.listen(port, '127.0.0.1', done));
    stand_in = { server, sockets };
  };
  const hang = () => replace(() => {});
  const stall = () => replace((socket) => socket.once('data', () => {
    socket.write('HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 100000\r\n\r\n' +
      '<!DOCTYPE html>\n<html lang="en">');
  }));
  await start();
  return { origin: `http://127.0.0.1:${port}`, start, stop, hang, stall,
    close: async () => {
      await stop();
      rmSync(dir, { recursive: true, force: true });
    } };
}
