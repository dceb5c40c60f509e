// strut-sim's report pages in headless Chromium: each opens from its file with no console error,
// no page error and no request for anything but the file itself, and shows its charts. With
// --shot FOLDER each page is also drawn whole into FOLDER/NAME.png (the README's pictures).
//
//   node tests/web/report-page.mjs [--shot FOLDER] PAGE.html...
//
// Chromium is the one on PATH (or $STRUT_CHROMIUM); nothing is downloaded. Every wait is for a
// state of the page (its load event), never for a time.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { findChromium } from './chromium.mjs';

const args = process.argv.slice(2);
let shots = null;
const pages = [];
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--shot') shots = args[++i];
  else pages.push(args[i]);
}
if (!pages.length) {
  console.error('usage: node tests/web/report-page.mjs [--shot FOLDER] PAGE.html...');
  process.exit(2);
}

const profile = mkdtempSync(join(tmpdir(), 'strut-report-chromium-'));
const browser = await chromium.launchPersistentContext(profile, {
  executablePath: findChromium(),
  headless: true,
  args: ['--headless', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
  viewport: { width: 1200, height: 900 },
});
let failed = false;
try {
  for (const file of pages) {
    const url = pathToFileURL(resolve(file)).href;
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      if (m.type() === 'error' || m.type() === 'warning') problems.push(`console ${m.type()}: ${m.text()}`);
    });
    page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
    // The file itself and what it holds inline (data: addresses) and nothing else.
    page.on('request', (r) => {
      if (r.url() !== url && !r.url().startsWith('data:')) problems.push(`request outside the file: ${r.url()}`);
    });
    await page.goto(url, { waitUntil: 'load' });
    const seen = await page.evaluate(() => ({
      charts: document.querySelectorAll('svg').length,
      empty: [...document.querySelectorAll('svg')].filter((s) => {
        const box = s.getBoundingClientRect();
        return !(box.width > 0 && box.height > 0);
      }).length,
      sections: document.querySelectorAll('section').length,
      text: document.body.innerText,
    }));
    try {
      assert.deepEqual(problems, [], `${file}: ${problems.join('; ')}`);
      assert.ok(seen.charts >= 4, `${file}: ${seen.charts} charts`);
      assert.equal(seen.empty, 0, `${file}: ${seen.empty} charts drawn with no size`);
      assert.ok(!/\bNaN\b|\binf\b/.test(seen.text), `${file}: a figure reads NaN or inf`);
      console.log(`report-page: ${basename(file)}: ${seen.sections} sections, ${seen.charts} charts, no error, no request outside the file`);
    } catch (e) {
      console.error(`report-page: ${e.message}`);
      failed = true;
    }
    if (shots) {
      const name = basename(file).replace(/\.html$/, '');
      await page.screenshot({ path: join(shots, `${name}.png`), fullPage: true });
    }
    await page.close();
  }
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
