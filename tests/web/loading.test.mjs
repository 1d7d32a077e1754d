// How the page loads: compressed files with their Content-Encoding, a second visit that
// takes nothing large from the network, an offline start when the server hangs, the app
// manifest Chromium installs from, texts in the browser's language, info lines as info,
// and no driver in a page a player opens.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { openBrowser, newPhone, start, waitForFirstFrame, viewport, deviceScaleFactor } from './phone.mjs';
import { pageRoot } from './serve.mjs';

let browser, server, url, root;

before(async () => {
  ({ browser, server, url, root } = await openBrowser());
});

after(async () => {
  await browser?.close();
  server?.close();
});

function get(file, acceptEncoding) {
  return new Promise((resolve, reject) => {
    http.get(root + file, { headers: acceptEncoding ? { 'Accept-Encoding': acceptEncoding } : {} }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('files go out compressed as the browser accepts, and hashed names may be kept forever', async () => {
  const wasm = fs.readdirSync(pageRoot).find((f) => /^quennel\.[0-9a-f]{10}\.wasm$/.test(f));
  const raw = fs.readFileSync(path.join(pageRoot, wasm));
  for (const [accept, encoding, suffix] of [['gzip, deflate, br', 'br', '.br'], ['gzip, deflate', 'gzip', '.gz'],
                                            ['br;q=0, gzip', 'gzip', '.gz'], ['', undefined, '']]) {
    const r = await get(wasm, accept);
    assert.equal(r.headers['content-encoding'], encoding, accept);
    assert.equal(r.headers['content-type'], 'application/wasm');
    assert.ok(r.body.equals(fs.readFileSync(path.join(pageRoot, wasm + suffix))), accept);
    assert.match(r.headers['cache-control'], /immutable/);
  }
  assert.ok((await get(wasm, 'br')).body.length < raw.length / 2);
  const page = await get('', 'gzip');
  assert.equal(page.headers['cache-control'], 'no-cache');
});

test('a second visit takes only the page itself from the network; a hanging server still starts it', async () => {
  const phone = await newPhone(browser);
  const page = phone.page;
  server.served.splice(0);
  const notFound = [];
  page.on('response', (r) => { if (r.status() === 404) notFound.push(r.url()); });
  await start(page, url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  await page.waitForFunction(() => window.quennel.decodedClips() >= 9, null, { timeout: 20000 });
  const firstVisit = server.served.splice(0);
  // Every file was sent once, however many ways the page and its worker keep it.
  const paths = firstVisit.map((s) => s.path);
  for (const p of new Set(paths.filter((x) => /\.[0-9a-f]{10}\./.test(x)))) {
    assert.equal(paths.filter((x) => x === p).length, 1, `${p} was sent more than once`);
  }
  assert.deepEqual(notFound, [], 'nothing the page asks for is missing (the favicon included)');

  await page.reload();
  await waitForFirstFrame(page);
  await page.waitForFunction(() => window.quennel.decodedClips() >= 9, null, { timeout: 20000 });
  const second = server.served.splice(0);
  const bytes = second.reduce((n, s) => n + s.bytes, 0);
  assert.ok(second.every((s) => !/\.[0-9a-f]{10}\./.test(s.path)), JSON.stringify(second));
  assert.ok(bytes < 50 * 1024, `the second visit took ${bytes} bytes`);

  // A server that takes the connection and never answers: the worker gives up on the
  // network after a moment and starts the page from what it keeps.
  server.hang = true;
  const t0 = Date.now();
  await page.reload({ waitUntil: 'commit' });
  await waitForFirstFrame(page);
  console.log(`# offline start with a hanging server: ${Date.now() - t0} ms`);
  server.hang = false;
  assert.deepEqual(phone.errors, []);
  await phone.context.close();
});

test('the page installs: its manifest meets Chromium\'s install criteria', async () => {
  // Chromium installs from a profile kept on disk only (never from an incognito one).
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quennel-install-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'],
    viewport, deviceScaleFactor, isMobile: true, hasTouch: true,
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(url);
    await waitForFirstFrame(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { url: manifestUrl } = await cdp.send('Page.getAppManifest');
    const manifest = JSON.parse((await get(new URL(manifestUrl).pathname.slice(1), '')).body.toString());
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    assert.equal(manifest.name, 'Quennel');
    assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ['192x192', '512x512', '512x512']);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a player\'s page has no driver, speaks the browser\'s language and logs info lines as info', async () => {
  const phone = await newPhone(browser, 'ja-JP');
  const page = phone.page;
  const lines = [];
  page.on('console', (m) => lines.push({ type: m.type(), text: m.text() }));
  // Every text the loading screen shows, in order.
  await page.addInitScript(() => {
    window.__texts = [];
    new MutationObserver(() => {
      const t = document.getElementById('loading-text')?.textContent;
      if (t && window.__texts[window.__texts.length - 1] !== t) window.__texts.push(t);
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  await page.goto(root);
  await page.waitForFunction(() => document.getElementById('loading').classList.contains('ready'), null, { timeout: 60000 });
  assert.deepEqual(await page.evaluate(() => window.__texts), ['読み込み中…', 'タップしてスタート']);
  assert.deepEqual(await page.evaluate(() => [typeof window.quennel, typeof window.Module]), ['undefined', 'undefined']);
  const info = lines.filter((l) => l.text.startsWith('[info]'));
  assert.ok(info.length > 0);
  assert.deepEqual(info.filter((l) => l.type !== 'info'), []);
  assert.deepEqual(phone.errors, []);
  await phone.context.close();
});
