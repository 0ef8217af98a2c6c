// The page on every screen shape a player brings, in headless Chromium: phones upright (9:16 to
// about 9:20), a tablet, a phone on its side and a desktop window. Each is filled edge to edge
// (no black band), plays (the fight control is tapped where it is drawn), and keeps the
// interface in its column; a phone turned mid-game keeps playing and is asked, once, to turn
// upright; the safe area keeps the interface clear of a notch and a home bar.
//
//   node web/test/screens.mjs SITE [SHOTS]   (SHOTS: start and fight pictures of every size)
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { until } from './until.mjs';

const [site, shots] = process.argv.slice(2);
if (!site) {
  console.error('usage: node screens.mjs SITE [SHOTS]');
  process.exit(2);
}
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}
const snapshot = (page) =>
  page.evaluate(() => JSON.parse(Module.ccall('crowdforge_snapshot', 'string', [], [])));
const controlAt = (page, name) =>
  page.evaluate((n) => JSON.parse(Module.ccall('crowdforge_control', 'string', ['string'], [n])), name);

// The edges of the page's picture where it is plain black (the page's background): a band
// where the game does not draw; empty when there is none. The picture is the page's screenshot (a WebGL canvas
// cannot be read back once presented).
async function blackEdges(page) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const { width, height } = bitmap;
    const g = new OffscreenCanvas(width, height).getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const black = (x, y) => {
      const d = g.getImageData(x, y, 1, 1).data;
      return d[0] + d[1] + d[2] < 12;
    };
    const edges = { top: 0, bottom: 0, left: 0, right: 0 };
    for (let i = 0; i < 64; i++) {
      const x = Math.floor((i + 0.5) * width / 64), y = Math.floor((i + 0.5) * height / 64);
      edges.top += black(x, 0);
      edges.bottom += black(x, height - 1);
      edges.left += black(0, y);
      edges.right += black(width - 1, y);
    }
    const bands = Object.entries(edges).filter(([, n]) => n > 0).map(([edge]) => edge);
    return bands.length ? `a black band on the ${bands.join(', ')}` : '';
  }, png);
}

const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
  '--directory', site], { stdio: ['ignore', 'pipe', 'ignore'] });
const url = await new Promise((resolve) => server.stdout.on('data', (c) => {
  const m = /port (\d+)/.exec(c.toString());
  if (m) resolve(`http://127.0.0.1:${m[1]}/`);
}));
const browser = await chromium.launch({
  executablePath: process.env.CROWDFORGE_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
});

// Opens the game and waits for its first frame; console errors are collected.
async function open(options, errors) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${url}?seed=7`);
  await until(() => page.evaluate(() => window.crowdforgeFirstFrameMs || window.crowdforgeMessage),
    60, 'the first frame');
  return { context, page };
}

async function tapControl(page, name, answered, what) {
  for (let attempt = 1; attempt <= 3; attempt++) {
    const at = await controlAt(page, name);
    if (at) await page.touchscreen.tap(at.x, at.y);
    try {
      return await until(answered, 10, what);
    } catch (e) {
      if (attempt === 3) throw e;
    }
  }
}

const sizes = [
  { name: '320x568', width: 320, height: 568, scale: 2, touch: true },
  { name: '360x800', width: 360, height: 800, scale: 3, touch: true },
  { name: '390x844', width: 390, height: 844, scale: 3, touch: true },
  { name: '412x915', width: 412, height: 915, scale: 2.625, touch: true },
  { name: '430x932', width: 430, height: 932, scale: 3, touch: true },
  { name: '768x1024', width: 768, height: 1024, scale: 2, touch: true },
  { name: '844x390', width: 844, height: 390, scale: 3, touch: true },
  { name: '1280x800', width: 1280, height: 800, scale: 1, touch: false },
];

try {
  for (const s of sizes) {
    const errors = [];
    const { context, page } = await open({ viewport: { width: s.width, height: s.height },
      deviceScaleFactor: s.scale, hasTouch: s.touch, isMobile: s.touch }, errors);
    // The device's ratio up to 3 (lowered where the frames come too slowly); the canvas
    // reaches a pixel beyond the page (index.html says why).
    const buffer = await page.evaluate(() => [canvas.width, canvas.height]);
    const ratio = buffer[0] / (s.width + 1);
    check(ratio >= 0.99 && ratio <= Math.min(s.scale, 3) + 0.01 &&
      Math.abs(buffer[1] - (s.height + 1) * ratio) <= 2,
      `${s.name}: drawn at ${buffer[0]}x${buffer[1]} (pixel ratio ${ratio.toFixed(2)} of ${s.scale})`);
    const band = await blackEdges(page);
    check(!band, `${s.name}: no black band along any edge${band ? ': ' + band : ''}`);
    if (shots) {
      mkdirSync(shots, { recursive: true });
      writeFileSync(path.join(shots, `${s.name}-start.png`), await page.screenshot({ scale: 'css' }));
    }
    // The interface's column: the fight control's centre lies in it, never beyond 1080
    // reference pixels' worth of width.
    const fight = await controlAt(page, 'fight');
    check(fight && fight.x > 0 && fight.x < s.width && fight.y > s.height / 2,
      `${s.name}: the fight control is on the page's lower half (${JSON.stringify(fight)})`);
    const field = await controlAt(page, 'field');
    const tap = (x, y) => (s.touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y));
    for (let i = 0; i < 3; i++) {
      await tap(field.x, field.y);
      await page.waitForTimeout(300);
    }
    await until(async () => (await snapshot(page)).time >= 3, 30, 'three seconds of play');
    for (let attempt = 1; attempt <= 3 && !(await snapshot(page)).is_fight; attempt++) {
      const at = await controlAt(page, 'fight');
      if (at) await tap(at.x, at.y);
      await page.waitForTimeout(400);
    }
    check((await snapshot(page)).is_fight, `${s.name}: a tap on the drawn fight control starts the fight`);
    // The crowds meet about two seconds after the fight starts.
    await page.waitForTimeout(2500);
    if (shots) writeFileSync(path.join(shots, `${s.name}-fight.png`), await page.screenshot({ scale: 'css' }));
    const after = await page.evaluate(() => canvas.width);
    console.log(`note: ${s.name}: pixel ratio ${(after / (s.width + 1)).toFixed(2)} after ` +
      `${(await snapshot(page)).time.toFixed(1)} s of play`);
    const turnShown = await page.evaluate(() => !document.getElementById('turn').hidden);
    check(turnShown === (s.name === '844x390'), `${s.name}: the turn-upright hint is ${turnShown ? 'shown' : 'hidden'}`);
    check(errors.length === 0, `${s.name}: no console error${errors.length ? ': ' + errors[0] : ''}`);
    await context.close();
  }

  // A phone turned on its side mid-game and back: the game plays on, the hint comes and is
  // dismissed for good.
  {
    const errors = [];
    const { context, page } = await open({ viewport: { width: 390, height: 844 },
      deviceScaleFactor: 3, hasTouch: true, isMobile: true }, errors);
    await until(async () => (await snapshot(page)).time >= 1, 30, 'a second of play');
    await page.setViewportSize({ width: 844, height: 390 });
    const before = (await snapshot(page)).time;
    await until(async () => (await snapshot(page)).time > before + 1, 30, 'play on its side');
    const band = await blackEdges(page);
    check(!band, `turned on its side: no black band${band ? ': ' + band : ''}`);
    check(await page.evaluate(() => !document.getElementById('turn').hidden), 'turned: the hint asks to turn upright');
    const close = await page.evaluate(() => {
      const r = document.getElementById('turn-close').getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    const timeBefore = (await snapshot(page)).time;
    await page.touchscreen.tap(close.x, close.y);
    check(await page.evaluate(() => document.getElementById('turn').hidden), 'a tap dismisses the hint');
    await page.setViewportSize({ width: 390, height: 844 });
    await page.setViewportSize({ width: 844, height: 390 });
    check(await page.evaluate(() => document.getElementById('turn').hidden), 'a dismissed hint stays away');
    await page.setViewportSize({ width: 390, height: 844 });
    await until(async () => (await snapshot(page)).time > timeBefore + 1, 30, 'play upright again');
    await tapControl(page, 'fight', async () => (await snapshot(page)).is_fight, 'the fight after turning');
    check(true, 'turned back upright: the fight control works where it is drawn');
    check(errors.length === 0, `turning: no console error${errors.length ? ': ' + errors[0] : ''}`);
    await context.close();
  }

  // A notched phone: the interface keeps clear of the status bar and the home bar.
  {
    const errors = [];
    const options = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
      isMobile: true };
    const plain = await open(options, errors);
    const bare = await controlAt(plain.page, 'fight');
    await plain.context.close();
    const context = await browser.newContext(options);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    let emulated = true;
    try {
      await cdp.send('Emulation.setSafeAreaInsetsOverride',
        { insets: { top: 47, topMax: 47, bottom: 34, bottomMax: 34, left: 0, leftMax: 0, right: 0, rightMax: 0 } });
    } catch (e) {
      emulated = false;
      console.log(`note: this Chromium cannot emulate a safe area (${e.message})`);
    }
    if (emulated) {
      await page.goto(`${url}?seed=7`);
      await until(() => page.evaluate(() => window.crowdforgeFirstFrameMs), 60, 'the first frame');
      await page.waitForTimeout(300);
      const insetFight = await controlAt(page, 'fight');
      check(insetFight && Math.abs(bare.y - insetFight.y - 34) < 2,
        `safe area: the fight control rises by the home bar's 34 px (${bare.y} -> ${insetFight && insetFight.y})`);
      if (shots) {
        writeFileSync(path.join(shots, '390x844-notched-start.png'),
          await page.screenshot({ scale: 'css' }));
      }
    }
    await context.close();
  }
} catch (e) {
  check(false, e.message);
} finally {
  await browser.close();
  server.kill();
}
if (failures.length) {
  console.log(`screens: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('screens: all checks passed');
