// Addresses the game opens in a browser: a new tab that cannot reach back into the game,
// reported as opened only when it was; a store's own address goes to the store's web
// page; the like button opens one page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, newPhone, start, events, touchElement } from './phone.mjs';

let browser, server, url;

before(async () => {
  ({ browser, server, url } = await openBrowser());
});

after(async () => {
  await browser?.close();
  server?.close();
});

/// A phone whose outside addresses answer with a blank page, recording the new tabs.
async function phoneWithTabs(blockTabs = false) {
  const phone = await newPhone(browser);
  await phone.context.route((u) => !u.href.startsWith(url.split('?')[0]), (route) =>
    route.fulfill({ contentType: 'text/html', body: '<p>outside</p>' }));
  if (blockTabs) await phone.page.addInitScript(() => { window.open = () => null; });
  phone.tabs = [];
  phone.context.on('page', (p) => phone.tabs.push(p));
  await start(phone.page, url);
  await events(phone.page);
  return phone;
}

const urlEvents = async (page) => (await events(page)).filter((e) => e.kind === 'url');

test('the like button opens one page, cut off from the game, and says so', async () => {
  const phone = await phoneWithTabs();
  await touchElement(phone.page, 'buttonLikeIntro');
  await phone.page.waitForTimeout(1500);
  assert.equal(phone.tabs.length, 1);
  const tab = phone.tabs[0];
  await tab.waitForLoadState();
  assert.match(tab.url(), /^https:\/\/www\.facebook\.com\/tamarowgames/);
  assert.equal(await tab.evaluate(() => window.opener), null);
  assert.deepEqual((await urlEvents(phone.page)).map((e) => e.opened), [true]);
  await phone.context.close();
});

test('the rate button opens the store\'s web page', async () => {
  const phone = await phoneWithTabs();
  await touchElement(phone.page, 'buttonRateIntro');
  await phone.page.waitForTimeout(1000);
  assert.equal(phone.tabs.length, 1);
  await phone.tabs[0].waitForLoadState();
  assert.equal(phone.tabs[0].url(), 'https://play.google.com/store/apps/details?id=com.tamarow.quennel');
  const [e] = await urlEvents(phone.page);
  assert.equal(e.opened, true);
  await phone.context.close();
});

test('a tab the browser blocks is reported as not opened', async () => {
  const phone = await phoneWithTabs(true);
  await touchElement(phone.page, 'buttonRateIntro');
  await phone.page.waitForTimeout(1000);
  assert.equal(phone.tabs.length, 0);
  assert.deepEqual((await urlEvents(phone.page)).map((e) => e.opened), [false]);
  await phone.context.close();
});
