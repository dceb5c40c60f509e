// Serves a folder (the built page) and prints its address.
//   node scripts/serve-web.mjs FOLDER [PORT] [--host[=ADDRESS]]
// PORT 0 (the default) takes a free one. The server listens on 127.0.0.1 only unless --host is
// given: --host alone listens on every network of this machine (to play on a phone on the same
// network), --host=ADDRESS on that one address.
// Only files inside FOLDER are served: a path that climbs out of it, or names no file, is a 404;
// a file the server's user may not read is a 403. Neither stops the server.
// Text, the program and the data package go out compressed when the browser takes it: brotli
// from a FILE.br beside the file (the build makes them), gzip from FILE.gz or made on the fly.
// A file asked for with its version (?v=... in the address, as the page asks for its own files)
// may be kept by the browser for a year, since a new build asks for it by a new address; every
// other answer is checked again on each visit (no-cache, with an ETag).
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import { constants, realpathSync } from 'node:fs';
import fsp from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream';
import { createGzip } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8', '.ogg': 'audio/ogg',
  '.ico': 'image/x-icon',
};
// Worth compressing: the rest (pictures, sound) is compressed already.
const compressible = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.webmanifest',
                              '.css', '.svg', '.txt']);
const year = 365 * 24 * 3600;

function refuse(res, status) {
  const text = { 403: 'forbidden\n', 404: 'not found\n' }[status] || 'cannot read\n';
  res.writeHead(status, { 'Content-Type': 'text/plain' }).end(text);
}

// Opens the file for reading; a named pipe or a folder is no file (O_NONBLOCK so that a pipe is
// refused by the check instead of waiting for a writer).
async function openFile(file) {
  const handle = await fsp.open(file, constants.O_RDONLY | constants.O_NONBLOCK);
  try {
    const stat = await handle.stat();
    if (!stat.isFile()) throw Object.assign(new Error('not a file'), { code: 'ENOENT' });
    return { handle, stat };
  } catch (e) {
    await handle.close().catch(() => {});
    throw e;
  }
}

// The compressed copy beside the file, when it is at least as new as the file; null otherwise.
async function sidecar(file, stat, suffix) {
  try {
    const side = await openFile(file + suffix);
    if (side.stat.mtimeMs >= stat.mtimeMs) return side;
    await side.handle.close();
  } catch {}
  return null;
}

function accepts(req, coding) {
  const header = String(req.headers['accept-encoding'] || '');
  return header.split(',').some((part) => {
    const [name, ...params] = part.trim().split(';');
    if (name.trim().toLowerCase() !== coding) return false;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return !q || Number(q.slice(2)) > 0;
  });
}

async function answer(root, req, res) {
  let path, versioned;
  try {
    const url = new URL(req.url, 'http://localhost');
    path = decodeURIComponent(url.pathname);
    versioned = url.searchParams.has('v');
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
  let opened;
  try {
    opened = await openFile(file);
  } catch (e) {
    const code = e && e.code;
    refuse(res, code === 'EACCES' || code === 'EPERM' ? 403
      : code === 'ENOENT' || code === 'ENOTDIR' || code === 'ELOOP' ? 404 : 500);
    return;
  }
  const ext = extname(file);
  const etag = `"${opened.stat.size.toString(36)}-${Math.floor(opened.stat.mtimeMs).toString(36)}"`;
  const headers = {
    'Content-Type': types[ext] || 'application/octet-stream',
    'Cache-Control': versioned ? `public, max-age=${year}, immutable` : 'no-cache',
    ETag: etag,
  };
  if (compressible.has(ext)) headers.Vary = 'Accept-Encoding';
  if (req.headers['if-none-match'] === etag) {
    await opened.handle.close();
    res.writeHead(304, headers).end();
    return;
  }
  let body = opened;
  let gzipHere = false;
  if (compressible.has(ext)) {
    const br = accepts(req, 'br') && (await sidecar(file, opened.stat, '.br'));
    const gz = !br && accepts(req, 'gzip') && (await sidecar(file, opened.stat, '.gz'));
    if (br || gz) {
      await opened.handle.close();
      body = br || gz;
      headers['Content-Encoding'] = br ? 'br' : 'gzip';
    } else if (accepts(req, 'gzip')) {
      gzipHere = true;
      headers['Content-Encoding'] = 'gzip';
    }
  }
  if (!gzipHere) headers['Content-Length'] = body.stat.size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') {
    await body.handle.close();
    res.end();
    return;
  }
  // A read that fails half way, or a client that goes, ends this answer only; the file is closed.
  const stream = body.handle.createReadStream();
  if (gzipHere) pipeline(stream, createGzip(), res, () => {});
  else pipeline(stream, res, () => {});
}

export function serve(folder, port = 0, host = '127.0.0.1') {
  const root = realpathSync(resolve(folder));
  const server = createServer((req, res) => {
    answer(root, req, res).catch(() => res.destroy());
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

// This machine's addresses on its networks, to type into a phone's browser.
function networkAddresses() {
  return Object.values(networkInterfaces()).flat()
    .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  let host = '127.0.0.1';
  const rest = [];
  for (const a of args) {
    if (a === '--host') host = '0.0.0.0';
    else if (a.startsWith('--host=')) host = a.slice(7);
    else rest.push(a);
  }
  const [folder, portText = '0'] = rest;
  const port = Number(portText);
  if (!folder || rest.length > 2 || !host || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node scripts/serve-web.mjs FOLDER [PORT] [--host[=ADDRESS]]');
    process.exit(2);
  }
  let server;
  try {
    server = await serve(folder, port, host);
  } catch (e) {
    console.error(`serve-web: cannot serve on ${host}:${port}: ${e.message}`);
    process.exit(1);
  }
  const at = server.address().port;
  if (host === '127.0.0.1') {
    console.log(`Strut is served at http://127.0.0.1:${at}/ (Ctrl-C stops it)`);
  } else {
    const shown = host === '0.0.0.0' ? networkAddresses() : [host];
    console.log(`Strut is served on ${host === '0.0.0.0' ? 'every network of this machine' : host}, ` +
                `port ${at} (Ctrl-C stops it); from a phone on the same network open:`);
    for (const a of shown) console.log(`  http://${a}:${at}/`);
  }
}
