// Scores the built page with Lighthouse in Debian's Chromium, as a phone (mobile form factor,
// no throttling: the machine's own speed), served from a sub-path on 127.0.0.1:
//
//   node web/lighthouse/run.mjs SITE [--performance-advisory]
//
// Prints the four category scores, the total blocking time and the start's long tasks; exits 1
// when a score is under 95. With --performance-advisory the performance score is printed but
// holds nothing: it is timed, so a loaded machine (a shared CI box) lowers it.
import { spawn, execFile } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { fileURLToPath } from 'node:url';

const MIN = 95;
const [site, ...flags] = process.argv.slice(2);
const advisory = flags.includes('--performance-advisory');
if (!site || flags.some((f) => f !== '--performance-advisory')) {
  console.error('usage: node web/lighthouse/run.mjs SITE [--performance-advisory]');
  process.exit(2);
}
const here = path.dirname(fileURLToPath(import.meta.url));
const root = mkdtempSync(path.join(os.tmpdir(), 'crowdforge-lighthouse-'));
mkdirSync(path.join(root, 'games'));
symlinkSync(path.resolve(site), path.join(root, 'games', 'crowdforge'));
const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
  '--directory', root], { stdio: ['ignore', 'pipe', 'ignore'] });
let status = 0;
try {
  const port = await new Promise((resolve, reject) => {
    server.stdout.on('data', (c) => {
      const m = /port (\d+)/.exec(c.toString());
      if (m) resolve(m[1]);
    });
    setTimeout(() => reject(new Error('the static server did not start')), 10000);
  });
  const report = path.join(root, 'report.json');
  await promisify(execFile)(path.join(here, 'node_modules/.bin/lighthouse'), [
    `http://127.0.0.1:${port}/games/crowdforge/`, '--form-factor=mobile',
    '--throttling-method=provided', '--only-categories=performance,accessibility,best-practices,seo',
    '--chrome-flags=--headless=new --no-sandbox --enable-unsafe-swiftshader --use-angle=swiftshader',
    '--output=json', `--output-path=${report}`, '--quiet',
  ], { env: { ...process.env, CHROME_PATH: process.env.CROWDFORGE_CHROMIUM || '/usr/bin/chromium' },
    maxBuffer: 64 << 20 });
  const result = JSON.parse(readFileSync(report, 'utf8'));
  for (const [id, category] of Object.entries(result.categories)) {
    const score = Math.round(category.score * 100);
    const holds = !(advisory && id === 'performance');
    const missed = Object.values(result.audits).filter((a) =>
      category.auditRefs.some((r) => r.id === a.id && r.weight > 0) && a.score !== null && a.score < 1);
    const verdict = score >= MIN ? 'ok  ' : holds ? 'FAIL' : 'low ';
    console.log(`lighthouse: ${verdict} ${category.title} ${score}` +
      (missed.length ? ` (short of full marks: ${missed.map((a) => a.id).join(', ')})` : '') +
      (holds ? '' : ' (advisory)'));
    if (score < MIN && holds) status = 1;
  }
  const audit = (id) => result.audits[id];
  console.log(`lighthouse: note: total blocking time ${audit('total-blocking-time').displayValue}, ` +
    `first contentful paint ${audit('first-contentful-paint').displayValue}, ` +
    `largest contentful paint ${audit('largest-contentful-paint').displayValue}`);
  const tasks = (audit('long-tasks')?.details?.items || []).map((t) => `${Math.round(t.duration)} ms`);
  console.log(`lighthouse: note: long tasks: ${tasks.length ? tasks.join(', ') : 'none'}`);
} catch (e) {
  console.error(`lighthouse: ${e.message}`);
  status = 1;
} finally {
  server.kill();
  rmSync(root, { recursive: true, force: true });
}
process.exit(status);
