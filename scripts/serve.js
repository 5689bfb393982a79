// Serves a folder of static files on the loopback address only:
//   node scripts/serve.js FOLDER [PORT]   (PORT 0 or none: a free one)
//   node scripts/serve.js --check PORT    whether the port is free, said
// prints the address it listens on. Also a module: serve(folder, port,
// limits). Only regular files inside the folder are served, none through a
// link out of it; a request the server cannot read is answered 400, and a
// client that sends nothing or trickles is dropped after a while, so no
// client holds up the others. Each connection's requests are answered one
// at a time, and one that piles up more is dropped; out of file handles,
// the server answers 503.
'use strict';
const fs = require('fs');
const http = require('http');
const net = require('net');
const path = require('path');
const {pipeline} = require('stream');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.png': 'image/png', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// Seconds a client has: for its request's headers, for the whole request,
// between two of its requests on one connection, and without a byte either
// way; and the requests one connection may have waiting behind the one
// being answered.
const defaultLimits = {headers: 10, request: 30, keepAlive: 5, idle: 30, waiting: 16};

// The file a request path names, or a status: 400 unreadable, 404 none.
function fileOf(root, requestUrl) {
  let name;
  try {
    name = decodeURIComponent(new URL(requestUrl, 'http://127.0.0.1').pathname);
  } catch {
    return 400;
  }
  if (name.includes('\0')) return 400;
  const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
  return file.startsWith(root + path.sep) ? file : 404;
}

const isInside = (root, file) => file.startsWith(root + path.sep);

// Opens the file when it is a regular one inside the root (the root's own
// real path), whatever links lie on the way: answers {handle, size} or a
// status, 503 when the server has no file handle left. The real path is
// looked at before the file is opened, so nothing outside is ever opened
// on the way; what was opened is looked at again by its descriptor, as a
// folder on the way may have become a link out of the root meanwhile.
async function openInside(root, file) {
  let real;
  try {
    real = await fs.promises.realpath(file);
  } catch {
    return 404;
  }
  if (!isInside(root, real)) return 404;
  let handle;
  try {
    // Not waiting for a writer, should a named pipe take the file's place.
    handle = await fs.promises.open(real, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK | fs.constants.O_NOFOLLOW);
    const stat = await handle.stat();
    const opened = await fs.promises.readlink(`/proc/self/fd/${handle.fd}`);
    if (stat.isFile() && isInside(root, opened)) return {handle, size: stat.size};
  } catch (error) {
    if (error.code === 'EMFILE' || error.code === 'ENFILE') return 503;
    // else gone meanwhile, or not to be read
  }
  if (handle) await handle.close();
  return 404;
}

// The pages' content security policy: their own files only, no inline
// script; the emulator compiles DOSBox and evaluates its loader's module
// ('unsafe-eval'), and runs it in a worker made from a blob. web.sh writes
// it into the pages, which any static server serves so.
const contentPolicy = "default-src 'self'; script-src 'self' 'unsafe-eval'; worker-src 'self' blob:; " +
  "object-src 'none'; base-uri 'none'; form-action 'none'";

async function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, {Allow: 'GET, HEAD'}).end();
    return;
  }
  const file = fileOf(root, request.url);
  const opened = typeof file === 'number' ? file : await openInside(root, file);
  if (typeof opened === 'number') {
    response.writeHead(opened).end();
    return;
  }
  const {handle, size} = opened;
  response.writeHead(200, {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Content-Length': size,
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
    // What the pages state themselves, and that no site frames them, which
    // only a header can say.
    'Content-Security-Policy': `${contentPolicy}; frame-ancestors 'none'`,
    'X-Frame-Options': 'DENY',
  });
  if (request.method === 'HEAD') {
    await handle.close();
    response.end();
    return;
  }
  // A client gone half way closes the file too.
  await new Promise((done) => pipeline(handle.createReadStream(), response, done));
}

// The requests of one connection, answered one at a time in the order they
// came, as HTTP has them answered: a client that sends requests without
// reading the answers has no file opened for those behind the first, and
// one with more than `waiting` of them is dropped.
function oneAtATime(root, waiting) {
  const queues = new WeakMap();
  const next = (socket) => {
    const queue = queues.get(socket);
    const [request, response] = queue[0];
    answer(root, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500).end();
      else response.destroy();
    }).finally(() => {
      queue.shift();
      if (queue.length && !socket.destroyed) next(socket);
    });
  };
  return (request, response) => {
    const socket = request.socket;
    if (!queues.has(socket)) queues.set(socket, []);
    const queue = queues.get(socket);
    if (queue.length > waiting) {
      socket.destroy();
      return;
    }
    queue.push([request, response]);
    if (queue.length === 1) next(socket);
  };
}

function serve(folder, port = 0, limits = {}) {
  const root = fs.realpathSync(path.resolve(folder));
  const {headers, request, keepAlive, idle, waiting} = {...defaultLimits, ...limits};
  // Node's own time-out for headers misses a trickling client once the
  // server has answered another request, so each connection has its own:
  // from its start, and from each answer, to the next request's headers.
  const deadlines = new WeakMap();
  const expectHeaders = (socket) => {
    clearTimeout(deadlines.get(socket));
    deadlines.set(socket, setTimeout(() => socket.destroy(), headers * 1000));
  };
  const queued = oneAtATime(root, waiting);
  const server = http.createServer((req, res) => {
    clearTimeout(deadlines.get(req.socket));
    res.on('finish', () => { if (!req.socket.destroyed) expectHeaders(req.socket); });
    queued(req, res);
  });
  server.on('connection', (socket) => {
    expectHeaders(socket);
    socket.on('close', () => clearTimeout(deadlines.get(socket)));
  });
  server.headersTimeout = headers * 1000;
  server.requestTimeout = request * 1000;
  server.keepAliveTimeout = keepAlive * 1000;
  server.setTimeout(idle * 1000, (socket) => socket.destroy());
  server.on('clientError', (error, socket) => {
    if (socket.writable && !socket.bytesWritten) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', reject);
      resolve(server);
    });
  });
}

// What to tell a user whose port is taken.
function busyMessage(port) {
  return `port ${port} is busy: another program listens on it. ` +
    `Pick another, as in "bash scripts/web.sh serve ${port === 8081 ? 8082 : 8081}", or 0 for any free one.`;
}

function checkPort(port) {
  return new Promise((resolve) => {
    const probe = net.createServer();
    probe.once('error', (error) => resolve(error.code));
    probe.listen(port, '127.0.0.1', () => probe.close(() => resolve(null)));
  });
}

function parsePort(text) {
  const port = Number(text);
  return /^\d+$/.test(text) && port <= 65535 ? port : null;
}

async function main(args) {
  const check = args[0] === '--check';
  const [folder, portText = '0'] = check ? [null, args[1]] : args;
  const port = parsePort(portText);
  if ((!check && !folder) || port === null) {
    console.error('usage: node scripts/serve.js FOLDER [PORT] | --check PORT (PORT 0 to 65535)');
    return 2;
  }
  if (check) {
    const error = await checkPort(port);
    if (!error) return 0;
    console.error(error === 'EADDRINUSE' ? busyMessage(port) : `cannot listen on port ${port}: ${error}`);
    return 1;
  }
  try {
    const server = await serve(folder, port);
    console.log(`serving ${path.resolve(folder)} on http://127.0.0.1:${server.address().port}/`);
    return null;
  } catch (error) {
    console.error(error.code === 'EADDRINUSE' ? busyMessage(port) : `cannot serve: ${error.message}`);
    return 1;
  }
}

if (require.main === module) {
  main(process.argv.slice(2)).then((status) => {
    if (status !== null) process.exitCode = status;
  });
}

module.exports = {serve, contentPolicy};
