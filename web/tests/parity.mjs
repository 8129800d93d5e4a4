// Parity of the WebAssembly build with the native program: every case runs
// through the native Linux program in a folder of its own and through the
// module, and every file, standard output, standard error, the exit status
// and the commands must be identical, byte for byte.
//
// The analysis of each case's case file (analyze()) is compared the same way
// with the native analysis (tests/app/analyze-case.cpp), after parsing both.
//
// The result of each run (run().result) is compared with the native result
// (tests/app/run-result.cpp) after parsing both, and held against what the
// native program itself did: its exit status, the failure report it wrote,
// and the heights its report shows.
//
// Usage: node web/tests/parity.mjs <where> <named|generated>
//          [--native build/linux/trovel] [--stub build/linux/tests/stub-interpreter]
//          [--analyze build/linux/tests/app/analyze-case] [--result build/linux/tests/app/run-result]
//          [--web build/web] [--count 300] [--seed 14]
//   node:     the module in Node, through the wrapper's run()
//   chromium: the module in headless Chromium, the page loading trovel-core.js as a classic script
//   command:  `node build/web/trovel-command.mjs` in a copy of the folder, as the native program is run
//   node-analysis, chromium-analysis: analyze() in Node, in Chromium
//   node-result, chromium-result: run()'s result in Node, in Chromium
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative, resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { generatedCases, namedCases } from './parity-cases.mjs';
import { withParityPage } from './browser.mjs';

const ROOT = resolve(dirname(new URL(import.meta.url).pathname), '../..');
const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: {
    native: { type: 'string', default: join(ROOT, 'build/linux/trovel') },
    stub: { type: 'string', default: join(ROOT, 'build/linux/tests/stub-interpreter') },
    analyze: { type: 'string', default: join(ROOT, 'build/linux/tests/app/analyze-case') },
    result: { type: 'string', default: join(ROOT, 'build/linux/tests/app/run-result') },
    web: { type: 'string', default: join(ROOT, 'build/web') },
    count: { type: 'string', default: '300' },
    seed: { type: 'string', default: '14' },
  },
});
const [where, which] = positionals;

function writeFolder(dir, folder) {
  for (const [name, bytes] of Object.entries(folder)) {
    const path = join(dir, Buffer.from(name, 'latin1').toString('latin1'));
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(Buffer.from(path, 'latin1'), bytes);
  }
}

function readFolder(dir) {
  const folder = {};
  const visit = (path) => {
    for (const entry of readdirSync(Buffer.from(path, 'latin1'), { withFileTypes: true, encoding: 'buffer' })) {
      const child = join(path, entry.name.toString('latin1'));
      if (entry.isDirectory()) visit(child);
      else folder[relative(dir, child)] = readFileSync(Buffer.from(child, 'latin1'));
    }
  };
  visit(dir);
  return folder;
}

// The commands the stand-in interpreter logged, each without the interpreter and its "/c".
function loggedCommands(log) {
  let text = '';
  try {
    text = readFileSync(log, 'latin1');
  } catch {
    return [];
  }
  return text.split('\n').slice(0, -1).map((line) => line.slice(line.indexOf(' /c ') + 4));
}

// A program run in a fresh folder holding the case's files, the stand-in as COMSPEC.
function runInFolder(testCase, program, args) {
  const base = mkdtempSync(join(tmpdir(), 'trovel-parity-'));
  const dir = join(base, 'folder');
  const log = join(base, 'stub-log.txt');
  mkdirSync(dir);
  writeFolder(dir, testCase.folder);
  const run = spawnSync(program, [...args, ...testCase.args], {
    cwd: dir,
    input: testCase.stdin,
    env: { ...process.env, COMSPEC: options.stub, STUB_LOG: log },
    timeout: 30000,
  });
  const outcome = {
    folder: readFolder(dir),
    stdout: run.stdout,
    stderr: run.stderr,
    status: run.status,
    commands: loggedCommands(log),
    log: (() => { try { return readFileSync(log); } catch { return Buffer.alloc(0); } })(),
  };
  rmSync(base, { recursive: true, force: true });
  return outcome;
}

// The words of a command, as the native program hands them to the interpreter.
const words = (command) => command.split(' ').filter((word) => word !== '').join(' ');

function differences(expected, actual, { exactLog = false } = {}) {
  const found = [];
  const same = (a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b)) === 0;
  const names = new Set([...Object.keys(expected.folder), ...Object.keys(actual.folder)]);
  for (const name of names) {
    if (!(name in actual.folder)) found.push(`file ${name} missing`);
    else if (!(name in expected.folder)) found.push(`file ${name} not written natively`);
    else if (!same(expected.folder[name], actual.folder[name])) found.push(`file ${name} differs`);
  }
  if (!same(expected.stdout, actual.stdout)) found.push(`stdout ${JSON.stringify(Buffer.from(actual.stdout).toString('latin1'))}`);
  if (!same(expected.stderr, actual.stderr)) found.push(`stderr ${JSON.stringify(Buffer.from(actual.stderr).toString('latin1'))} instead of ${JSON.stringify(expected.stderr.toString('latin1'))}`);
  if (expected.status !== actual.status) found.push(`status ${actual.status} instead of ${expected.status}`);
  if (exactLog) {
    if (!same(expected.log, actual.log)) found.push(`interpreter log ${JSON.stringify(actual.log.toString('latin1'))}`);
  } else if (JSON.stringify(expected.commands.map(words)) !== JSON.stringify(actual.commands.map(words))) {
    found.push(`commands ${JSON.stringify(actual.commands)} instead of ${JSON.stringify(expected.commands)}`);
  }
  return found;
}

const encode = (folder) => Object.fromEntries(Object.entries(folder).map(([n, b]) => [n, Buffer.from(b).toString('base64')]));
const decode = (folder) => Object.fromEntries(Object.entries(folder).map(([n, b]) => [n, Buffer.from(b, 'base64')]));

// The module's commands as the stand-in interpreter logs them: the words
// after the interpreter (cmd.exe: the module has no COMSPEC) and its "/c",
// joined again by blanks.
const withLoggedCommands = (outcome) => ({ ...outcome, commands: outcome.commands.map((words) => words.slice(2).join(' ')) });

async function runInNode(cases) {
  const { createTrovel } = await import(join(options.web, 'trovel.mjs'));
  const trovel = await createTrovel();
  return cases.map((c) => withLoggedCommands(trovel.run({ folder: c.folder, args: c.args, stdin: c.stdin, settings: c.settings })));
}

// The cases in batches through the page's module; bytes cross as base64.
async function runInChromium(cases) {
  return withParityPage(ROOT, async (page) => {
    const outcomes = [];
    for (let i = 0; i < cases.length; i += 50) {
      const batch = cases.slice(i, i + 50).map((c) => ({ folder: encode(c.folder), args: c.args, stdin: c.stdin.toString('base64'), settings: c.settings }));
      const results = await page.evaluate((batch) => batch.map(window.runEncoded), batch);
      outcomes.push(...results.map((r) => withLoggedCommands({ ...r, folder: decode(r.folder), stdout: Buffer.from(r.stdout, 'base64'), stderr: Buffer.from(r.stderr, 'base64') })));
    }
    return outcomes;
  });
}

function runCommand(cases) {
  return cases.map((c) => runInFolder(c, process.execPath, [join(options.web, 'trovel-command.mjs')]));
}

// ---- The analysis ----

const INDEX = 'Trovel_1p1_dados.txt';
const OTHER_PRECISIONS = { elevation: 1, azimuth: 0.5, time: 0.05, distance: 0.02, g: 0.02 };
const OTHER_SETTINGS = { precisions: OTHER_PRECISIONS, recovery: 'streamer', wind: { speed: 4, from: 200 }, eyeHeight: 1.7 };

// The settings of the i-th case, in turn: none, precisions alone as the page
// passes them, and every setting.
const settingsOf = (i) => [{}, OTHER_PRECISIONS, OTHER_SETTINGS][i % 3];

// The settings as the native tools take them, the eight numbers of settingsOf
// in src/app/memory-entry.h, written out here apart from the wrapper's own.
function nativeNumbers(settings) {
  const given = ['precisions', 'recovery', 'wind', 'eyeHeight'].some((key) => key in settings) ? settings : { precisions: settings };
  const p = { elevation: 0.5, azimuth: 2, time: 0.2, distance: 0.01, g: 0.01, ...given.precisions };
  const device = ['parachute', 'streamer', 'none'].indexOf(given.recovery) + 1;
  return [p.elevation, p.azimuth, p.time, p.distance, p.g, device, given.wind?.speed ?? NaN, given.eyeHeight ?? NaN].map(String);
}

// The same JSON value, numbers bit for bit, but for the best estimate's
// heights and the methods' weights: those come from log, exp and hypot, whose
// last bits differ between C libraries (glibc natively, emscripten's own in
// the module), and agree to 12 significant digits.
const LOOSE_NUMBERS = new Set(['weight', 'height', 'low', 'high']);
function sameJson(a, b, key = '') {
  if (typeof a === 'number' && typeof b === 'number' && LOOSE_NUMBERS.has(key)) {
    return Math.abs(a - b) <= 1e-12 * Math.max(Math.abs(a), Math.abs(b));
  }
  if (a === null || b === null || typeof a !== 'object' || typeof b !== 'object') return a === b;
  const keys = Object.keys(a);
  if (Array.isArray(a) !== Array.isArray(b) || keys.join() !== Object.keys(b).join()) return false;
  return keys.every((k) => sameJson(a[k], b[k], Array.isArray(a) ? key : k));
}

// Each case's case file (the first file that is not the index file) with
// the settings of its turn.
function analysisCases(cases) {
  return cases.flatMap((c, i) => {
    const name = Object.keys(c.folder).sort().find((n) => n !== INDEX);
    if (name === undefined) return [];
    return [{ name, bytes: c.folder[name], settings: settingsOf(i), label: c.name }];
  });
}

function nativeAnalysis({ name, bytes, settings }) {
  const dir = mkdtempSync(join(tmpdir(), 'trovel-analysis-'));
  const file = join(dir, 'case');
  writeFileSync(file, bytes);
  const run = spawnSync(options.analyze, [file, Buffer.from(name, 'latin1'), ...nativeNumbers(settings)]);
  rmSync(dir, { recursive: true, force: true });
  if (run.status !== 0) throw new Error(`analyze-case ended with status ${run.status}`);
  return JSON.parse(run.stdout.toString('latin1'));
}

async function analyzeInNode(items) {
  const { createTrovel } = await import(join(options.web, 'trovel.mjs'));
  const trovel = await createTrovel();
  return items.map((item) => trovel.analyze(item.bytes, item.settings, item.name));
}

async function analyzeInChromium(items) {
  const encoded = items.map((item) => ({ ...item, bytes: Buffer.from(item.bytes).toString('base64') }));
  return withParityPage(ROOT, (page) => page.evaluate((batch) => batch.map(window.analyzeEncoded), encoded));
}

async function compareAnalyses(items, analyze) {
  const actual = await analyze(items);
  let failed = 0;
  for (const [i, item] of items.entries()) {
    const native = nativeAnalysis(item);
    const expected = JSON.stringify(native);
    const same = sameJson(native, actual[i]);
    if (!same) failed += 1;
    if (which === 'named' || !same) {
      console.log(`${same ? 'same' : 'DIFFERENT'}: analysis of ${item.label}${same ? '' : `\n    ${JSON.stringify(actual[i])}\n    instead of ${expected}`}`);
    }
  }
  const failures = items.filter((_, i) => actual[i].failure !== null).length;
  console.log(`${where}, ${which}: ${items.length - failed} of ${items.length} analyses identical (${failures} of them a failure report)`);
  process.exitCode = failed === 0 && items.length > 0 ? 0 : 1;
}

// ---- The result of a run ----

// The native result of a case's run, through tests/app/run-result.
function nativeResult(testCase) {
  const base = mkdtempSync(join(tmpdir(), 'trovel-result-'));
  const dir = join(base, 'folder');
  mkdirSync(dir);
  writeFolder(dir, testCase.folder);
  const run = spawnSync(options.result, [dir, ...nativeNumbers(testCase.settings), ...testCase.args], { input: testCase.stdin });
  rmSync(base, { recursive: true, force: true });
  if (run.status !== 0) throw new Error(`run-result ended with status ${run.status}`);
  return JSON.parse(run.stdout.toString('latin1'));
}

// The report of a failure as the program writes it, from the result's parts.
function reportOf(failure) {
  const statement =
    failure.statement === null ? '\r\n- '
    : failure.statement === 'MATH' ? ': MATH\r\n- '
    : `: ${failure.statement}(${failure.file})\r\n${failure.message === '' ? '' : '- '}`;
  return Buffer.from(`\r\nrun-time error ${failure.number}${statement}${failure.message}\r\n`, 'latin1');
}

// The numbers of a report by the height they belong to: { Hi1: [H], ..., HB: [H, x, y, OH2] }.
const REPORT_NUMBER = /^\s*(-?\d\.\d{6})(?:E([+-]\d{2})|([+-]\d{3})) = (\S+)/;
function reportHeights(report, names) {
  const heights = {};
  let current = null;
  for (const line of report.toString('latin1').split('\r\n')) {
    const m = REPORT_NUMBER.exec(line);
    if (!m) continue;
    const value = Number(`${m[1]}e${m[2] ?? m[3]}`);
    if (names.includes(m[4])) heights[(current = m[4])] = [value];
    else if (current && ['x', 'y', 'OH2'].includes(m[4])) heights[current].push(value);
  }
  return heights;
}

// True when `shown`, seven significant digits, is what the report shows for `value`.
function shownAs(value, shown) {
  if (shown === 0) return value === 0;
  const unit = 10 ** (Math.floor(Math.log10(Math.abs(shown))) - 6);
  return Math.abs(value - shown) <= 0.51 * unit;
}

// The file the native run wrote: new, or changed from the case's own.
function writtenReport(testCase, outcome) {
  const same = (a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b)) === 0;
  const written = Object.keys(outcome.folder).filter(
    (name) => !(name in testCase.folder) || !same(testCase.folder[name], outcome.folder[name]),
  );
  return written.length === 1 ? outcome.folder[written[0]] : null;
}

// Where `result` disagrees with the native program's own outcome.
function disagreementsWithProgram(testCase, result, native) {
  const found = [];
  if (result.status !== native.status) found.push(`status ${result.status} instead of ${native.status}`);
  if (result.failure === null && native.stderr.length > 0) found.push('no failure, but a report on standard error');
  if (result.failure !== null && !native.stderr.subarray(0, reportOf(result.failure).length).equals(reportOf(result.failure))) {
    found.push(`failure ${JSON.stringify(result.failure)} is not the report ${JSON.stringify(native.stderr.toString('latin1'))}`);
  }
  const report = writtenReport(testCase, native);
  if (report === null) return found;
  const shown = reportHeights(report, result.heights.map((h) => h.name));
  for (const height of result.heights) {
    const values = [height.value, ...(height.name in shown && 'x' in height ? [height.x, height.y, height.OH2] : [])];
    if (height.value === null) {
      if (shown[height.name]) found.push(`${height.name} is ${height.missing} but the report shows it`);
    } else if (!shown[height.name] || !values.every((v, i) => shownAs(v, shown[height.name][i]))) {
      found.push(`${height.name} ${values} is not the report's ${shown[height.name]}`);
    }
  }
  return found;
}

async function compareResults(cases, run) {
  const withSettings = cases.map((c, i) => ({ ...c, settings: settingsOf(i) }));
  const actual = await run(withSettings);
  let failed = 0;
  for (const [i, testCase] of withSettings.entries()) {
    const result = actual[i].result;
    const found = disagreementsWithProgram(testCase, result, runInFolder(testCase, options.native, []));
    const native = nativeResult(testCase);
    if (!sameJson(native, result)) found.push(`result ${JSON.stringify(result)}\n    instead of ${JSON.stringify(native)}`);
    if (found.length > 0) failed += 1;
    if (which === 'named' || found.length > 0) {
      console.log(`${found.length === 0 ? 'same' : 'DIFFERENT'}: result of ${testCase.name}${found.map((d) => `\n    ${d}`).join('')}`);
    }
  }
  console.log(`${where}, ${which}: ${cases.length - failed} of ${cases.length} results identical and true to the native program`);
  process.exitCode = failed === 0 && cases.length > 0 ? 0 : 1;
}

const cases = which === 'named' ? namedCases(ROOT) : generatedCases(Number(options.count), Number(options.seed));
const runners = { node: runInNode, chromium: runInChromium, command: runCommand };
const analyzers = { 'node-analysis': analyzeInNode, 'chromium-analysis': analyzeInChromium };
const resultRunners = { 'node-result': runInNode, 'chromium-result': runInChromium };
if (!(runners[where] || analyzers[where] || resultRunners[where]) || !['named', 'generated'].includes(which)) {
  console.error('usage: parity.mjs <node|chromium|command|node-analysis|chromium-analysis|node-result|chromium-result> <named|generated> [options]');
  process.exit(2);
}
if (analyzers[where]) {
  await compareAnalyses(analysisCases(cases), analyzers[where]);
  process.exit();
}
if (resultRunners[where]) {
  await compareResults(cases, resultRunners[where]);
  process.exit();
}
const actual = await runners[where](cases);
let failed = 0;
const endings = new Map();  // how the native runs ended: status 0, or the failure's number
for (const [i, testCase] of cases.entries()) {
  const expected = runInFolder(testCase, options.native, []);
  const ending = expected.status === 0 ? 'status 0' : (expected.stderr.toString('latin1').match(/error (\w+)/)?.[1] ?? `status ${expected.status}`);
  endings.set(ending, (endings.get(ending) ?? 0) + 1);
  const found = differences(expected, actual[i], { exactLog: where === 'command' });
  if (found.length > 0) failed += 1;
  // Each named case is listed; of the generated ones only those that differ.
  if (which === 'named' || found.length > 0) {
    console.log(`${found.length === 0 ? 'same' : 'DIFFERENT'}: ${testCase.name}${found.map((d) => `\n    ${d}`).join('')}`);
  }
}
const tally = [...endings].sort((a, b) => b[1] - a[1]).map(([ending, n]) => `${n} ${ending}`).join(', ');
console.log(`${where}, ${which}: ${cases.length - failed} of ${cases.length} cases identical (natively: ${tally})`);
process.exitCode = failed === 0 && cases.length > 0 ? 0 : 1;
