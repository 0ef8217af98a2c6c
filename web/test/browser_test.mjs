// The browser build played in one browser engine, on a phone-sized screen:
//
//   node browser_test.mjs ENGINE SITE CROWDFORGE_SIM [SHOTS]    ENGINE: chromium, firefox, webkit
//
// serves SITE (the built page) under a sub-path with python3's static server on 127.0.0.1,
// then checks in every engine: a script played in the page prints the same snapshots as
// crowdforge-sim; a game played by touch (a tap on the field, the fight control, a won
// level, the continue control) answers, and its first touch leaves the audio running (WebKit
// shows it start suspended); with the server gone, a reload plays from the offline copy; no
// console error and no failed request on the way. In Chromium also: a bad address value gets a
// message on the page, the picture shows both crowds and the interface, the page can be
// installed, a new build is taken on the next visit, a win vibrates, and a mouse is a finger
// too. SHOTS, when given, keeps Chromium's screenshots. Prints the figures it saw (first frame,
// download size) as notes.
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, utimesSync, writeFileSync, readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import os from 'node:os';
import path from 'node:path';
import { launch, pageErrors, CHROMIUM_ARGS, chromiumPath, PHONE } from './engines.mjs';
import { until } from './until.mjs';

const [engineName, site, simBinary, shots] = process.argv.slice(2);
if (!engineName || !site || !simBinary) {
  console.error('usage: node browser_test.mjs chromium|firefox|webkit SITE CROWDFORGE_SIM [SHOTS]');
  process.exit(2);
}
const SEED = 7;
const T0 = Date.now();  // each line says when it was checked
// Where a host might put the game: every address the page uses must be relative.
const SUB_PATH = 'games/crowdforge/';
const failures = [];
function check(ok, what) {
  const at = ((Date.now() - T0) / 1000).toFixed(1);
  console.log(`${engineName}: ${ok ? 'ok  ' : 'FAIL'} ${what} [${at} s]`);
  if (!ok) failures.push(what);
}
const note = (text) => console.log(`${engineName}: note: ${text}`);

// The site under SUB_PATH of a folder of its own; every request the server answered with an
// error is kept in `failed`.
function serve(dir) {
  const root = mkdtempSync(path.join(os.tmpdir(), 'crowdforge-serve-'));
  mkdirSync(path.join(root, path.dirname(SUB_PATH.replace(/\/$/, ''))), { recursive: true });
  symlinkSync(dir, path.join(root, SUB_PATH.replace(/\/$/, '')));
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
      '--directory', root], { stdio: ['ignore', 'pipe', 'pipe'] });
    const failed = [];
    server.on('error', reject);
    server.stderr.on('data', (chunk) => {
      for (const m of chunk.toString().matchAll(/"(GET|HEAD|POST) (\S+) [^"]*" ([45]\d\d)/g)) {
        failed.push(`${m[3]} ${m[2]}`);
      }
    });
    server.stdout.on('data', (chunk) => {
      const m = /port (\d+)/.exec(chunk.toString());
      if (m) {
        resolve({
          url: `http://127.0.0.1:${m[1]}/${SUB_PATH}`, failed,
          stop: () => { server.kill(); rmSync(root, { recursive: true, force: true }); },
        });
      }
    });
    setTimeout(() => reject(new Error('the static server did not start')), 10000);
  });
}

const ccall = (name, args = []) =>
  `Module.ccall(${JSON.stringify(name)}, 'string', ${JSON.stringify(args.map(() => 'string'))}, ${JSON.stringify(args)})`;
const snapshot = async (page) => JSON.parse(await page.evaluate(ccall('crowdforge_snapshot')));
const audioState = (page) => page.evaluate(ccall('crowdforge_audio_state'));
const controlAt = async (page, name) =>
  JSON.parse(await page.evaluate(`typeof Module !== 'undefined' && Module.ccall ? ${ccall('crowdforge_control', [name])} : 'null'`));
const firstFrame = (page) => until(() => page.evaluate('window.crowdforgeFirstFrameMs'), 90,
  'the first frame');
const playedFor = (page, seconds) =>
  until(async () => (await snapshot(page)).time >= seconds, 60, `${seconds} s of play`);

// The crowd counter reads "home/limit", or "forward + home/limit" while warriors stand up the
// track: full when every place is taken.
function crowdIsFull(text) {
  const [have, limit] = String(text).split('/');
  const total = have.split('+').reduce((sum, n) => sum + Number(n), 0);
  return Number.isFinite(total) && total >= Number(limit);
}

// Taps a control until the game shows `answered`: at most three tries of ten seconds, since a
// tap can land while a hint fades over the control on a loaded machine.
async function pressUntil(page, name, tap, answered, what) {
  for (let attempt = 1; attempt <= 3; attempt++) {
    const at = await controlAt(page, name);
    if (at) await tap(at.x, at.y);
    try {
      const value = await until(answered, 10, what);
      if (attempt > 1) note(`${what} took ${attempt} taps`);
      return value;
    } catch (e) {
      if (attempt === 3) throw e;
    }
  }
}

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

// Console errors of a page, the driver's and the page's own record together.
async function errorsOf(page) {
  return [...new Set([...page.errors(), ...await pageErrors(page.evaluate)])];
}

// The same seed and script: the same snapshots as crowdforge-sim, byte for byte.
async function scriptMatchesSim(engine, url) {
  const script = 'wait 3\ntap-field\ntap-field\nwait 1\ndump\npress fight\nwait 4\ndump\n' +
    'wait 30\ndump\n';
  const native = execFileSync(simBinary, ['--seed', String(SEED), '--script', '-'],
    { input: script }).toString().trim().split('\n');
  const page = await engine.open(`${url}?seed=${SEED}&script=${encodeURIComponent(script)}`);
  const printed = () => page.evaluate(
    "(window.crowdforgeOutput || []).filter((line) => line.startsWith('{'))");
  const lines = await until(async () => {
    const l = await printed();
    return l.length >= native.length ? l : null;
  }, 120, 'the script\'s snapshots');
  let same = lines.length === native.length;
  for (let i = 0; same && i < native.length; i++) {
    if (lines[i] === native[i]) continue;
    same = false;
    const a = JSON.parse(native[i]), b = JSON.parse(lines[i]);
    const key = Object.keys(a).find((k) => JSON.stringify(a[k]) !== JSON.stringify(b[k]));
    note(`dump ${i + 1} differs first at "${key}": native ${JSON.stringify(a[key])}, ` +
      `web ${JSON.stringify(b[key])}`);
  }
  check(same, `${native.length} snapshots of seed ${SEED} match crowdforge-sim byte for byte`);
  const errors = await errorsOf(page);
  check(errors.length === 0, `no console error while the script plays ${JSON.stringify(errors)}`);
  await page.close();
}

// Level 1 played by touch: a tap on the field, the fight control, the level won, continue.
// `shot` (Chromium) looks at the picture on the way. Gives the page, still open.
async function touchPlay(engine, url, shot) {
  const started = Date.now();
  // A fixed step: the level plays the same however fast the software rasteriser draws.
  const page = await engine.open(`${url}?seed=${SEED}&dt=0.05`);
  const tap = (x, y) => page.tap(x, y);
  const first = await firstFrame(page);
  note(`first frame drawn ${Math.round(first)} ms after navigation (${Date.now() - started} ms of test time)`);
  check(await page.evaluate('window.crowdforgeMessage === null'), 'no message on the page');
  await playedFor(page, 1);
  const before = await snapshot(page);
  const field = await controlAt(page, 'field');
  // The page's sound waits for the first touch. Headless Chromium and Firefox let a page's
  // audio run from the start; WebKitGTK holds it until the first touch, so there the unlock
  // itself is seen.
  const audioBefore = await audioState(page);
  if (engine.name === 'webkit') {
    check(audioBefore === 'suspended', `the audio waits for the first touch (${audioBefore})`);
  } else {
    check(audioBefore === 'suspended' || audioBefore === 'running',
      `the page has its audio context before the first touch (${audioBefore})`);
  }
  for (let i = 0; i < 3; i++) await tap(field.x, field.y);
  const audioAfter = await until(async () => {
    const state = await audioState(page);
    return state === 'running' ? state : null;
  }, 10, 'the audio to run after the first touch').catch(() => audioState(page));
  // A machine with no sound device (a CI box) leaves even a bare context of Firefox's
  // suspended: that says nothing of the game.
  const bare = audioAfter === 'running' ? 'running' : await page.evaluate(`(async () => {
    const context = new AudioContext();
    await Promise.race([context.resume(), new Promise((r) => setTimeout(r, 2000))]);
    const state = context.state;
    await context.close();
    return state;
  })()`);
  if (bare === 'running') {
    check(audioAfter === 'running', `the first touch unlocks the audio (${audioBefore} -> ${audioAfter})`);
  } else {
    note(`not checked whether the first touch unlocks the audio: this machine gives ${engineName} ` +
      `no sound device (a bare audio context stays ${bare})`);
  }
  // The picture is taken after the taps: the game plays on while it is taken, and the taps
  // must meet the game of the first second, with its first hint still up.
  const start = shot && await shot(page, 'start.png');
  if (start) {
    check(count(start, white) > 2000, `the interface is drawn (${count(start, white)} white pixels)`);
    check(count(start, bluish) > 200, `the player's crowd is drawn (${count(start, bluish)} blue pixels)`);
  }
  const answered = await until(async () => {
    const s = await snapshot(page);
    if (s.player_units.length > before.player_units.length) return 'a warrior more';
    return JSON.stringify(s.tutorials) !== JSON.stringify(before.tutorials) ? 'the hint moved on' : null;
  }, 30, 'the game to answer the taps on the field').catch(() => null);
  check(answered !== null, `taps on the field reach the game (${answered})`);

  check(await controlAt(page, 'fight') !== null, 'the fight control is shown');
  const fightStarted = await pressUntil(page, 'fight', tap,
    async () => (await snapshot(page)).is_fight, 'the fight to start').catch(() => false);
  check(fightStarted === true, 'a tap on the fight control starts the fight');
  if (shot) {
    await new Promise((r) => setTimeout(r, 300));
    const fighting = await shot(page, 'fight.png');
    const blue = count(fighting, bluish, ...FIELD), red = count(fighting, reddish, ...FIELD);
    check(blue > 200 && red > 200, `both crowds on the field in the fight (${blue} blue, ${red} red pixels)`);
    check(changedShare(start, fighting) > 0.02,
      `the picture changes (${(100 * changedShare(start, fighting)).toFixed(1)}% of pixels)`);
  }

  // The rest of level 1 played as its hints teach: buy warriors and merge when the cash is
  // there, send a full crowd, and tap the field the rest of the time. A player who only taps
  // wins or loses by how fast the engine draws, which is no test of the page.
  const won = await until(async () => {
    const s = await snapshot(page);
    if (s.screens.win || s.screens.lose) return s;
    const move = s.is_fight ? 'field'
      : s.buttons['upgrade-max-warriors'] ? 'upgrade-max-warriors'
      : s.buttons.merge ? 'merge'
      : crowdIsFull(s.counters.CrowdCount) ? 'fight' : 'field';
    const at = await controlAt(page, move);
    if (at) await tap(at.x, at.y);
    await new Promise((r) => setTimeout(r, 200));
    return null;
  }, 300, 'the end of level 1');
  check(won.screens.win && won.events.game_win === 1,
    `level 1 is won (${won.screens.win ? 'won' : 'lost'}, crowd ${won.counters.CrowdCount})`);
  await until(() => controlAt(page, 'continue'), 30, 'the continue control');
  if (shot) {
    await new Promise((r) => setTimeout(r, 1000));
    check(count(await shot(page, 'victory.png'), white) > 2000, 'the victory window is drawn');
  }
  // The window's controls take a press only once it has been up a moment: tap until it answers.
  const next = await pressUntil(page, 'continue', tap, async () => {
    const s = await snapshot(page);
    return !s.screens.win && s.level_index === 1 ? s : null;
  }, 'level 2 after continue');
  check(next.level_label === 'level 2', `continue leads on to ${next.level_label}`);
  return page;
}

// The offline copy is in place once the service worker controls the page and its cache holds
// the program.
async function offlineCopyReady(page) {
  return until(() => page.evaluate(`(async () => {
    if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return false;
    for (const name of await caches.keys()) {
      if (await (await caches.open(name)).match('crowdforge.wasm')) return true;
    }
    return false;
  })()`), 60, 'the offline copy');
}

// With the server gone, a reload plays from the offline copy.
async function playsOffline(page, server) {
  await offlineCopyReady(page);
  server.stop();
  await page.reload();
  await firstFrame(page);
  check(await page.evaluate('window.crowdforgeMessage === null'), 'offline: the page loads with no message');
  await playedFor(page, 1);
  const started = await pressUntil(page, 'fight', (x, y) => page.tap(x, y),
    async () => (await snapshot(page)).is_fight, 'the fight to start offline').catch(() => false);
  check(started === true, 'offline: a tap on the fight control starts the fight');
}

// A new build is taken on the visit after the one that finds it: a copy of the site is
// visited, rebuilt (a marked page, a service worker of another build), and visited twice more.
async function takesNewBuild(engine) {
  const copy = mkdtempSync(path.join(os.tmpdir(), 'crowdforge-site-'));
  // The copy is dated a minute back: the server answers a revalidation by the file's time to
  // the second, so a rebuild within the second of the copy would be taken for the same file.
  const past = new Date(Date.now() - 60000);
  for (const name of readdirSync(site)) {
    writeFileSync(path.join(copy, name), readFileSync(path.join(site, name)));
    utimesSync(path.join(copy, name), past, past);
  }
  const served = await serve(copy);
  try {
    const page = await engine.open(served.url);
    await offlineCopyReady(page);
    const cachesNow = () => page.evaluate('caches.keys()');
    const [oldCache] = await cachesNow();
    const index = readFileSync(path.join(copy, 'index.html'), 'utf8');
    writeFileSync(path.join(copy, 'index.html'),
      index.replace('<head>', '<head>\n<meta name="crowdforge-test-build" content="2">'));
    const worker = readFileSync(path.join(copy, 'sw.js'), 'utf8');
    const rebuilt = worker.replace(/(const CACHE = PREFIX \+ ')([^']+)'/, '$1$2-rebuilt\'');
    writeFileSync(path.join(copy, 'sw.js'), rebuilt);
    check(rebuilt !== worker, 'the service worker names its cache after the build');
    const marked = () => page.evaluate(
      "document.querySelector('meta[name=crowdforge-test-build]') !== null");
    await page.reload();
    await firstFrame(page);
    check(!await marked(), 'the visit that finds a new build still plays the old one');
    const after = await until(async () => {
      const names = await cachesNow();
      return names.length === 1 && names[0] !== oldCache ? names : null;
    }, 60, 'the new build\'s copy').catch(() => cachesNow());
    check(after.length === 1 && after[0].endsWith('-rebuilt'),
      `the new build's copy replaces the old one (${JSON.stringify(after)})`);
    await page.reload();
    await firstFrame(page);
    check(await marked(), 'the next visit plays the new build');
    await page.close();
  } finally {
    served.stop();
    rmSync(copy, { recursive: true, force: true });
  }
}

// Chromium finds the page installable (a persistent profile: a passing one is always
// "incognito" to it).
async function installable(url) {
  const { chromium } = await import('playwright-core');
  const profile = mkdtempSync(path.join(os.tmpdir(), 'crowdforge-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), args: CHROMIUM_ARGS, viewport: PHONE, deviceScaleFactor: 3,
    hasTouch: true, isMobile: true,
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
      `Chromium finds the page installable ${JSON.stringify(installabilityErrors.map((e) => e.errorId))}`);
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    for (const icon of manifest.icons) {
      const size = await page.evaluate(async (src) => {
        const bitmap = await createImageBitmap(await (await fetch(src)).blob());
        return `${bitmap.width}x${bitmap.height}`;
      }, icon.src);
      check(size === icon.sizes, `the manifest's ${icon.src} is ${icon.sizes} (${size})`);
    }
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// Chromium's own checks, beside the ones every engine runs.
async function chromiumChecks(engine, url) {
  // A bad value: a message on the page, not a blank canvas.
  const bad = await engine.open(`${url}?seed=abc`);
  const message = await until(() => bad.evaluate('window.crowdforgeMessage'), 30,
    'the message about ?seed=abc');
  check(/--seed must be a whole number/.test(message) && message.includes('"abc"'),
    `?seed=abc says what is wrong: ${JSON.stringify(message.split('\n')[0])}`);
  check(await bad.raw.isVisible('#message'), 'the message is shown on the page');
  await bad.close();

  await installable(url);
  await takesNewBuild(engine);

  // A mouse on a desktop browser is the finger too.
  const desk = await engine.open(`${url}?seed=${SEED}&dt=0.05`,
    { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, hasTouch: false, isMobile: false });
  await firstFrame(desk);
  await playedFor(desk, 1);
  const clicked = await pressUntil(desk, 'fight', (x, y) => desk.raw.mouse.click(x, y),
    async () => (await snapshot(desk)).is_fight, 'the fight to start by mouse').catch(() => false);
  check(clicked === true, 'a mouse click on the fight control starts the fight');
  await desk.close();
}

const server = await serve(site);
let engine = null;
try {
  engine = await launch(engineName);
  const chromium = engineName === 'chromium';
  if (chromium) await chromiumChecks(engine, server.url);
  await scriptMatchesSim(engine, server.url);

  const shot = chromium ? async (page, name) => {
    const png = await page.screenshot();
    if (shots) {
      mkdirSync(shots, { recursive: true });
      writeFileSync(path.join(shots, name), png);
    }
    return pixels(engine.browser, png);
  } : null;
  const page = await touchPlay(engine, server.url, shot);
  if (chromium) {
    // Chromium has the vibration: the win asked for one (after the first touch, as it must).
    const pulses = await page.evaluate('window.crowdforgeVibrations || []');
    check(pulses.includes(60), `the win vibrates (${JSON.stringify(pulses)})`);
  }
  check(server.failed.length === 0, `no request failed ${JSON.stringify(server.failed)}`);
  await playsOffline(page, server);
  const errors = await errorsOf(page);
  check(errors.length === 0, `no console error in play, online and offline ${JSON.stringify(errors)}`);
  await page.close();
} catch (e) {
  check(false, e.message);
} finally {
  if (engine) await engine.close().catch((e) => console.error(e.message));
  server.stop();
}

if (engineName === 'chromium') {
  let total = 0;
  for (const name of readdirSync(site)) total += gzipSync(readFileSync(path.join(site, name))).length;
  note(`the page's files come to ${(total / 1e6).toFixed(2)} MB gzipped`);
}
if (failures.length) {
  console.error(`${engineName}: browser test: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log(`${engineName}: browser test: all checks passed`);
