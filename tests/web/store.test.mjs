// The progress a browser keeps: two tabs of the game in either order of play never
// lose a level, and storage that is full, throws or refuses writes is told to the
// player, counted as not persistent and tried again at the next save; a damaged kept
// value is told once.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, newPhone, command, waitForState, touchElement, winFirstLevel, keptStore, start,
         waitForFirstFrame } from './phone.mjs';

let browser, server, url;

before(async () => {
  ({ browser, server, url } = await openBrowser());
});

after(async () => {
  await browser?.close();
  server?.close();
});

/// A second tab of the same browser profile (same storage, same channel).
async function secondTab(phone) {
  const page = await phone.context.newPage();
  page.on('pageerror', (e) => phone.errors.push(e.message));
  return page;
}

const handedOver = (page) => page.evaluate(() => !document.getElementById('elsewhere').classList.contains('hidden'));

test('a tab opened after a win keeps the win, and the older tab writes nothing more', async () => {
  const phone = await newPhone(browser);
  const a = phone.page;
  await start(a, url);
  await winFirstLevel(a);
  assert.equal((await keptStore(a)).LevelUnlocked, 2);

  const b = await secondTab(phone);
  await start(b, url);
  assert.equal((await command(b, 'state')).level.unlocked, 2, 'the new tab starts from the newest progress');
  await a.waitForFunction(() => !document.getElementById('elsewhere').classList.contains('hidden'));
  // The older tab is paused and told; a change there (a sound toggle) is not written.
  const t0 = (await command(a, 'state')).time;
  await a.waitForTimeout(400);
  assert.equal((await command(a, 'state')).time, t0, 'the older tab runs no frames');
  const sound = (await keptStore(b)).Sound ?? 1;
  await command(a, 'click buttonSoundIntro');
  await a.waitForTimeout(300);
  const kept = await keptStore(b);
  assert.equal(kept.LevelUnlocked, 2);
  assert.equal(kept.Sound ?? 1, sound, 'the older tab wrote nothing');

  // The new tab toggles the sound: its whole store is written, the win included.
  await touchElement(b, 'buttonSoundIntro');
  await waitForState(b, () => true);
  await b.waitForTimeout(300);
  assert.equal((await keptStore(b)).LevelUnlocked, 2);
  assert.notEqual((await keptStore(b)).Sound ?? 1, sound);
  await b.reload();
  await waitForFirstFrame(b);
  assert.equal((await command(b, 'state')).level.unlocked, 2);
  assert.deepEqual(phone.errors, []);
  await phone.context.close();
});

test('a win in the newer tab survives the older one, which takes over again with a tap', async () => {
  const phone = await newPhone(browser);
  const a = phone.page;
  await start(a, url);
  const b = await secondTab(phone);
  await start(b, url);
  assert.ok(await handedOver(a));
  assert.equal(await handedOver(b), false);
  await winFirstLevel(b);
  // Back in the older tab: what it does there is not written over the win.
  await command(a, 'click buttonSoundIntro');
  await a.waitForTimeout(300);
  assert.equal((await keptStore(a)).LevelUnlocked, 2);
  // A tap on "open in another tab" reloads it with the win, and the newer tab yields.
  await a.touchscreen.tap(200, 450);
  await waitForFirstFrame(a);
  assert.equal((await command(a, 'state')).level.unlocked, 2);
  await b.waitForFunction(() => !document.getElementById('elsewhere').classList.contains('hidden'));
  assert.deepEqual(phone.errors, []);
  await phone.context.close();
});

test('two tabs that open together leave one playing', async () => {
  const phone = await newPhone(browser);
  const b = await secondTab(phone);
  await Promise.all([phone.page.goto(url), b.goto(url)]);
  await Promise.all([waitForFirstFrame(phone.page), waitForFirstFrame(b)]);
  await phone.page.waitForTimeout(300);
  assert.deepEqual([await handedOver(phone.page), await handedOver(b)].sort(), [false, true]);
  await phone.context.close();
});

// Storage that fails in the ways browsers fail: full (a quota error), switched off (every
// access throws, as some private modes do) and a write that does not stick.
const failures = {
  full: () => {
    Storage.prototype.setItem = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
  },
  throwing: () => {
    const deny = () => { throw new DOMException('storage is switched off', 'SecurityError'); };
    Storage.prototype.setItem = deny;
    Storage.prototype.getItem = deny;
  },
  refusing: () => { Storage.prototype.setItem = function () {}; },
};

for (const [name, install] of Object.entries(failures)) {
  test(`storage that is ${name}: the player is told, the store is not persistent, and the next save tries again`, async () => {
    const phone = await newPhone(browser);
    const page = phone.page;
    // The failure is switched on and off from the test, so the retry can be seen.
    await page.addInitScript(`(() => {
      const original = { set: Storage.prototype.setItem, get: Storage.prototype.getItem };
      window.__storageFails = (on) => {
        Storage.prototype.setItem = original.set;
        Storage.prototype.getItem = original.get;
        if (on) (${install.toString()})();
      };
      window.__storageFails(true);
    })()`);
    await start(page, url);
    await command(page, 'click buttonSoundIntro');
    const failed = await waitForState(page, (s) => s.store.persistent === false && s.store.notice !== '');
    assert.equal(failed.store.notice, 'Progress cannot be saved right now');
    // The game plays on in memory.
    const won = await winFirstLevel(page);
    assert.equal(won.level.unlocked, 2);
    // The storage works again: the next save writes everything, the win included.
    await page.evaluate(() => window.__storageFails(false));
    await command(page, 'play 1');
    await waitForState(page, (s) => s.store.persistent === true);
    assert.equal((await keptStore(page)).LevelUnlocked, 2);
    assert.deepEqual(phone.errors, []);
    await phone.context.close();
  });
}

test('the notice is in the player\'s language', async () => {
  const phone = await newPhone(browser, 'fr-FR');
  await phone.page.addInitScript(() => { Storage.prototype.setItem = function () {}; });
  await start(phone.page, url);
  await command(phone.page, 'click buttonSoundIntro');
  const s = await waitForState(phone.page, (st) => st.store.notice !== '');
  assert.equal(s.store.notice, 'Impossible d\'enregistrer la progression pour le moment');
  await phone.context.close();
});

test('a damaged kept value is told once, set aside, and the game starts afresh', async () => {
  const phone = await newPhone(browser);
  const page = phone.page;
  const damaged = '{"LevelUnlocked": {"t": "i", "v": 7';
  // Damaged before the first load of the tab only.
  await page.addInitScript((v) => {
    if (!sessionStorage.getItem('seeded')) {
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('quennel.store', v);
    }
  }, damaged);
  await page.goto(url);
  await waitForFirstFrame(page);
  const s = await command(page, 'state');
  assert.equal(s.store.notice, 'A damaged save file was set aside');
  assert.equal(s.level.unlocked, 1);
  assert.equal(await page.evaluate(() => localStorage.getItem('quennel.store.damaged')), damaged);
  await page.reload();
  await waitForFirstFrame(page);
  assert.equal((await command(page, 'state')).store.notice, '', 'told once');
  assert.equal(await page.evaluate(() => localStorage.getItem('quennel.store.damaged')), damaged);
  await phone.context.close();
});
