// Frame times of the browser build in headless Chromium (SwiftShader), in the phone context of
// the browser test, beside a bare WebGL 2 page that only clears, in the same run and browser:
//
//   node web/test/bench_frames.mjs SITE [WARRIORS...]    (default 0 50 500 2000)
//
// Each frame is timed until the GPU has drawn it (a one-pixel read after the draw), and the
// frame rate the page reached is its animation frames' pace. CROWDFORGE_BENCH_FRAMES sets the
// measured frames (default 120), CROWDFORGE_BENCH_RATIO the phone's pixel ratio (default 3; the
// page itself steps down to 1 where its frames come slowly, a measuring run does not).
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const [site, ...counts] = process.argv.slice(2);
if (!site) {
  console.error('usage: node web/test/bench_frames.mjs SITE [WARRIORS...]');
  process.exit(2);
}
const frames = Number(process.env.CROWDFORGE_BENCH_FRAMES || 120);
const ratio = Number(process.env.CROWDFORGE_BENCH_RATIO || 3);
for (const [name, value] of [['CROWDFORGE_BENCH_FRAMES', frames], ['CROWDFORGE_BENCH_RATIO', ratio]]) {
  if (!(value > 0)) {
    console.error(`bench_frames: ${name} must be a positive number, got '${process.env[name]}'`);
    process.exit(2);
  }
}
const bare = readFileSync(path.join(here, 'bare_clear.html'));
const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
  '--directory', site], { stdio: ['ignore', 'pipe', 'ignore'] });
const url = await new Promise((resolve) => server.stdout.on('data', (c) => {
  const m = /port (\d+)/.exec(c.toString());
  if (m) resolve(`http://127.0.0.1:${m[1]}/`);
}));
const browser = await chromium.launch({ executablePath: process.env.CROWDFORGE_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'] });
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: ratio, hasTouch: true,
  isMobile: true };

// The line the page leaves in `name`, or its message.
async function measure(address, name) {
  const context = await browser.newContext(phone);
  // The bare page is served beside the site, from this folder.
  await context.route('**/bare_clear.html*', (route) =>
    route.fulfill({ body: bare, contentType: 'text/html' }));
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForFunction((n) => window[n] || window.crowdforgeMessage, name,
    { timeout: 900000, polling: 500 });
  const line = await page.evaluate((n) => window[n] || window.crowdforgeMessage, name);
  await context.close();
  return line;
}

// The goal: 500 warriors paced at least 0.8 times as fast as none, in the same run.
const kGoalShare = 0.8;

try {
  console.log(await measure(`${url}bare_clear.html?frames=${frames}`, 'bareBench'));
  const paced = {};
  for (const n of counts.length ? counts : ['0', '50', '500', '2000']) {
    const line = await measure(`${url}?seed=7&bench-warriors=${n}&bench-frames=${frames}`,
      'crowdforgeBench');
    console.log(line);
    const rate = /paced ([\d.]+) frames a second/.exec(line);
    if (rate) paced[n] = Number(rate[1]);
  }
  console.log(await measure(`${url}bare_clear.html?frames=${frames}`, 'bareBench'));
  if (paced['0'] > 0 && paced['500'] !== undefined) {
    const share = paced['500'] / paced['0'];
    console.log(`goal: 500 warriors paced ${paced['500'].toFixed(1)} a second, ` +
      `${share.toFixed(2)}x the ${paced['0'].toFixed(1)} of none (goal >= ${kGoalShare}x): ` +
      (share >= kGoalShare ? 'met' : 'missed'));
  }
  console.log(`nproc: ${os.cpus().length}   load: ${os.loadavg().map((l) => l.toFixed(2)).join(' ')}`);
} finally {
  await browser.close();
  server.kill();
}
