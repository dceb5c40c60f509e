// The page's server: the files of its folder and nothing else, on loopback only unless --host
// says otherwise; compressed where the browser takes it, with the cache lifetimes and types the
// browser goes by.
//
//   node --test tests/web/serve.test.mjs
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import {
  chmodSync, mkdirSync, mkdtempSync, rmSync, symlinkSync, unlinkSync, utimesSync, writeFileSync,
} from 'node:fs';
import fsp from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, brotliDecompressSync, gunzipSync } from 'node:zlib';
import { mock, test } from 'node:test';
import { serve } from '../../scripts/serve-web.mjs';

const script = fileURLToPath(new URL('../../scripts/serve-web.mjs', import.meta.url));

function get(port, path, headers = {}) {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port, path, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        const raw = Buffer.concat(chunks);
        done({ status: res.statusCode, type: res.headers['content-type'], headers: res.headers,
               raw, body: raw.toString() });
      });
    });
    req.on('error', fail);
    req.end();
  });
}

test('serves the folder\'s files and refuses every way out of it', async () => {
  const root = mkdtempSync(join(tmpdir(), 'strut-serve-'));
  const page = join(root, 'page');
  mkdirSync(join(page, 'sub'), { recursive: true });
  writeFileSync(join(page, 'index.html'), 'page');
  writeFileSync(join(page, 'index.wasm'), 'wasm');
  writeFileSync(join(root, 'secret.txt'), 'secret');
  symlinkSync(join(root, 'secret.txt'), join(page, 'link'));
  execFileSync('mkfifo', [join(page, 'pipe')]);
  const server = await serve(page);
  try {
    assert.equal(server.address().address, '127.0.0.1');
    const port = server.address().port;
    const cases = [
      ['/', 200, 'page'],
      ['/index.html?sound', 200, 'page'],
      ['/index.wasm', 200, 'wasm'],
      ['/../secret.txt', 404],
      ['/%2e%2e/secret.txt', 404],
      ['/sub/..%2f..%2fsecret.txt', 404],
      ['/link', 404],          // a link out of the folder
      ['/sub', 404],           // a folder is no file
      ['/pipe', 404],          // nor a named pipe, refused without waiting for a writer
      ['/missing.js', 404],
      ['/%zz', 400],           // no path at all
    ];
    for (const [path, status, body] of cases) {
      const r = await get(port, path);
      assert.equal(r.status, status, path);
      if (body) assert.equal(r.body, body, path);
    }
    assert.equal((await get(port, '/index.wasm')).type, 'application/wasm');
  } finally {
    server.close();
    rmSync(root, { recursive: true, force: true });
  }
});

// A file its user may not read, through the server as it is run: answered 403, and the server goes
// on. Root reads any file, so as root the server runs as nobody (skipped where that is not allowed).
test('a file the server may not read is a 403 and the server goes on', async (t) => {
  const root = mkdtempSync(join(tmpdir(), 'strut-serve-'));
  chmodSync(root, 0o755);
  writeFileSync(join(root, 'index.html'), 'page');
  writeFileSync(join(root, 'locked.js'), 'secret');
  chmodSync(join(root, 'locked.js'), 0o000);
  const asRoot = process.getuid && process.getuid() === 0;
  const child = spawn(process.execPath, [script, root],
    { stdio: ['ignore', 'pipe', 'inherit'], ...(asRoot ? { uid: 65534, gid: 65534 } : {}) });
  try {
    const spawned = await new Promise((done) => {
      child.once('spawn', () => done(true));
      child.once('error', () => done(false));
    });
    if (!spawned) {
      t.skip('cannot run the server as another user here');
      return;
    }
    let out = '';
    const port = await new Promise((done, fail) => {
      child.stdout.on('data', (c) => {
        out += c;
        const m = out.match(/127\.0\.0\.1:(\d+)\//);
        if (m) done(Number(m[1]));
      });
      child.once('exit', (code) => fail(new Error(`the server ended (${code}): ${out}`)));
    });
    assert.equal((await get(port, '/locked.js')).status, 403);
    assert.equal((await get(port, '/index.html')).body, 'page');
    assert.equal(child.exitCode, null);
  } finally {
    child.kill();
    rmSync(root, { recursive: true, force: true });
  }
});

// The page rebuilt while it is served: a file found by its name can be gone when it is opened.
// The open is where the server learns it, so the file is removed (or refused) right there.
test('a file gone or refused at its open is a 404 or a 403 and the server goes on', async () => {
  const root = mkdtempSync(join(tmpdir(), 'strut-serve-'));
  for (const name of ['index.html', 'gone.js', 'locked.js']) writeFileSync(join(root, name), name);
  const realOpen = fsp.open;
  const opened = mock.method(fsp, 'open', async (path, ...rest) => {
    if (path.endsWith('gone.js')) unlinkSync(path);
    if (path.endsWith('locked.js'))
      throw Object.assign(new Error('EACCES: permission denied'), { code: 'EACCES' });
    return realOpen.call(fsp, path, ...rest);
  });
  const server = await serve(root);
  try {
    const port = server.address().port;
    for (const [path, status] of [['/gone.js', 404], ['/locked.js', 403], ['/index.html', 200]])
      assert.equal((await get(port, path)).status, status, path);
    assert.equal((await get(port, '/')).body, 'index.html');
    assert.ok(opened.mock.callCount() >= 4);
  } finally {
    opened.mock.restore();
    server.close();
    rmSync(root, { recursive: true, force: true });
  }
});

// What a browser is sent: brotli from the build's .br beside a file, gzip made on the fly where
// there is none, nothing for pictures; a copy older than its file is never sent; the page's
// versioned addresses are kept for a year, everything else is checked again (and a 304 when
// it has not changed).
test('compression, types and cache lifetimes', async () => {
  const root = mkdtempSync(join(tmpdir(), 'strut-serve-'));
  const program = Buffer.from('wasm '.repeat(2000));
  writeFileSync(join(root, 'index.wasm'), program);
  writeFileSync(join(root, 'index.wasm.br'), brotliCompressSync(program));
  writeFileSync(join(root, 'index.data'), 'data '.repeat(2000));
  writeFileSync(join(root, 'icon.png'), 'png '.repeat(500));
  writeFileSync(join(root, 'manifest.webmanifest'), '{"name":"Strut"}');
  writeFileSync(join(root, 'old.js'), 'new text');
  writeFileSync(join(root, 'old.js.br'), brotliCompressSync(Buffer.from('old text')));
  const past = new Date(Date.now() - 60000);
  utimesSync(join(root, 'old.js.br'), past, past);
  const server = await serve(root);
  const both = { 'Accept-Encoding': 'gzip, deflate, br' };
  try {
    const port = server.address().port;
    let r = await get(port, '/index.wasm?v=abc', both);
    assert.equal(r.headers['content-encoding'], 'br');
    assert.equal(r.type, 'application/wasm');
    assert.deepEqual(brotliDecompressSync(r.raw), program);
    assert.equal(r.headers['cache-control'], 'public, max-age=31536000, immutable');
    assert.equal(r.headers.vary, 'Accept-Encoding');

    r = await get(port, '/index.wasm', { 'Accept-Encoding': 'gzip' });
    assert.equal(r.headers['content-encoding'], 'gzip', 'no .gz beside it: made on the fly');
    assert.deepEqual(gunzipSync(r.raw), program);
    assert.equal(r.headers['cache-control'], 'no-cache', 'an address without its version');

    r = await get(port, '/index.wasm');
    assert.equal(r.headers['content-encoding'], undefined, 'a client that takes none gets none');
    assert.deepEqual(r.raw, program);
    assert.equal(Number(r.headers['content-length']), program.length);
    assert.equal((await get(port, '/index.wasm', { 'Accept-Encoding': 'br;q=0' })).headers['content-encoding'],
                 undefined, 'q=0 refuses it');

    r = await get(port, '/index.data', both);
    assert.equal(r.headers['content-encoding'], 'gzip');
    assert.equal(gunzipSync(r.raw).toString(), 'data '.repeat(2000));

    r = await get(port, '/old.js', both);
    assert.equal(r.headers['content-encoding'], 'gzip', 'the .br is older than the file: not sent');
    assert.equal(gunzipSync(r.raw).toString(), 'new text');

    r = await get(port, '/icon.png', both);
    assert.equal(r.headers['content-encoding'], undefined, 'a picture is compressed already');
    assert.equal(r.type, 'image/png');
    assert.equal((await get(port, '/manifest.webmanifest')).type, 'application/manifest+json');

    const first = await get(port, '/manifest.webmanifest');
    r = await get(port, '/manifest.webmanifest', { 'If-None-Match': first.headers.etag });
    assert.equal(r.status, 304);
    assert.equal(r.raw.length, 0);
    writeFileSync(join(root, 'manifest.webmanifest'), '{"name":"Strut, again"}');
    r = await get(port, '/manifest.webmanifest', { 'If-None-Match': first.headers.etag });
    assert.equal(r.status, 200, 'a changed file is sent again');
  } finally {
    server.close();
    rmSync(root, { recursive: true, force: true });
  }
});

// Run as a command: loopback only by default; --host listens on every network and prints the
// addresses to open on a phone; a bad flag is refused.
test('the command serves on loopback unless --host says otherwise', async () => {
  const root = mkdtempSync(join(tmpdir(), 'strut-serve-'));
  writeFileSync(join(root, 'index.html'), 'page');
  async function run(args) {
    const child = spawn(process.execPath, [script, root, '0', ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    child.stdout.on('data', (c) => { out += c; });
    child.stderr.on('data', (c) => { out += c; });
    const port = await new Promise((done) => {
      child.stdout.on('data', () => {
        const m = out.match(/127\.0\.0\.1:(\d+)\/|port (\d+)/);
        if (m) done(Number(m[1] || m[2]));
      });
      child.once('exit', () => done(null));
    });
    return { child, port, out: () => out };
  }
  const runs = [];
  try {
    const plain = await run([]);
    runs.push(plain);
    assert.match(plain.out(), /served at http:\/\/127\.0\.0\.1:/);
    const wide = await run(['--host']);
    runs.push(wide);
    assert.match(wide.out(), /every network of this machine/);
    assert.equal((await get(wide.port, '/')).body, 'page');
    const bad = spawn(process.execPath, [script, root, '0', '--host='], { stdio: 'ignore' });
    assert.equal(await new Promise((done) => bad.once('exit', done)), 2, 'an empty address is refused');
  } finally {
    for (const r of runs) r.child.kill();
    rmSync(root, { recursive: true, force: true });
  }
});
