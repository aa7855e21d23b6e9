// A real web server for the page's test, as teachers have one: Debian's
// nginx (nginx-light) with its default settings, which send Last-Modified
// and ETag and no Cache-Control, so that a browser holds each file as fresh
// for a tenth of its age. Started on a free port of 127.0.0.1 with a
// configuration of its own in a scratch folder, serving SITE; stopped on
// SIGTERM. PAGEWELD_NGINX names another nginx.
import { spawn } from 'node:child_process';
import { chmodSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { free_port } from './engines.mjs';

function find_nginx() {
  const candidates = process.env.PAGEWELD_NGINX === undefined
    ? [...(process.env.PATH ?? '').split(delimiter), '/usr/sbin'].map((dir) => join(dir, 'nginx'))
    : [process.env.PAGEWELD_NGINX];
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
// { origin, start, stop, hang, close }: stop() stops it (the connection
// then refused), start() starts it again on the same port, hang() puts in
// its place a server that takes every connection and never answers, and
// close() stops whatever runs and removes the scratch folder.
export async function start_nginx(site) {
  const nginx = find_nginx();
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
  let running = null;
  let hung = null;
  const answers = async () => {
    try {
      await fetch(`http://127.0.0.1:${port}/`);
      return true;
    } catch {
      return false;
    }
  };
  const start = async () => {
    running = spawn(nginx, ['-p', dir, '-c', join(dir, 'nginx.conf'), '-e', join(dir, 'error.log')],
      { stdio: 'ignore' });
    for (let tries = 0; !await answers(); tries += 1) {
      if (running.exitCode !== null || tries === 100) {
        throw new Error(`nginx did not start on port ${port}`);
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
    if (hung !== null) {
      const closed = new Promise((done) => hung.server.close(done));
      hung.sockets.forEach((socket) => socket.destroy());
      await closed;
      hung = null;
    }
  };
  const hang = async () => {
    await stop();
    const sockets = new Set();
    const server = createServer((socket) => {
      sockets.add(socket);
      socket.on('error', () => {});
      socket.on('close', () => sockets.delete(socket));
    });
    await new Promise((done) => server.listen(port, '127.0.0.1', done));
    hung = { server, sockets };
  };
  await start();
  return { origin: `http://127.0.0.1:${port}`, start, stop, hang,
    close: async () => {
      await stop();
      rmSync(dir, { recursive: true, force: true });
    } };
}
