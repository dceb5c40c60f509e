// The page's server: the files of its folder and nothing else, on loopback only.
//
//   node --test tests/web/serve.test.mjs
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import {
  chmodSync, mkdirSync, mkdtempSync, rmSync, symlinkSync, unlinkSync, writeFileSync,
} from 'node:fs';
import fsp from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { mock, test } from 'node:test';
import { serve } from '../../scripts/serve-web.mjs';

const script = fileURLToPath(new URL('../../scripts/serve-web.mjs', import.meta.url));

function get(port, path) {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port, path }, (res) => {
      let body = '';
      res.on('data', (c) => { body += c; });
      res.on('end', () => done({ status: res.statusCode, type: res.headers['content-type'], body }));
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
