// Serves a folder (the built page) on 127.0.0.1 only, and prints its address.
//   node scripts/serve-web.mjs FOLDER [PORT]     PORT 0 (the default) takes a free one
// Only files inside FOLDER are served: a path that climbs out of it, or names no file, is a 404;
// a file the server's user may not read is a 403. Neither stops the server.
import { createServer } from 'node:http';
import { constants, realpathSync } from 'node:fs';
import fsp from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
};

function refuse(res, status) {
  const text = { 403: 'forbidden\n', 404: 'not found\n' }[status] || 'cannot read\n';
  res.writeHead(status, { 'Content-Type': 'text/plain' }).end(text);
}

async function answer(root, req, res) {
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (path.endsWith('/')) path += 'index.html';
  let file;
  try {
    file = realpathSync(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) throw new Error('outside');
  } catch {
    refuse(res, 404);
    return;
  }
  // The file can go between the look above and the read (the page rebuilt while it is served),
  // and the server's user may not be allowed to read it: what is sent is what the open file is.
  // O_NONBLOCK so that a named pipe is refused by the check below instead of waiting for a writer.
  let handle;
  try {
    handle = await fsp.open(file, constants.O_RDONLY | constants.O_NONBLOCK);
    if (!(await handle.stat()).isFile()) throw Object.assign(new Error('not a file'), { code: 'ENOENT' });
  } catch (e) {
    await handle?.close().catch(() => {});
    const code = e && e.code;
    refuse(res, code === 'EACCES' || code === 'EPERM' ? 403
      : code === 'ENOENT' || code === 'ENOTDIR' || code === 'ELOOP' ? 404 : 500);
    return;
  }
  res.writeHead(200, {
    'Content-Type': types[extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
  });
  // A read that fails half way, or a client that goes, ends this answer only; the file is closed.
  pipeline(handle.createReadStream(), res, () => {});
}

export function serve(folder, port = 0) {
  const root = realpathSync(resolve(folder));
  const server = createServer((req, res) => {
    answer(root, req, res).catch(() => res.destroy());
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const folder = process.argv[2];
  const port = Number(process.argv[3] || 0);
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node scripts/serve-web.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, port);
  console.log(`Strut is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops it)`);
}
