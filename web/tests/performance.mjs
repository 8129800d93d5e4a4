// The WebAssembly build's figures: the time from a call to its report in
// headless Chromium (median of 100 calls on the bundled example), against the
// same run of the native Linux program, and the size of what a page loads
// (trovel-core.js, which embeds the module, and trovel.mjs), raw and gzipped.
// With --check the exit status is 1 when a budget is missed: a run under 5 ms
// in the browser, a load under 300 KB gzipped.
//
// Usage: node web/tests/performance.mjs [--native build/linux/trovel]
//          [--timing build/linux/tests/app/memory-run-timing] [--web build/web] [--check]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';
import { withParityPage } from './browser.mjs';

const ROOT = resolve(dirname(new URL(import.meta.url).pathname), '../..');
const { values: options } = parseArgs({
  options: {
    native: { type: 'string', default: join(ROOT, 'build/linux/trovel') },
    timing: { type: 'string', default: join(ROOT, 'build/linux/tests/app/memory-run-timing') },
    web: { type: 'string', default: join(ROOT, 'build/web') },
    check: { type: 'boolean', default: false },
  },
});
const CALLS = 100;
const RUN_BUDGET_MS = 5;
const LOAD_BUDGET_BYTES = 300 * 1000;
const FILES = ['Trovel_1p1_dados.txt', 'caso1.txt'];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const ms = (value) => `${value.toFixed(3)} ms`;

function sizes() {
  return ['trovel-core.js', 'trovel.mjs'].map((name) => {
    const bytes = readFileSync(join(options.web, name));
    return { name, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  });
}

// The page's calls, each timed alone with performance.now(), after a few that warm it up.
async function browserTimes() {
  const folder = Object.fromEntries(FILES.map((name) => [name, readFileSync(join(ROOT, 'examples', name)).toString('base64')]));
  return withParityPage(ROOT, (page) => page.evaluate(async (folder, calls) => {
    const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    const files = Object.fromEntries(Object.entries(folder).map(([name, text]) => [name, fromBase64(text)]));
    const { createTrovel } = await import('/build/web/trovel.mjs');
    const time = (action) => {
      const start = performance.now();
      const result = action();
      return [performance.now() - start, result];
    };
    const loads = [];
    for (let i = 0; i < 5; i++) {
      const start = performance.now();
      await createTrovel();
      loads.push(performance.now() - start);
    }
    const trovel = await createTrovel();
    const [first, firstRun] = time(() => trovel.run({ folder: files }));
    if (firstRun.status !== 0) throw new Error('the example did not end with status 0');
    for (let i = 0; i < 5; i++) trovel.run({ folder: files });
    const runs = [];
    for (let i = 0; i < calls; i++) runs.push(time(() => trovel.run({ folder: files }))[0]);
    // The page's clock ticks in steps of 0.1 ms: the mean of one timed batch is finer.
    const [batch] = time(() => {
      for (let i = 0; i < calls; i++) trovel.run({ folder: files });
    });
    const analyses = [];
    for (let i = 0; i < calls; i++) analyses.push(time(() => trovel.analyze(files['caso1.txt']))[0]);
    return { loads, first, runs, batchMean: batch / calls, analyses, agent: navigator.userAgent };
  }, folder, CALLS));
}

// Whole runs of a program in a folder holding the example, COMSPEC unset (no commands start).
function processTimes(command, args, count) {
  const dir = mkdtempSync(join(tmpdir(), 'trovel-performance-'));
  for (const name of FILES) writeFileSync(join(dir, name), readFileSync(join(ROOT, 'examples', name)));
  const env = { ...process.env };
  delete env.COMSPEC;
  const times = [];
  for (let i = 0; i < count + 1; i++) {
    const start = process.hrtime.bigint();
    const run = spawnSync(command, args, { cwd: dir, env, input: '' });
    const elapsed = Number(process.hrtime.bigint() - start) / 1e6;
    if (run.status !== 0) throw new Error(`${command} ended with status ${run.status}: ${run.stderr}`);
    if (i > 0) times.push(elapsed);  // the first run fills the caches
  }
  rmSync(dir, { recursive: true, force: true });
  return times;
}

const files = sizes();
const total = { raw: files.reduce((n, f) => n + f.raw, 0), gzip: files.reduce((n, f) => n + f.gzip, 0) };
const browser = await browserTimes();
const native = processTimes(options.native, [], CALLS);
const timing = spawnSync(options.timing, [...FILES.map((name) => join(ROOT, 'examples', name)), String(CALLS)]);
if (timing.status !== 0) throw new Error(`memory-run-timing ended with status ${timing.status}`);
const [nativeMedian, nativeShortest, nativeLongest] = timing.stdout.toString().trim().split('\n').map(Number);
const nodeCommand = processTimes(process.execPath, [join(options.web, 'trovel-command.mjs')], 20);

const runMedian = median(browser.runs);
console.log(`Browser: ${browser.agent}`);
console.log('| Measured | Median | Shortest | Longest |');
console.log('|---|---:|---:|---:|');
console.log(`| run() on the bundled example in Chromium, ${CALLS} calls | ${ms(runMedian)} | ${ms(Math.min(...browser.runs))} | ${ms(Math.max(...browser.runs))} |`);
console.log(`| The same, mean of one timed batch of ${CALLS} calls | ${ms(browser.batchMean)} | | |`);
console.log(`| The same run natively: runOnFolder on the memory platform (Linux, RelWithDebInfo), ${CALLS} calls | ${ms(nativeMedian)} | ${ms(nativeShortest)} | ${ms(nativeLongest)} |`);
console.log(`| analyze() of its case file in Chromium, ${CALLS} calls | ${ms(median(browser.analyses))} | ${ms(Math.min(...browser.analyses))} | ${ms(Math.max(...browser.analyses))} |`);
console.log(`| The native Linux program, whole process, ${CALLS} runs | ${ms(median(native))} | ${ms(Math.min(...native))} | ${ms(Math.max(...native))} |`);
console.log(`| \`node build/web/trovel-command.mjs\`, whole process, 20 runs | ${ms(median(nodeCommand))} | ${ms(Math.min(...nodeCommand))} | ${ms(Math.max(...nodeCommand))} |`);
console.log(`| createTrovel() in Chromium (decode, compile, instantiate), 5 calls | ${ms(median(browser.loads))} | ${ms(Math.min(...browser.loads))} | ${ms(Math.max(...browser.loads))} |`);
console.log(`First run() after loading: ${ms(browser.first)}`);
console.log('');
console.log('| File | Bytes | gzip -9 |');
console.log('|---|---:|---:|');
for (const f of files) console.log(`| ${f.name} | ${f.raw} | ${f.gzip} |`);
console.log(`| Together | ${total.raw} | ${total.gzip} |`);

const budgets = [
  [`a run in the browser under ${RUN_BUDGET_MS} ms`, runMedian < RUN_BUDGET_MS, ms(runMedian)],
  [`the load under ${LOAD_BUDGET_BYTES} bytes gzipped`, total.gzip < LOAD_BUDGET_BYTES, `${total.gzip} bytes`],
];
for (const [budget, met, measured] of budgets) console.log(`Budget: ${budget}: ${measured}, ${met ? 'met' : 'MISSED'}`);
if (options.check && budgets.some(([, met]) => !met)) process.exitCode = 1;
