// The page's server under requests a browser would not send: each answers
// as it should and the server goes on answering after it.
//   node tests/web/server_test.js
// The last line counts the checks (checks.js).
'use strict';
const {execFileSync, spawn} = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const {serve} = require('../../scripts/serve');
const {runChecks} = require('./checks');

const repository = path.join(__dirname, '..', '..');

// Sends the bytes as they stand, on a new connection or the one given, and
// answers the status of the reply, or 'closed' when the server closed the
// connection without one.
function raw(port, text, open = null) {
  return new Promise((resolve, reject) => {
    const socket = open || net.connect(port, '127.0.0.1', () => socket.write(text));
    if (open) socket.write(text);
    let reply = '';
    socket.on('data', (data) => { reply += data.toString('latin1'); });
    socket.on('end', () => {
      const status = /^HTTP\/1\.1 (\d{3})/.exec(reply);
      resolve(status ? Number(status[1]) : 'closed');
    });
    socket.on('error', reject);
    socket.setTimeout(5000, () => reject(new Error(`no answer to ${JSON.stringify(text)}`)));
  });
}
const get = (port, target) => raw(port, `GET ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`);

// A folder with a page, a link inside and one out of it, a named pipe, a folder.
function makeFolder() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'web-served-'));
  fs.writeFileSync(path.join(folder, 'index.html'), '<!doctype html>');
  fs.mkdirSync(path.join(folder, 'sub'));
  fs.symlinkSync('index.html', path.join(folder, 'inlink.html'));
  fs.symlinkSync('/etc', path.join(folder, 'outlink'));
  fs.symlinkSync('/dev/zero', path.join(folder, 'zero'));
  execFileSync('mkfifo', [path.join(folder, 'pipe')]);
  return folder;
}

// GET on a connection of the agent; answers the status and the body.
function fetched(port, target, agent) {
  return new Promise((resolve, reject) => {
    http.get({host: '127.0.0.1', port, path: target, agent}, (response) => {
      let body = '';
      response.on('data', (data) => { body += data; });
      response.on('end', () => resolve({status: response.statusCode, body}));
    }).on('error', reject);
  });
}

const openFiles = () => fs.readdirSync('/proc/self/fd').length;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One connection that sends many requests and reads none of the answers,
// until it is let go: how many more files the process held meanwhile, at
// most, and how many answers came once it read.
async function flood(port, requests) {
  const before = openFiles();
  let most = before;
  const watch = setInterval(() => { most = Math.max(most, openFiles()); }, 2);
  const socket = net.connect(port, '127.0.0.1');
  socket.pause();
  await new Promise((resolve) => socket.on('connect', resolve));
  socket.write('GET /index.html HTTP/1.1\r\nHost: x\r\n\r\n'.repeat(requests));
  await sleep(1500);
  clearInterval(watch);
  let reply = '';
  socket.on('data', (data) => { reply += data.toString('latin1'); });
  socket.on('error', () => {});
  socket.resume();
  await new Promise((resolve) => { socket.on('close', resolve); setTimeout(resolve, 10000); });
  socket.destroy();
  return {files: most - before, answers: (reply.match(/HTTP\/1\.1 200/g) || []).length};
}

// A folder on the way swapped for a link to /etc and back, again and
// again, while its file is asked for: what came back.
async function askedWhileSwapped(folder, port, requests) {
  fs.mkdirSync(path.join(folder, 'swapped'));
  fs.writeFileSync(path.join(folder, 'swapped', 'passwd'), 'ours');
  const swapper = spawn(process.execPath, ['-e', `
    const fs = require('fs');
    process.chdir(${JSON.stringify(folder)});
    for (;;) {
      fs.renameSync('swapped', 'kept');
      fs.symlinkSync('/etc', 'swapped');
      fs.unlinkSync('swapped');
      fs.renameSync('kept', 'swapped');
    }`]);
  const agent = new http.Agent({keepAlive: true, maxSockets: 8});
  try {
    await sleep(200);
    return await Promise.all(Array.from({length: requests}, () => fetched(port, '/swapped/passwd', agent)));
  } finally {
    agent.destroy();
    swapper.kill('SIGKILL');
    await new Promise((resolve) => swapper.on('exit', resolve));
  }
}

// A server of its own that may hold only a few files: it is made to run
// out by connections that stay open, and then asked for a file on the
// first of them.
async function askedOutOfFiles(folder) {
  const server = spawn('bash', ['-c', 'ulimit -n 40 && exec "$0" "$@"', process.execPath,
    path.join(repository, 'scripts', 'serve.js'), folder, '0']);
  const sockets = [];
  try {
    const port = await new Promise((resolve, reject) => {
      server.stdout.on('data', (data) => {
        const address = /127\.0\.0\.1:(\d+)/.exec(data.toString());
        if (address) resolve(Number(address[1]));
      });
      server.on('exit', () => reject(new Error('the server ended')));
    });
    for (let i = 0; i < 40; ++i) {
      const socket = net.connect(port, '127.0.0.1');
      socket.on('error', () => {});
      sockets.push(socket);
      await new Promise((resolve) => { socket.on('connect', resolve); socket.on('close', resolve); });
    }
    await sleep(300);
    return await raw(port, 'GET /index.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', sockets[0]);
  } finally {
    for (const socket of sockets) socket.destroy();
    server.kill();
  }
}

// Runs web.sh with the arguments; answers its status and what it said.
function webSh(args) {
  return new Promise((resolve) => {
    const child = spawn('bash', ['scripts/web.sh', ...args], {cwd: repository});
    let out = '';
    child.stdout.on('data', (d) => { out += d; });
    child.stderr.on('data', (d) => { out += d; });
    child.on('exit', (status) => resolve({status, out}));
  });
}

async function serverCases(check) {
  const folder = makeFolder();
  const server = await serve(folder, 0, {headers: 1, request: 2, keepAlive: 1, idle: 1});
  const port = server.address().port;
  const stillAnswers = async () => (await get(port, '/index.html')) === 200;
  try {
    const table = [
      ['the page', '/', 200],
      ['a link inside the folder', '/inlink.html', 200],
      ['NUL in the path', '/%00', 400],
      ['NUL after a name', '/index.html%00.png', 400],
      ['a bad escape', '/%zz', 400],
      ['a half escape', '/index.html%', 400],
      ['traversal', '/../../../etc/passwd', 404],
      ['escaped traversal', '/%2e%2e/%2e%2e/etc/passwd', 404],
      ['escaped slashes', '/..%2f..%2fetc%2fpasswd', 404],
      ['a link out of the folder', '/outlink/passwd', 404],
      ['a link to a device', '/zero', 404],
      ['a named pipe', '/pipe', 404],
      ['a folder', '/sub', 404],
      ['a missing file', '/missing.js', 404],
    ];
    for (const [what, target, expected] of table) {
      const status = await get(port, target);
      check(`the server answers ${what} (${target}) with ${expected} and goes on`,
        status === expected && await stillAnswers(), `${status}`);
    }
    const requests = [
      ['a method it does not serve', 'POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n', 405],
      ['a request line that is no HTTP', 'GARBAGE\r\n\r\n', 400],
      ['a header without a colon', 'GET / HTTP/1.1\r\nHost x\r\n\r\n', 400],
    ];
    for (const [what, text, expected] of requests) {
      const status = await raw(port, text);
      check(`the server answers ${what} with ${expected} and goes on`,
        status === expected && await stillAnswers(), `${status}`);
    }
    const piped = await Promise.all([1, 2, 3, 4, 5, 6].map(() => get(port, '/pipe')));
    check('many requests for a named pipe hold up nothing', piped.every((s) => s === 404) &&
      await stillAnswers(), piped.join());

    // Clients that send nothing, or a header a byte at a time.
    const idle = [...Array(20)].map(() => net.connect(port, '127.0.0.1'));
    const trickler = net.connect(port, '127.0.0.1');
    const trickle = setInterval(() => trickler.write('X'), 100);
    trickler.write('GET / HTTP/1.1\r\nX-Slow: ');
    const closed = [...idle, trickler].map((socket) => new Promise((resolve) => {
      socket.on('error', () => {});
      socket.on('close', () => resolve(true));
      setTimeout(() => resolve(false), 10000);
    }));
    const answeredMeanwhile = await stillAnswers();
    const closedEach = await Promise.all(closed);
    const allClosed = closedEach.every(Boolean);
    clearInterval(trickle);
    check('idle and trickling clients: others are answered meanwhile, and the server drops them',
      answeredMeanwhile && allClosed && await stillAnswers(), `answered ${answeredMeanwhile}, closed ${closedEach}`);

    const flooded = await flood(port, 3000);
    check('3,000 requests on one connection that reads no answer: no file opened for each, a few answered, ' +
      'the rest dropped', flooded.files < 20 && flooded.answers < 100 && await stillAnswers(),
    `${flooded.files} more files open at most, ${flooded.answers} answered`);

    const swapped = await askedWhileSwapped(folder, port, 3000);
    const outside = swapped.filter((r) => r.status === 200 && r.body !== 'ours').length;
    const ours = swapped.filter((r) => r.status === 200 && r.body === 'ours').length;
    check('a folder swapped for a link to /etc while its file is asked for: never a file from outside',
      outside === 0 && ours > 0 && swapped.every((r) => r.status === 200 || r.status === 404) &&
      await stillAnswers(), `${outside} from outside, ${ours} of ours, of ${swapped.length}`);

    const outOfFiles = await askedOutOfFiles(folder);
    check('out of file handles, the server answers 503, not 404', outOfFiles === 503, `${outOfFiles}`);

    const busy = await webSh(['serve', String(port)]);
    check('"web.sh serve" on a busy port says so before building, with the way to pick another',
      busy.status === 1 && /port \d+ is busy/.test(busy.out) && /web\.sh serve \d+/.test(busy.out) &&
      !/Building|built build/.test(busy.out) && await stillAnswers(), busy.out);
    const bad = await webSh(['serve', 'eighty']);
    check('"web.sh serve" with a port that is no number says how to call it', bad.status === 2 &&
      /usage/.test(bad.out), bad.out);
  } finally {
    server.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

runChecks(serverCases);
