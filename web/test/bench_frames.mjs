// Frame times of the browser build in headless Chromium (SwiftShader), in the phone context of
// the browser test: node web/test/bench_frames.mjs SITE [WARRIORS...] (default 50 500 2000).
import { spawn } from 'node:child_process';
import { chromium } from 'playwright-core';

const [site, ...counts] = process.argv.slice(2);
const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
  '--directory', site], { stdio: ['ignore', 'pipe', 'ignore'] });
const url = await new Promise((resolve) => server.stdout.on('data', (c) => {
  const m = /port (\d+)/.exec(c.toString());
  if (m) resolve(`http://127.0.0.1:${m[1]}/`);
}));
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'] });
try {
  for (const n of counts.length ? counts : ['50', '500', '2000']) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 },
      deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    await page.goto(`${url}?seed=7&bench-warriors=${n}&bench-frames=120`);
    await page.waitForFunction(() => window.crowdforgeBench || window.crowdforgeMessage,
      null, { timeout: 600000, polling: 500 });
    console.log(await page.evaluate(() => window.crowdforgeBench || window.crowdforgeMessage));
    await context.close();
  }
} finally {
  await browser.close();
  server.kill();
}
