// The page in every shape: two portrait phones lay the game out over the whole screen,
// a phone held sideways shows a hint to turn it upright over a paused game, and a wide
// window with a mouse (a desktop browser) shows the game as a portrait column.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser, newPhone, command, start, waitForFirstFrame } from './phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const shots = process.env.QN_WEB_SHOTS || path.resolve(here, '../../build-web/screens');
fs.mkdirSync(shots, { recursive: true });

let browser, server, url;

before(async () => {
  ({ browser, server, url } = await openBrowser());
});

after(async () => {
  await browser?.close();
  server?.close();
});

const canvasSize = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
});
const shown = (page, id) => page.evaluate((i) => !document.getElementById(i).classList.contains('hidden'), id);

for (const [width, height] of [[412, 915], [360, 800]]) {
  test(`a ${width} x ${height} phone shows the whole game`, async () => {
    const phone = await newPhone(browser, 'en-US', { viewport: { width, height }, deviceScaleFactor: 2.6 });
    await start(phone.page, url);
    const size = await canvasSize(phone.page);
    assert.deepEqual([size.cssWidth, size.cssHeight], [width, height]);
    assert.equal(await shown(phone.page, 'rotate'), false);
    await phone.page.waitForTimeout(500);
    await phone.page.screenshot({ path: path.join(shots, `web_${width}x${height}.png`) });
    await command(phone.page, 'show SettingWindow');
    await phone.page.waitForTimeout(700);
    await phone.page.screenshot({ path: path.join(shots, `web_${width}x${height}_settings.png`) });
    assert.deepEqual(phone.errors, []);
    await phone.context.close();
  });
}

test('a phone held sideways pauses the game under a hint in the player\'s language, and upright plays on', async () => {
  const phone = await newPhone(browser, 'de-DE', { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.6 });
  const page = phone.page;
  await page.goto(url);
  await waitForFirstFrame(page);
  assert.ok(await shown(page, 'rotate'));
  assert.equal(await page.evaluate(() => document.getElementById('rotate-text').textContent),
               'Halte dein Handy aufrecht, um zu spielen');
  const t0 = (await command(page, 'state')).time;
  await page.waitForTimeout(500);
  assert.equal((await command(page, 'state')).time, t0, 'no frames run sideways');
  await page.screenshot({ path: path.join(shots, 'web_915x412.png') });
  await page.setViewportSize({ width: 412, height: 915 });
  await page.waitForFunction(() => document.getElementById('rotate').classList.contains('hidden'));
  await page.waitForTimeout(300);
  assert.ok((await command(page, 'state')).time > t0, 'upright, the game runs again');
  assert.deepEqual(phone.errors, []);
  await phone.context.close();
});

test('a wide desktop window shows the game as a portrait column', async () => {
  const phone = await newPhone(browser, 'en-US',
                               { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false });
  const page = phone.page;
  await page.goto(url);
  await waitForFirstFrame(page);
  assert.equal(await shown(page, 'rotate'), false);
  const size = await canvasSize(page);
  assert.equal(size.cssHeight, 720);
  assert.equal(size.cssWidth, Math.round(720 * 9 / 16));
  await page.mouse.click(640, 360);
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(shots, 'web_1280x720.png') });
  await phone.context.close();
});
