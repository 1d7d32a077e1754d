// The game page on a phone-sized headless Chromium: it loads and draws, plays with real
// touches, keeps progress across a reload, speaks Arabic and Thai, opens and closes a
// window, pauses with a hidden tab, and starts again without a network.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser, newPhone, load, command, waitForState, touchAt, touchElement, events, viewport,
         deviceScaleFactor, tapToStart, waitForFirstFrame } from './phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const shots = process.env.QN_WEB_SHOTS || path.resolve(here, '../../build-web/screens');
fs.mkdirSync(shots, { recursive: true });

let browser, server, url, phone;

before(async () => {
  ({ browser, server, url } = await openBrowser());
  phone = await newPhone(browser);
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('the page loads, fills the phone screen and draws its first frame', async () => {
  const ms = await load(phone.page, url);
  console.log(`# navigation to first frame: ${ms} ms`);
  const state = await command(phone.page, 'state');
  assert.equal(state.ui.introMenu, true);
  // The canvas is the phone's screen in device pixels.
  const size = await phone.page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; });
  assert.deepEqual(size, [Math.round(viewport.width * deviceScaleFactor), Math.round(viewport.height * deviceScaleFactor)]);
  // Nothing scrolls, zooms or selects on the game.
  const style = await phone.page.evaluate(() => getComputedStyle(document.getElementById('canvas')).touchAction);
  assert.equal(style, 'none');
  // The first frame waits under the "tap to start" screen; the tap that starts does not
  // reach the game.
  const before = await command(phone.page, 'state');
  await tapToStart(phone.page);
  const after = await command(phone.page, 'state');
  assert.equal(after.ui.introMenu, true);
  assert.equal(after.level.lastPlayed, before.level.lastPlayed);
  await phone.page.screenshot({ path: path.join(shots, 'web_intro.png') });
  assert.deepEqual(phone.errors, []);
});

test('level 1 is won with real taps, and a reload resumes at level 2', async () => {
  const page = phone.page;
  await events(page);
  await touchElement(page, 'buttonPlayIntro');
  await waitForState(page, (s) => !s.ui.introMenu && s.game.playerCanShoot);
  const start = await command(page, 'state');
  assert.equal(start.level.lastPlayed, 1);
  // Level 1 is won by three taps a second apart on the board.
  const centre = [viewport.width * deviceScaleFactor / 2, viewport.height * deviceScaleFactor / 2];
  for (let i = 0; i < 6; i++) {
    const s = await command(page, 'state');
    if (s.level.unlocked >= 2) break;
    if (s.game.playerCanShoot) await touchAt(page, centre[0], centre[1]);
    await page.waitForTimeout(1000);
  }
  const won = await waitForState(page, (s) => s.level.unlocked >= 2);
  assert.equal(won.level.unlocked, 2);
  const kinds = (await events(page)).filter((e) => e.kind === 'game').map((e) => e.name);
  assert.ok(kinds.includes('OnSuccessStart'), JSON.stringify(kinds));

  await page.reload();
  await waitForFirstFrame(page);
  await tapToStart(page);
  const after = await command(page, 'state');
  assert.equal(after.level.unlocked, 2);
  assert.equal(after.level.lastPlayed, 2);
  assert.equal(after.ui.levelText, 'Lv 2');
  const store = await command(page, 'store');
  assert.equal(store.LevelUnlocked, 2);
});

test('a four-ring level is drawn on the phone', async () => {
  // The first level past 300 of the table that uses all four rings.
  let level = 0;
  for (let n = 300; n < 400 && !level; n++) {
    const r = await command(phone.page, `table ${n}`);
    const used = [1, 2, 3, 4].every((k) => r[`onCenter${k}`] + r[`topLine${k}`] + r[`bottomLine${k}`] > 0);
    if (used) level = n;
  }
  assert.ok(level > 0, 'the table has a four-ring level between 300 and 400');
  await command(phone.page, `play ${level}`);
  await phone.page.waitForTimeout(1500);
  await phone.page.screenshot({ path: path.join(shots, 'web_level.png') });
  const s = await command(phone.page, 'state');
  assert.deepEqual(s.rings.map((r) => r.visible), [true, true, true, true]);
});

test('the settings window opens and closes with touches', async () => {
  const page = phone.page;
  await touchElement(page, 'SettingBtn');
  await waitForState(page, (s) => s.ui.windows.settings);
  await page.waitForTimeout(600);
  await page.screenshot({ path: path.join(shots, 'web_settings.png') });
  await touchElement(page, 'BtnCloseSetting');
  await waitForState(page, (s) => !s.ui.windows.settings && !s.ui.blockInput);
});

test('the menus speak Arabic and Thai', async () => {
  const page = phone.page;
  await command(page, 'play 2');
  for (const [language, file] of [['Arabic', 'web_arabic.png'], ['Thai', 'web_thai.png']]) {
    await command(page, `language ${language}`);
    await command(page, 'show SettingWindow');
    await page.waitForTimeout(700);
    const s = await command(page, 'state');
    assert.equal(s.language, language);
    await page.screenshot({ path: path.join(shots, file) });
    await touchElement(page, 'BtnCloseSetting');
    await waitForState(page, (st) => !st.ui.windows.settings);
  }
  const store = await command(page, 'store');
  assert.equal(store.userlanguage, 'Thai');
  await command(page, 'language English');
});

test('a hidden tab pauses the game and a shown one resumes it', async () => {
  const page = phone.page;
  await events(page);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const t0 = (await command(page, 'state')).time;
  await page.waitForTimeout(800);
  const t1 = (await command(page, 'state')).time;
  assert.equal(t1, t0, 'no frames run while the tab is hidden');
  const paused = await events(page);
  assert.ok(paused.some((e) => e.kind === 'notification' && e.action === 'schedule'), JSON.stringify(paused));
  await setHidden(false);
  // The kept reminders are withdrawn a second after the return.
  await page.waitForTimeout(1500);
  const t2 = (await command(page, 'state')).time;
  assert.ok(t2 > t1, 'frames run again once the tab is shown');
  const resumed = await events(page);
  assert.ok(resumed.some((e) => e.kind === 'notification' && e.action === 'cancelAll'), JSON.stringify(resumed));
});

test('after one visit the page starts without a network and keeps the progress', async () => {
  const page = phone.page;
  // The service worker has stored the page and controls it.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  const before = await command(page, 'store');
  // No network at all: the server is gone, so every request fails.
  await new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
  server = null;
  await page.reload();
  await waitForFirstFrame(page);
  await tapToStart(page);
  const after = await command(page, 'store');
  assert.equal(after.LevelUnlocked, before.LevelUnlocked);
  assert.equal(after.LastPlayed, before.LastPlayed);
  const s = await command(page, 'state');
  assert.equal(s.ui.levelText, `Lv ${before.LastPlayed}`);
  await page.screenshot({ path: path.join(shots, 'web_offline.png') });
  assert.deepEqual(phone.errors, []);
});
