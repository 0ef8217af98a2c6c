// The browser build played in Debian's Chromium, on a phone-sized touch screen:
//
//   node web/test/browser_test.mjs SITE CROWDFORGE_SIM [SHOTS]
//
// serves SITE (the built page) with python3's static server, then checks: a bad address value
// gets a message on the page; a script played in the page prints the same snapshots as
// crowdforge-sim; and a game played by touch (a tap on the field, the fight control, a won
// level, the continue control) draws both crowds and the interface, and its first touch
// unlocks the audio. SHOTS, when given, keeps the
// screenshots. Prints the figures it saw (first frame, download size) as notes.
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync, readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { chromium } from 'playwright-core';

const [site, simBinary, shots] = process.argv.slice(2);
if (!site || !simBinary) {
  console.error('usage: node browser_test.mjs SITE CROWDFORGE_SIM [SHOTS]');
  process.exit(2);
}
const SEED = 7;
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// Polls `probe` until it gives a truthy value; bounded by `seconds`.
async function until(probe, seconds, what) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
      '--directory', dir], { stdio: ['ignore', 'pipe', 'pipe'] });
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      const m = /port (\d+)/.exec(chunk.toString());
      if (m) resolve({ server, url: `http://127.0.0.1:${m[1]}/` });
    });
    setTimeout(() => reject(new Error('the static server did not start')), 10000);
  });
}

const snapshot = (page) =>
  page.evaluate(() => JSON.parse(Module.ccall('crowdforge_snapshot', 'string', [], [])));
// Taps (or clicks) a control until the game shows `answered`: at most three tries of ten
// seconds, since a tap can land while a hint fades over the control on a loaded machine.
async function pressUntil(page, name, tap, answered, what) {
  for (let attempt = 1; attempt <= 3; attempt++) {
    const at = await controlAt(page, name);
    if (at) await tap(at.x, at.y);
    try {
      await until(answered, 10, what);
      if (attempt > 1) console.log(`note: ${what} took ${attempt} taps`);
      return;
    } catch (e) {
      if (attempt === 3) throw e;
    }
  }
}
const audioState = (page) =>
  page.evaluate(() => Module.ccall('crowdforge_audio_state', 'string', [], []));
const controlAt = (page, name) =>
  page.evaluate((n) => JSON.parse(Module.ccall('crowdforge_control', 'string', ['string'], [n])), name);

// Pixels of a PNG, decoded by the browser itself. They come back as one base64 string: as an
// array of numbers, the 12 million bytes of a phone screenshot took half a minute to pass, while
// the game played on and the next check met a different game.
async function pixels(browser, png) {
  const page = await browser.newPage();
  const result = await page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const data = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: bitmap.width, height: bitmap.height, data: btoa(text) };
  }, png.toString('base64'));
  await page.close();
  return { ...result, data: new Uint8Array(Buffer.from(result.data, 'base64')) };
}

// The default scene's crowds: the player's blue, the enemy's red; the interface's text white.
const bluish = (r, g, b) => b > r + 64 && b > g + 25;
const reddish = (r, g, b) => r > g + 76 && r > b + 76;
const white = (r, g, b) => r > 235 && g > 235 && b > 235;
// Pixels passing `test` between rows top and bottom (shares of the height).
function count(p, test, top = 0, bottom = 1) {
  let n = 0;
  const from = Math.floor(top * p.height) * p.width * 4, to = Math.floor(bottom * p.height) * p.width * 4;
  for (let i = from; i < to; i += 4) if (test(p.data[i], p.data[i + 1], p.data[i + 2])) n++;
  return n;
}
// The field: below the counters, above the controls (the fight control is orange-red).
const FIELD = [0.15, 0.6];
function changedShare(a, b) {
  let n = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    const d = Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) +
      Math.abs(a.data[i + 2] - b.data[i + 2]);
    if (d > 30) n++;
  }
  return n / (a.data.length / 4);
}

const { server, url } = await serve(site);
const browser = await chromium.launch({
  executablePath: process.env.CROWDFORGE_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
});
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
  isMobile: true };
const shot = async (page, name) => {
  const png = await page.screenshot();
  if (shots) {
    mkdirSync(shots, { recursive: true });
    writeFileSync(path.join(shots, name), png);
  }
  return pixels(browser, png);
};

try {
  // A bad value: a message on the page, not a blank canvas.
  {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(`${url}?seed=abc`);
    const message = await until(() => page.evaluate(() => window.crowdforgeMessage), 30,
      'the message about ?seed=abc');
    check(/--seed must be a whole number/.test(message) && message.includes('"abc"'),
      `?seed=abc says what is wrong: ${JSON.stringify(message.split('\n')[0])}`);
    check(await page.isVisible('#message'), 'the message is shown on the page');
    await context.close();
  }

  // The same seed and script: the same snapshots as crowdforge-sim, byte for byte.
  {
    const script = 'wait 3\ntap-field\ntap-field\nwait 1\ndump\npress fight\nwait 4\ndump\n' +
      'wait 30\ndump\n';
    const native = execFileSync(simBinary, ['--seed', String(SEED), '--script', '-'],
      { input: script }).toString().trim().split('\n');
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const lines = [];
    page.on('console', (m) => { if (m.text().startsWith('{')) lines.push(m.text()); });
    await page.goto(`${url}?seed=${SEED}&script=${encodeURIComponent(script)}`);
    await until(() => lines.length >= native.length, 120, 'the script\'s snapshots');
    let same = lines.length === native.length;
    for (let i = 0; same && i < native.length; i++) {
      if (lines[i] === native[i]) continue;
      same = false;
      const a = JSON.parse(native[i]), b = JSON.parse(lines[i]);
      const key = Object.keys(a).find((k) => JSON.stringify(a[k]) !== JSON.stringify(b[k]));
      console.log(`dump ${i + 1} differs first at "${key}": native ${JSON.stringify(a[key])}, ` +
        `web ${JSON.stringify(b[key])}`);
    }
    check(same, `${native.length} snapshots of seed ${SEED} match crowdforge-sim byte for byte`);
    await context.close();
  }

  // Played by touch: a tap on the field, the fight control, the level won, continue.
  {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const started = Date.now();
    // A fixed step: the level plays the same however fast SwiftShader draws.
    await page.goto(`${url}?seed=${SEED}&dt=0.05`);
    const firstFrame = await until(() => page.evaluate(() => window.crowdforgeFirstFrameMs), 60,
      'the first frame');
    console.log(`note: first frame drawn ${Math.round(firstFrame)} ms after navigation ` +
      `(${Date.now() - started} ms of test time)`);
    check(await page.evaluate(() => window.crowdforgeMessage === null), 'no message on the page');
    await until(async () => (await snapshot(page)).time >= 1, 60, 'a second of play');
    const before = await snapshot(page);
    const field = await controlAt(page, 'field');
    // The page's sound waits for the first touch. Headless Chromium lets a page's audio run
    // from the start (its autoplay switch does not hold it back), so only the state after the
    // touch is held to a value.
    const audioBefore = await audioState(page);
    check(audioBefore === 'suspended' || audioBefore === 'running',
      `the page has its audio context before the first touch (${audioBefore})`);
    for (let i = 0; i < 3; i++) await page.touchscreen.tap(field.x, field.y);
    const audioAfter = await until(async () => {
      const state = await audioState(page);
      return state === 'running' ? state : null;
    }, 10, 'the audio to run after the first touch').catch(() => audioState(page));
    check(audioAfter === 'running', `the first touch unlocks the audio (${audioBefore} -> ${audioAfter})`);
    // The picture is taken after the taps: the game plays on while it is taken, and the taps
    // must meet the game of the first second, with its first hint still up.
    const start = await shot(page, 'start.png');
    check(count(start, white) > 2000, `the interface is drawn (${count(start, white)} white pixels)`);
    check(count(start, bluish) > 200, `the player's crowd is drawn (${count(start, bluish)} blue pixels)`);
    await until(async () => {
      const s = await snapshot(page);
      return JSON.stringify(s.tutorials) !== JSON.stringify(before.tutorials) ||
        s.player_units.length > before.player_units.length;
    }, 30, 'the game to answer the taps on the field');
    check(true, 'taps on the field reach the game');

    const fight = await controlAt(page, 'fight');
    check(fight !== null, 'the fight control is shown');
    await pressUntil(page, 'fight', (x, y) => page.touchscreen.tap(x, y),
      async () => (await snapshot(page)).is_fight, 'the fight to start');
    check(true, 'a tap on the fight control starts the fight');
    await new Promise((r) => setTimeout(r, 300));
    const fighting = await shot(page, 'fight.png');
    const blue = count(fighting, bluish, ...FIELD), red = count(fighting, reddish, ...FIELD);
    check(blue > 200 && red > 200, `both crowds on the field in the fight (${blue} blue, ${red} red pixels)`);
    check(changedShare(start, fighting) > 0.02,
      `the picture changes (${(100 * changedShare(start, fighting)).toFixed(1)}% of pixels)`);

    const won = await until(async () => {
      const s = await snapshot(page);
      return s.screens.win || s.screens.lose ? s : null;
    }, 300, 'the end of level 1');
    check(won.screens.win && won.events.game_win === 1, 'level 1 is won');
    const cont = await until(() => controlAt(page, 'continue'), 30, 'the continue control');
    await new Promise((r) => setTimeout(r, 1000));
    const victory = await shot(page, 'victory.png');
    check(count(victory, white) > 2000, 'the victory window is drawn');
    await page.touchscreen.tap(cont.x, cont.y);
    const next = await until(async () => {
      const s = await snapshot(page);
      return !s.screens.win && s.level_index === 1 ? s : null;
    }, 30, 'level 2 after continue');
    check(next.level_label === 'level 2', `continue leads on to ${next.level_label}`);
    await context.close();
  }

  // A mouse on a desktop browser is the finger too.
  {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await context.newPage();
    await page.goto(`${url}?seed=${SEED}&dt=0.05`);
    await until(() => page.evaluate(() => window.crowdforgeFirstFrameMs), 60, 'the first frame');
    await until(async () => (await snapshot(page)).time >= 1, 60, 'a second of play');
    await pressUntil(page, 'fight', (x, y) => page.mouse.click(x, y),
      async () => (await snapshot(page)).is_fight, 'the fight to start by mouse');
    check(true, 'a mouse click on the fight control starts the fight');
    await context.close();
  }
} catch (e) {
  check(false, e.message);
} finally {
  await browser.close();
  server.kill();
}

let total = 0;
for (const name of readdirSync(site)) total += gzipSync(readFileSync(path.join(site, name))).length;
console.log(`note: the page's files come to ${(total / 1e6).toFixed(2)} MB gzipped`);
if (failures.length) {
  console.error(`browser test: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('browser test: all checks passed');
