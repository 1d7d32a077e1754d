// A phone in headless Chromium for the page tests: a 412 x 915 portrait viewport at
// device scale 2.6 with touch, the page served from build-web/page, and helpers that
// drive the game through real touches and window.quennel.command (pages opened with
// ?driver=1). Headless Chromium lets any page start audio, whatever its autoplay flags
// say; the pages here get a phone's strictest rule instead (phoneAutoplayPolicy).
import { chromium } from 'playwright-core';
import { startServer } from './serve.mjs';

export const viewport = { width: 412, height: 915 };
export const deviceScaleFactor = 2.6;

export async function openBrowser() {
  const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
  const browser = await chromium.launch({
    executablePath,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const { server, url: root } = await startServer(0);
  return { browser, server, url: root + '?driver=1', root };
}

/// A phone (by default) or, with `shape`, another screen: {viewport, deviceScaleFactor,
/// isMobile, hasTouch}.
export async function newPhone(browser, locale = 'en-US', shape = {}) {
  const context = await browser.newContext({ viewport, deviceScaleFactor, isMobile: true, hasTouch: true, locale, ...shape });
  await context.addInitScript(phoneAutoplayPolicy);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  if (process.env.QN_WEB_CONSOLE) page.on('console', (m) => console.log('# page: ' + m.text()));
  return { context, page, errors };
}

/// The autoplay rule of the strictest phone browsers: an audio context starts suspended
/// and resumes only when asked inside the handler of an activation-triggering event as
/// HTML defines them (a key, a mouse press, the end of a touch; never the start of one).
/// Chromium's own record (navigator.userActivation) already counts a touch's start.
function phoneAutoplayPolicy() {
  const Real = window.AudioContext;
  if (!Real) return;
  let active = false;
  const activates = {
    keydown: () => true, mousedown: () => true, touchend: () => true,
    pointerdown: (e) => e.pointerType === 'mouse', pointerup: (e) => e.pointerType !== 'mouse',
  };
  for (const [type, counts] of Object.entries(activates)) {
    window.addEventListener(type, (e) => {
      if (!e.isTrusted || !counts(e)) return;
      active = true;
      setTimeout(() => { active = false; }, 0);
    }, true);
  }
  window.AudioContext = class extends Real {
    constructor(options) {
      super(options);
      super.suspend();
    }
    resume() {
      if (!active) return Promise.reject(new DOMException('no user activation', 'NotAllowedError'));
      return super.resume();
    }
  };
}

/// Loads the page and waits for its first frame; returns the milliseconds it took.
export async function load(page, url) {
  const t0 = Date.now();
  await page.goto(url);
  await waitForFirstFrame(page);
  return Date.now() - t0;
}

export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.quennel && window.quennel.firstFrameAt() !== null, null, { timeout: 60000 });
}

/// Taps the "tap to start" screen away, as a player's first touch does.
export async function tapToStart(page) {
  await page.touchscreen.tap(viewport.width / 2, viewport.height / 2);
  await page.waitForFunction(() => document.getElementById('loading').classList.contains('hidden'));
}

/// One driver command; its answer parsed (null for commands that print nothing).
export async function command(page, line) {
  const out = await page.evaluate((l) => window.quennel.command(l), line);
  return out === '' ? null : JSON.parse(out);
}

/// Waits until `predicate(state)` holds, polling the driver's state.
export async function waitForState(page, predicate, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  let state = null;
  while (Date.now() < until) {
    state = await command(page, 'state');
    if (predicate(state)) return state;
    await page.waitForTimeout(100);
  }
  throw new Error('the game never reached the expected state; last: ' + JSON.stringify(state));
}

/// A real touch at engine pixels (origin bottom-left, device pixels).
export async function touchAt(page, x, y) {
  const h = viewport.height * deviceScaleFactor;
  await page.touchscreen.tap(x / deviceScaleFactor, (h - y) / deviceScaleFactor);
}

/// A real touch on the centre of the UI element named `name`.
export async function touchElement(page, name) {
  const found = await command(page, `find ${name}`);
  if (!found || !found.screen) throw new Error(`no UI element ${name} on screen: ${JSON.stringify(found)}`);
  await touchAt(page, found.screen.x, found.screen.y);
}

/// Every event since the last call.
export async function events(page) {
  return (await command(page, 'events')) || [];
}

/// Wins level 1 from the intro menu with real taps (three taps a second apart on the
/// board); resolves to the state once level 2 is unlocked.
export async function winFirstLevel(page) {
  await touchElement(page, 'buttonPlayIntro');
  await waitForState(page, (s) => !s.ui.introMenu && s.game.playerCanShoot);
  const centre = [viewport.width * deviceScaleFactor / 2, viewport.height * deviceScaleFactor / 2];
  for (let i = 0; i < 6; i++) {
    const s = await command(page, 'state');
    if (s.level.unlocked >= 2) break;
    if (s.game.playerCanShoot) await touchAt(page, centre[0], centre[1]);
    await page.waitForTimeout(1000);
  }
  return waitForState(page, (s) => s.level.unlocked >= 2);
}

/// The progress the browser keeps for the page: key -> value, as the store's copy in
/// localStorage holds it (null when there is none).
export async function keptStore(page) {
  return page.evaluate(() => {
    const v = localStorage.getItem('quennel.store');
    if (v === null) return null;
    const out = {};
    for (const [k, e] of Object.entries(JSON.parse(v))) out[k] = e.v;
    return out;
  });
}

/// Opens the page, waits for its first frame and taps "tap to start".
export async function start(page, url) {
  await page.goto(url);
  await waitForFirstFrame(page);
  await tapToStart(page);
}
