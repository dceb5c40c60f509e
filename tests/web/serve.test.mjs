// The page's server: the files of its folder and nothing else, on loopback only.
//
//   node --test tests/web/serve.test.mjs
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { serve } from '../../scripts/serve-web.mjs';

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
