// The page's build (web/build.mjs), made afresh from build/web into a folder
// of its own: one classic script with its source map, the service worker's
// list of files, and a page that finds its core from a file:// address.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import vm from 'node:vm';
import { buildPage } from '../build.mjs';
import { ROOT, compute, launch, openPage, tempDir } from './support.mjs';

const CORE_DIR = join(ROOT, 'build/web');
let outDir;

before(async () => {
  if (!existsSync(join(CORE_DIR, 'trovel-core.js')))
    throw new Error('build/web is missing: build the web preset (cmake --build --preset web)');
  outDir = tempDir('page');
  await buildPage(CORE_DIR, outDir);
});

// Every file under `dir`, as paths relative to it.
function filesUnder(dir, prefix = '') {
  return readdirSync(join(dir, prefix), { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? filesUnder(dir, `${prefix}${entry.name}/`) : [`${prefix}${entry.name}`],
  );
}

describe('the page script', () => {
  test('is one classic script: no import, export or import.meta left', () => {
    const code = readFileSync(join(outDir, 'trovel-page.js'), 'utf8');
    // Each of those is a syntax error outside a module.
    assert.doesNotThrow(() => new vm.Script(code, { filename: 'trovel-page.js' }));
    assert.throws(() => new vm.Script('export const x = import.meta.url;'), SyntaxError);
  });

  test("has its source map beside it, naming the page's modules and the core's wrapper", () => {
    const code = readFileSync(join(outDir, 'trovel-page.js'), 'utf8');
    assert.ok(code.endsWith('\n//# sourceMappingURL=trovel-page.js.map\n'), code.slice(-80));
    const map = JSON.parse(readFileSync(join(outDir, 'trovel-page.js.map'), 'utf8'));
    const sources = map.sources.map((source) => resolve(outDir, source));
    for (const module of ['web/src/main.mjs', 'web/src/core.mjs', 'build/web/trovel.mjs']) {
      const index = sources.indexOf(join(ROOT, module));
      assert.notEqual(index, -1, `${module} in ${map.sources}`);
      assert.equal(map.sourcesContent[index], readFileSync(join(ROOT, module), 'utf8'), module);
    }
  });
});

test('the service worker keeps every file of the page but the source map', () => {
  const worker = readFileSync(join(outDir, 'sw.js'), 'utf8');
  const kept = JSON.parse(/^const FILES = (.*);$/m.exec(worker)[1]);
  const onDisk = filesUnder(outDir).filter((file) => !['sw.js', 'trovel-page.js.map'].includes(file));
  assert.deepEqual([...kept].sort(), ['./', ...onDisk].sort());
  assert.ok(kept.includes('trovel-page.js') && kept.includes('trovel-core.js'), kept.join(' '));
});

// The directives of a policy given in a <meta> element that Chromium, Firefox
// and WebKit all enforce. WebKit logs an error at every load for one it does
// not know (manifest-src, say), which the suite cannot see in WebKit: WebDriver
// runs no script before the page's own.
const POLICY_DIRECTIVES = [
  'default-src',
  'script-src',
  'script-src-elem',
  'script-src-attr',
  'style-src',
  'style-src-elem',
  'style-src-attr',
  'img-src',
  'font-src',
  'connect-src',
  'media-src',
  'object-src',
  'worker-src',
  'child-src',
  'frame-src',
  'form-action',
  'base-uri',
  'upgrade-insecure-requests',
];

test("the page's content security policy names only directives every engine knows", () => {
  const html = readFileSync(join(outDir, 'index.html'), 'utf8');
  const policy = /http-equiv="Content-Security-Policy"\s+content="([^"]*)"/.exec(html)?.[1];
  assert.ok(policy, 'index.html has a content security policy');
  const directives = policy.split(';').map((d) => d.trim().split(/\s+/)[0]);
  assert.deepEqual(
    directives.filter((d) => d && !POLICY_DIRECTIVES.includes(d)),
    [],
    policy,
  );
});

describe('from a file', () => {
  let chromium;
  after(async () => chromium?.browser.close());

  test('a page that did not load trovel-core.js itself gets it from beside the page script', async () => {
    const index = join(outDir, 'index.html');
    const html = readFileSync(index, 'utf8');
    const coreTag = '<script src="trovel-core.js"></script>';
    assert.ok(html.includes(coreTag), 'index.html loads the core before the page script');
    writeFileSync(index, html.replace(coreTag, ''));
    chromium = await launch();
    const { page, errors } = await openPage(chromium.browser, `file://${index}`);
    const loaded = await page.$$eval('script', (scripts) => scripts.map((s) => s.src).sort());
    assert.deepEqual(loaded, [`file://${outDir}/trovel-core.js`, `file://${outDir}/trovel-page.js`]);
    await compute(page);
    const heights = await page.$$eval('#heights .height .value', (els) => els.map((el) => el.textContent));
    assert.equal(heights.length, 5, heights.join(' '));
    assert.deepEqual(errors, []);
  });
});
