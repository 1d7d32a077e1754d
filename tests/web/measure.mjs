// Figures of the browser build: bundle size, time from navigation to the first frame in
// headless Chromium, and frame times during play. `node tests/web/measure.mjs`
import fs from 'node:fs';
import path from 'node:path';
import { openBrowser, newPhone, load, command } from './phone.mjs';
import { pageRoot } from './serve.mjs';

const files = fs.readdirSync(pageRoot).filter((f) => !f.endsWith('.png'));
const bytes = files.reduce((n, f) => n + fs.statSync(path.join(pageRoot, f)).size, 0);
console.log(`bundle: ${(bytes / 1048576).toFixed(2)} MiB (${files.join(', ')})`);

const { browser, server, url } = await openBrowser();
const loads = [];
for (let i = 0; i < 3; i++) {
  const phone = await newPhone(browser);
  loads.push(await load(phone.page, url));
  if (i < 2) await phone.context.close();
  else {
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
    console.log(`frame interval during play (four rings): median ${pick(0.5)} ms, 90th percentile ${pick(0.9)} ms`);
  }
}
loads.sort((a, b) => a - b);
console.log(`navigation to first frame: min ${loads[0]} ms, median ${loads[1]} ms (3 loads)`);
await browser.close();
server.close();
