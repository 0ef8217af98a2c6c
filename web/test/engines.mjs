// The three browser engines behind one small page interface, so the browser test runs the same
// checks in each:
//
//   const engine = await launch(name)      // 'chromium', 'firefox' or 'webkit'
//   const page = await engine.open(url)    // a fresh phone-sized page
//   await page.evaluate('expression')      // its value (a promise is awaited)
//   await page.tap(x, y)                   // a finger (WebKitGTK: the mouse), CSS pixels
//   await page.reload(); await page.screenshot(); page.errors(); await page.close()
//   await engine.close()
//
// Chromium runs headless through playwright-core, Firefox ESR headful (headless Firefox has no
// WebGL) through puppeteer-core over WebDriver BiDi, WebKitGTK's MiniBrowser through
// WebKitWebDriver and selenium-webdriver; the last two need an X display (xvfb-run). Every
// connection stays on 127.0.0.1.
import { spawn } from 'node:child_process';
import net from 'node:net';

export const PHONE = { width: 390, height: 844 };
// WebKitGTK's window is no narrower than this.
const WEBKIT_WIDTH = 450;

export const CHROMIUM_ARGS = ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
export const chromiumPath = () => process.env.CROWDFORGE_CHROMIUM || '/usr/bin/chromium';

export async function launch(name) {
  if (name === 'chromium') return launchChromium();
  if (name === 'firefox') return launchFirefox();
  if (name === 'webkit') return launchWebKit();
  throw new Error(`unknown engine "${name}" (chromium, firefox or webkit)`);
}

// Console errors of a page, with the page's own record (the one WebKitGTK's driver gives).
const pageErrors = (evaluate) => evaluate('window.crowdforgeErrors || []');

async function launchChromium() {
  const { chromium } = await import('playwright-core');
  const browser = await chromium.launch({ executablePath: chromiumPath(), args: CHROMIUM_ARGS });
  return {
    name: 'chromium',
    browser,
    async open(url, options = {}) {
      const context = await browser.newContext({
        viewport: PHONE, deviceScaleFactor: 3, hasTouch: true, isMobile: true, ...options,
      });
      // The vibrations the page asks for, kept for the test (the call itself goes on).
      await context.addInitScript(() => {
        if (typeof navigator.vibrate !== 'function') return;
        const vibrate = navigator.vibrate.bind(navigator);
        window.crowdforgeVibrations = [];
        navigator.vibrate = (pattern) => {
          window.crowdforgeVibrations.push(pattern);
          return vibrate(pattern);
        };
      });
      const page = await context.newPage();
      const errors = [];
      page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      page.on('pageerror', (e) => errors.push(e.message));
      await page.goto(url);
      return {
        raw: page,
        evaluate: (expression) => page.evaluate(expression),
        tap: (x, y) => page.touchscreen.tap(x, y),
        reload: () => page.reload(),
        screenshot: () => page.screenshot(),
        errors: () => errors,
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

async function launchFirefox() {
  const puppeteer = (await import('puppeteer-core')).default;
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: process.env.CROWDFORGE_FIREFOX || '/usr/bin/firefox-esr',
    headless: false, defaultViewport: null,
    args: [`--width=${PHONE.width}`, `--height=${PHONE.height}`],
    // Nothing reaches out of the machine: no updates, studies or telemetry.
    extraPrefsFirefox: {
      'app.update.enabled': false, 'app.normandy.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false, 'network.captive-portal-service.enabled': false,
      'browser.safebrowsing.update.enabled': false, 'extensions.update.enabled': false,
    },
  });
  return {
    name: 'firefox',
    browser,
    async open(url) {
      const page = await browser.newPage();
      await page.setViewport(PHONE);
      const errors = [];
      page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      page.on('pageerror', (e) => errors.push(e.message));
      await page.goto(url);
      return {
        raw: page,
        evaluate: (expression) => page.evaluate(expression),
        tap: (x, y) => page.touchscreen.tap(x, y),
        // page.reload() can wait forever in this pairing; the page's own reload does not.
        reload: async () => {
          await page.evaluate('location.reload()');
          await new Promise((r) => setTimeout(r, 500));
        },
        screenshot: () => page.screenshot(),
        errors: () => errors,
        close: () => page.close(),
      };
    },
    close: () => browser.close(),
  };
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function launchWebKit() {
  const { Builder, Origin } = await import('selenium-webdriver');
  const port = await freePort();
  const driver = spawn(process.env.CROWDFORGE_WEBKIT_DRIVER || 'WebKitWebDriver',
    [`--port=${port}`, '--host=127.0.0.1'], { stdio: 'ignore' });
  const stopDriver = () => { if (driver.exitCode === null) driver.kill(); };
  const server = `http://127.0.0.1:${port}`;
  // The driver takes a moment to listen.
  for (let i = 0; ; i++) {
    try {
      const response = await fetch(`${server}/status`);
      if (response.ok) break;
    } catch (e) {
      if (i > 100) { stopDriver(); throw new Error(`WebKitWebDriver did not answer on ${server}`); }
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  let session;
  try {
    session = await new Builder().usingServer(server).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': {
        binary: process.env.CROWDFORGE_MINIBROWSER ||
          '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
        args: ['--automation'],
      },
    }).build();
    await session.manage().window().setRect({ width: WEBKIT_WIDTH, height: PHONE.height });
  } catch (e) {
    stopDriver();
    throw e;
  }
  const evaluate = (expression) => session.executeScript(`return (${expression});`);
  return {
    name: 'webkit',
    async open(url) {
      await session.get(url);
      return {
        evaluate,
        tap: (x, y) => session.actions()
          .move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT })
          .press().release().perform(),
        reload: () => session.navigate().refresh(),
        screenshot: async () => Buffer.from(await session.takeScreenshot(), 'base64'),
        errors: () => [],
        close: () => session.get('about:blank'),
      };
    },
    async close() {
      try { await session.quit(); } finally { stopDriver(); }
    },
  };
}

export { pageErrors };
