// The page's service worker (apps/strut-web/sw.js as the build stamps it), with the browser's
// caches and network stubbed: the first visit keeps every file of the build, a new build keeps
// its own and drops the old build's (and nothing else's), and the kept files answer the page's
// requests, any address of the page included, with the network asked only for the rest.
//
//   node --test tests/web/page-worker.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import vm from 'node:vm';

const template = readFileSync(new URL('../../apps/strut-web/sw.js', import.meta.url), 'utf8');
const origin = 'https://strut.example';

// The browser's caches, shared by the workers of one origin: name -> (URL -> body).
function storage() {
  const named = new Map();
  const url = (r) => new URL(typeof r === 'string' ? r : r.url, `${origin}/`).href;
  const open = (name) => {
    if (!named.has(name)) named.set(name, new Map());
    const entries = named.get(name);
    return {
      async addAll(list) { for (const r of list) entries.set(url(r), `body of ${url(r)}`); },
      async match(r, options = {}) {
        const wanted = url(r);
        for (const [key, body] of entries) {
          const k = options.ignoreSearch ? key.split('?')[0] : key;
          if (k === (options.ignoreSearch ? wanted.split('?')[0] : wanted)) return body;
        }
        return undefined;
      },
    };
  };
  return {
    named,
    caches: {
      async open(name) { return open(name); },
      async keys() { return [...named.keys()]; },
      async delete(name) { return named.delete(name); },
    },
  };
}

function worker(version, store) {
  const files = ['./', `index.js?v=${version}`, `index.wasm?v=${version}`, `index.data?v=${version}`,
                 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
  const source = template.replace("'@VERSION@'", JSON.stringify(version)).replace('@FILES@', JSON.stringify(files));
  const on = {};
  const fetched = [];
  const self = {
    location: { origin, href: `${origin}/sw.js` },
    addEventListener(name, f) { on[name] = f; },
    skipWaiting: async () => {},
    clients: { claim: async () => {} },
  };
  const context = { self, caches: store.caches, URL, fetch: async (r) => { fetched.push(r.url); return `net ${r.url}`; } };
  vm.createContext(context);
  vm.runInContext(source, context);
  const run = async (name, event = {}) => {
    let done;
    await on[name]({ ...event, waitUntil(p) { done = p; }, respondWith(p) { done = p; } });
    return done;
  };
  return { run, fetched, files };
}

const get = (path, mode = 'no-cors') => ({ request: { method: 'GET', mode, url: `${origin}${path}` } });

test('one build kept on the first visit, replaced by the next, and served without the network', async () => {
  const store = storage();
  store.named.set('other-app', new Map([['x', 'y']]));
  const first = worker('aaa', store);
  await first.run('install');
  await first.run('activate');
  assert.equal(store.named.get('strut-aaa').size, first.files.length, 'every file of the build');
  assert.equal(await first.run('fetch', get('/index.wasm?v=aaa')), `body of ${origin}/index.wasm?v=aaa`);
  assert.equal(await first.run('fetch', get('/?sound', 'navigate')), `body of ${origin}/`,
               'the page under another address is the kept page');
  assert.equal(await first.run('fetch', get('/index.html?verbose', 'navigate')), `body of ${origin}/`);
  assert.deepEqual(first.fetched, [], 'no request went to the network');
  assert.equal(await first.run('fetch', get('/index.wasm?v=bbb')), `net ${origin}/index.wasm?v=bbb`,
               'a file this build does not have is asked for');
  assert.equal(await first.run('fetch', { request: { method: 'GET', url: 'https://elsewhere.example/a' } }),
               undefined, 'another origin is left to the browser');

  const next = worker('bbb', store);
  await next.run('install');
  assert.ok(store.named.has('strut-aaa'), 'the old build stays until the new worker takes over');
  await next.run('activate');
  assert.deepEqual([...store.named.keys()].sort(), ['other-app', 'strut-bbb']);
  assert.equal(await next.run('fetch', get('/index.data?v=bbb')), `body of ${origin}/index.data?v=bbb`);
});
