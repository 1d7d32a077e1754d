// Sound starts with the player's first tap, by touch and by mouse. Chromium runs with a
// phone's autoplay policy (phone.mjs): audio may start only inside the handler of a
// user activation, which for touch is the end of the touch.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, newPhone, waitForFirstFrame, viewport } from './phone.mjs';

let browser, server, url;

before(async () => {
  ({ browser, server, url } = await openBrowser());
});

after(async () => {
  await browser?.close();
  server?.close();
});

const audioState = (page) => page.evaluate(() => window.quennel.audioState());

const ways = {
  touch: { shape: {}, tap: (page) => page.touchscreen.tap(viewport.width / 2, viewport.height / 2) },
  mouse: {
    shape: { viewport: { width: 480, height: 860 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
    tap: (page) => page.mouse.click(240, 430),
  },
};

for (const [name, way] of Object.entries(ways)) {
  test(`one ${name} tap starts the sound`, async () => {
    const phone = await newPhone(browser, 'en-US', way.shape);
    const page = phone.page;
    await page.goto(url);
    await waitForFirstFrame(page);
    assert.equal(await audioState(page), 'suspended', 'no sound before the player has touched the page');
    await way.tap(page);
    await page.waitForFunction(() => window.quennel.audioState() === 'running', null, { timeout: 5000 });
    assert.ok(await page.evaluate(() => document.getElementById('loading').classList.contains('hidden')));
    assert.deepEqual(phone.errors, []);
    await phone.context.close();
  });
}

test('the music and the greetings arrive after the first frame', async () => {
  const phone = await newPhone(browser);
  const page = phone.page;
  await page.goto(url);
  await waitForFirstFrame(page);
  // The effects come with the first load; the two music tracks and the four greetings
  // after the first frame, and are decoded when they arrive.
  await page.waitForFunction(() => window.quennel.decodedClips() >= 9, null, { timeout: 20000 });
  const { firstFrameAt, apart } = await page.evaluate(() => ({
    firstFrameAt: window.quennel.firstFrameAt(),
    apart: performance.getEntriesByType('resource')
      .filter((r) => /\/(music\d|hello_[a-z]+)\.[0-9a-f]{10}\.(ogg|wav)$/.test(r.name)).map((r) => r.startTime),
  }));
  assert.equal(apart.length, 6);
  for (const at of apart) assert.ok(at >= firstFrameAt, `a clip was fetched at ${at} ms, before the first frame (${firstFrameAt} ms)`);
  await phone.context.close();
});
