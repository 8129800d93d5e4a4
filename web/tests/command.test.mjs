// The Node command (build/web/trovel-command.mjs) started from a Linux shell,
// which passes each argument as the bytes it was given.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { before, test } from 'node:test';
import { ROOT, tempDir } from './support.mjs';

const COMMAND = join(ROOT, 'build/web/trovel-command.mjs');
const INDEX = 'Trovel_1p1_dados.txt';

before(() => {
  if (!existsSync(COMMAND))
    throw new Error('build/web is missing: build the web preset (cmake --build --preset web)');
});

// A folder whose case file leaves the report's name blank, so that the
// first argument names the report.
function blankReportNameFolder() {
  const dir = tempDir('command');
  const example = readFileSync(join(ROOT, 'examples/caso1.txt'), 'latin1');
  writeFileSync(join(dir, INDEX), 'caso1.txt\r\n');
  writeFileSync(join(dir, 'caso1.txt'), `,${example.slice(example.indexOf('\r\n'))}`, 'latin1');
  return dir;
}

// The command run by sh in `dir`, each argument given as bytes (printf
// writes them, so that bytes that are not UTF-8 reach it as they are).
function runFromShell(dir, args) {
  const word = (bytes) =>
    `"$(printf '${[...bytes].map((b) => `\\${b.toString(8).padStart(3, '0')}`).join('')}')"`;
  const script = ['exec "$0" "$1"', ...args.map(word)].join(' ');
  return spawnSync('sh', ['-c', script, process.execPath, COMMAND], {
    cwd: dir,
    input: '',
    env: { ...process.env, COMSPEC: 'true' },
  });
}

test('an argument the command cannot pass as bytes ends it with one line naming its position, status 2', () => {
  const cases = [
    [
      [Buffer.from('saida.txt'), Buffer.from([0xf4])],
      'trovel: argument 2 is not valid UTF-8: Node passes arguments as UTF-8 text and loses any other bytes\n',
    ],
    [
      [Buffer.from('sa\u00edda\u20ac.txt')],
      'trovel: argument 1 holds U+20AC: only characters up to U+00FF pass, each as one byte\n',
    ],
  ];
  for (const [args, message] of cases) {
    const dir = blankReportNameFolder();
    const run = runFromShell(dir, args);
    assert.equal(run.status, 2, message);
    assert.equal(run.stderr.toString(), message);
    assert.equal(run.stdout.length, 0);
    assert.deepEqual(readdirSync(dir).sort(), [INDEX, 'caso1.txt'], 'no run, no report');
  }
});

test('each character of an argument up to U+00FF passes as one byte', () => {
  const dir = blankReportNameFolder();
  const run = runFromShell(dir, [Buffer.from('relat\u00f3rio.txt')]); // UTF-8: C3 B3 for the ó
  assert.equal(run.stderr.toString(), '');
  assert.equal(run.status, 0);
  const report = Buffer.from('relat\xf3rio.txt', 'latin1'); // code page 1252: F3
  assert.ok(existsSync(Buffer.concat([Buffer.from(`${dir}/`), report])), readdirSync(dir).join(' '));
});

// An interpreter that logs the words it was given after its name, joined by
// blanks, a line a start, to the file named by INTERPRETER_LOG.
function writeInterpreter(path) {
  writeFileSync(path, '#!/bin/sh\nprintf \'%s\\n\' "$*" >> "$INTERPRETER_LOG"\n');
  chmodSync(path, 0o755);
}

// The case file's name holds two blanks in a row and the byte E9 (é in code
// page 1252), which Node cannot pass as an argument of its own.
const CASE_FILE = 'a  b\xE9.txt';

// The command run in a folder whose index file names CASE_FILE, which is
// missing: the run creates it empty and ends with status 1 after two
// commands, and the interpreter's log shows what was started. `environment`
// sets COMSPEC and PATH (undefined: not set; <dir> stands for the folder);
// PATH ends in /usr/bin and /bin, where the command finds xargs.
function runWithInterpreter(environment) {
  const base = tempDir('interpreter');
  const dir = join(base, 'folder');
  mkdirSync(join(dir, 'bin'), { recursive: true });
  mkdirSync(join(dir, 'x'));
  writeFileSync(join(dir, INDEX), `'${CASE_FILE}'\r\n`, 'latin1');
  for (const name of ['bin/cmd.exe', 'bin/logging-editor', 'here']) writeInterpreter(join(dir, name));
  const env = { ...process.env, INTERPRETER_LOG: join(base, 'log') };
  for (const [name, value] of Object.entries(environment)) {
    if (value === undefined) delete env[name];
    else env[name] = value.replaceAll('<dir>', dir) + (name === 'PATH' ? ':/usr/bin:/bin' : '');
  }
  const run = spawnSync(process.execPath, [COMMAND], { cwd: dir, input: '', env });
  const log = existsSync(env.INTERPRETER_LOG) ? readFileSync(env.INTERPRETER_LOG, 'latin1') : '';
  rmSync(base, { recursive: true, force: true });
  return { run, log };
}

test('the run starts its commands as the native program does: COMSPEC or cmd.exe, looked up on PATH, cut at each blank', () => {
  const started = `/c Notepad Trovel_1p1_dados.txt\n/c notepad ${CASE_FILE}\n`;
  const cases = [
    [{ COMSPEC: undefined, PATH: '<dir>/bin' }, started],
    [{ COMSPEC: '', PATH: '<dir>/bin' }, started],
    [{ COMSPEC: 'logging-editor', PATH: '/no/such/folder:<dir>/x:<dir>/bin' }, started],
    [{ COMSPEC: 'logging-editor', PATH: '/no/such/folder:<dir>/x' }, ''],
    [{ COMSPEC: 'here', PATH: '/no/such/folder::<dir>/bin' }, started],
    [{ COMSPEC: 'here', PATH: '<dir>/bin' }, ''],
    [{ COMSPEC: '<dir>/missing', PATH: '<dir>/bin' }, ''],
    // A path of 260 characters names the interpreter; one of 261 starts nothing.
    [{ COMSPEC: `${'./'.repeat(128)}here`, PATH: '<dir>/bin' }, started],
    [{ COMSPEC: `x/../${'./'.repeat(126)}here`, PATH: '<dir>/bin' }, ''],
  ];
  // The run's own report and nothing else: a program that is not there is
  // passed over without a word.
  const report =
    `\r\nrun-time error F6501: READ(${CASE_FILE})\r\n- line 1 (caso): the file is empty; write the ` +
    'ten values one a line: the case name, g, tH, tI, LO, alfa, LI, gama, lambda and the title\r\n';
  for (const [environment, log] of cases) {
    const run = runWithInterpreter(environment);
    const label = JSON.stringify(environment);
    assert.equal(run.log, log, label);
    assert.equal(run.run.status, 1, label);
    assert.equal(run.run.stderr.toString('latin1'), report, label);
  }
});
