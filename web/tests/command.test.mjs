// The Node command (build/web/trovel-command.mjs) started from a Linux shell,
// which passes each argument as the bytes it was given.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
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
