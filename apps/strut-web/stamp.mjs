// After each link of the page: names the build's version, and makes the folder an app.
//   node apps/strut-web/stamp.mjs PAGE_FOLDER APP_ICON_FOLDER
// The version is a digest of the program, its data and the page's other files. index.html asks
// for index.js by its version (and page.js asks for index.wasm and index.data so), which lets a
// server keep them in a browser's cache for good; the manifest and the app icons are copied in;
// sw.js gets the version and the list of files to keep, so a new build is a new worker. The
// program, its data and the page also get a brotli copy beside them (FILE.br), which the page's
// server sends to browsers that take it.
import { createHash } from 'node:crypto';
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants } from 'node:zlib';

const [page, icons] = process.argv.slice(2);
if (!page || !icons) {
  console.error('usage: node apps/strut-web/stamp.mjs PAGE_FOLDER APP_ICON_FOLDER');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));

copyFileSync(join(here, 'manifest.webmanifest'), join(page, 'manifest.webmanifest'));
for (const size of [192, 512]) copyFileSync(join(icons, `icon-${size}.png`), join(page, `icon-${size}.png`));

const html = join(page, 'index.html');
// The page as Emscripten wrote it, whether or not it was stamped before.
const plain = readFileSync(html, 'utf8')
  .replace(/src="index\.js(\?v=[^"]*)?"/, 'src="index.js"')
  .replace(/<meta name="strut-version" content="[^"]*">/, '<meta name="strut-version" content="">');
const worker = readFileSync(join(here, 'sw.js'), 'utf8');
const digest = createHash('sha256');
for (const part of [plain, worker]) digest.update(part);
for (const file of ['index.js', 'index.wasm', 'index.data', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'])
  digest.update(readFileSync(join(page, file)));
const version = digest.digest('hex').slice(0, 16);

if (!plain.includes('src="index.js"') || !plain.includes('<meta name="strut-version" content="">')) {
  console.error('stamp: index.html has no index.js script or no strut-version tag to stamp');
  process.exit(1);
}
writeFileSync(html, plain.replace('src="index.js"', `src="index.js?v=${version}"`)
  .replace('<meta name="strut-version" content="">', `<meta name="strut-version" content="${version}">`));
const files = ['./', `index.js?v=${version}`, `index.wasm?v=${version}`, `index.data?v=${version}`,
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
writeFileSync(join(page, 'sw.js'), worker.replace("'@VERSION@'", JSON.stringify(version))
  .replace('@FILES@', JSON.stringify(files)));

// The program and the page are text-like and shrink to a quarter at the best quality; the data is
// mostly pictures and sound, compressed already, where the best quality gains 3% for 15 s.
for (const [file, quality] of [['index.html', 11], ['index.js', 11], ['index.wasm', 11], ['index.data', 9]]) {
  const body = readFileSync(join(page, file));
  writeFileSync(join(page, `${file}.br`), brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: quality, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }));
}
console.log(`stamp: the page is version ${version}`);
