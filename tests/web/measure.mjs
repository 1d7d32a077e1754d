// Figures of the browser build, in one run: `node tests/web/measure.mjs`
// - the bundle (files and bytes as served, brotli where it has a copy);
// - on emulated Slow 4G (1.6 Mbit/s down, 750 kbit/s up, 150 ms latency, processor
//   slowed 4x, through Chromium's DevTools protocol): navigation to the first frame of a
//   first visit, the bytes it took (the music included), and the bytes of a second visit;
// - an offline start (the server takes connections and never answers);
// - progress lost over the two-tab and failing-storage tests (store.test.mjs);
// - the audio context after one touch, under a phone's autoplay rule;
// - on localhost without throttling: navigation to the first frame, frame times in play.
import fs from 'node:fs';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { openBrowser, newPhone, load, command, waitForFirstFrame, tapToStart } from './phone.mjs';
import { pageRoot } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;
const mib = (n) => `${(n / 1048576).toFixed(2)} MiB`;
const figures = [];
const report = (what, value, goal = '') => {
  figures.push([what, value, goal]);
  console.log(`${what}: ${value}${goal ? ` (goal: ${goal})` : ''}`);
};

const served = fs.readdirSync(pageRoot).filter((f) => !/\.(br|gz)$/.test(f));
const servedBytes = served.reduce((n, f) => {
  const br = path.join(pageRoot, f + '.br');
  return n + fs.statSync(fs.existsSync(br) ? br : path.join(pageRoot, f)).size;
}, 0);
report('bundle as served (brotli)', `${mib(servedBytes)} in ${served.length} files`);

const { browser, server, url } = await openBrowser();
const slow4g = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

async function throttled(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', slow4g);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  return cdp;
}
const sentBytes = () => server.served.splice(0).reduce((n, s) => n + s.bytes, 0);
const allClips = (page) => page.waitForFunction(() => window.quennel.decodedClips() >= 9, null, { timeout: 120000 });

{
  const phone = await newPhone(browser);
  const page = phone.page;
  await throttled(page);
  sentBytes();
  await page.goto(url);
  await waitForFirstFrame(page);
  const firstFrame = await page.evaluate(() => window.quennel.firstFrameAt());
  report('Slow 4G: navigation to the first frame, first visit', `${(firstFrame / 1000).toFixed(1)} s`, 'at most 8 s');
  const marks = await page.evaluate(() => performance.getEntriesByType('mark').map((m) => `${m.name.replace('quennel-', '')} ${(m.startTime / 1000).toFixed(1)} s`));
  report('Slow 4G: first visit, step by step', marks.join(', '));
  await tapToStart(page);
  await allClips(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
  await page.waitForTimeout(1000);
  report('Slow 4G: bytes of the first visit (music included)', mib(sentBytes()), 'at most 2.5 MiB');

  await page.reload();
  await waitForFirstFrame(page);
  const again = await page.evaluate(() => window.quennel.firstFrameAt());
  await allClips(page);
  await page.waitForTimeout(1000);
  report('Slow 4G: bytes of a second visit', kib(sentBytes()), 'at most 50 KB');
  report('Slow 4G: navigation to the first frame, second visit', `${(again / 1000).toFixed(1)} s`);

  server.hang = true;
  const t0 = Date.now();
  await page.reload({ waitUntil: 'commit' });
  await waitForFirstFrame(page);
  report('offline start, the server hanging (processor slowed 4x)', `${((Date.now() - t0) / 1000).toFixed(1)} s`, 'within 4 s');
  server.hang = false;
  await phone.context.close();
}

{
  const run = spawnSync(process.execPath, ['--test', '--test-concurrency=1', 'store.test.mjs'], { cwd: here, encoding: 'utf8' });
  const count = (name) => Number((new RegExp(`^# ${name} (\\d+)`, 'm').exec(run.stdout) || [0, -1])[1]);
  report('progress lost over the two-tab and failing-storage tests',
         count('fail') === 0 ? `0 (${count('pass')} of ${count('tests')} passed)` : `${count('fail')} failed`, '0');
}

{
  const phone = await newPhone(browser);
  await phone.page.goto(url);
  await waitForFirstFrame(phone.page);
  const before = await phone.page.evaluate(() => window.quennel.audioState());
  await tapToStart(phone.page);
  await phone.page.waitForTimeout(300);
  report('audio context after one touch', `${await phone.page.evaluate(() => window.quennel.audioState())} (before: ${before})`, 'running');
  await phone.context.close();
}

const loads = [];
for (let i = 0; i < 3; i++) {
  const phone = await newPhone(browser);
  loads.push(await load(phone.page, url));
  if (i < 2) {
    await phone.context.close();
    continue;
  }
  await tapToStart(phone.page);
  await command(phone.page, 'play 313');
  await phone.page.waitForTimeout(1000);
  const frames = await phone.page.evaluate(() => new Promise((resolve) => {
    const times = [];
    let last = performance.now();
    function tick(now) {
      times.push(now - last);
      last = now;
      if (times.length < 240) requestAnimationFrame(tick);
      else resolve(times.slice(20).sort((a, b) => a - b));
    }
    requestAnimationFrame(tick);
  }));
  const pick = (q) => frames[Math.floor(frames.length * q)].toFixed(1);
  report('frame interval during play (level 313, localhost)', `median ${pick(0.5)} ms, 90th percentile ${pick(0.9)} ms`);
  await phone.context.close();
}
loads.sort((a, b) => a - b);
report('localhost: navigation to the first frame', `min ${loads[0]} ms, median ${loads[1]} ms (3 first visits)`);
await browser.close();
server.close();

console.log('\n| figure | measured | goal |\n|---|---|---|');
for (const [what, value, goal] of figures) console.log(`| ${what} | ${value} | ${goal} |`);
