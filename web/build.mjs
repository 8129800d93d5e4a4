// Builds the page into a folder that any static host can publish and that
// also works opened as a file from a folder or a USB stick.
//
// Usage: node web/build.mjs <folder of trovel-core.js and trovel.mjs> <out folder>
//
// esbuild bundles the page's modules (web/src/main.mjs and what it imports,
// the core's wrapper trovel.mjs included) into one classic script,
// trovel-page.js, minified, with its source map trovel-page.js.map beside
// it: Chromium refuses module scripts on file:// pages.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { build, formatMessages } from 'esbuild';

const HERE = dirname(new URL(import.meta.url).pathname);
const STATIC_FILES = [
  'index.html',
  'style.css',
  'manifest.webmanifest',
  'icons/icon.svg',
  'icons/icon-192.png',
  'icons/icon-512.png',
  'icons/icon-maskable-512.png',
];
const PAGE_SCRIPT = 'trovel-page.js';

// The page's modules import the wrapper as './trovel.mjs'; the one the page
// gets is the copy beside the core it was built with.
function wrapperBesideTheCore(coreDir) {
  return {
    name: 'wrapper-beside-the-core',
    setup(bundler) {
      bundler.onResolve({ filter: /^\.\/trovel\.mjs$/ }, () => ({ path: join(coreDir, 'trovel.mjs') }));
    },
  };
}

// Writes trovel-page.js and its map into outDir; a warning fails the build
// as an error does.
async function bundlePage(coreDir, outDir) {
  const result = await build({
    entryPoints: [join(HERE, 'src/main.mjs')],
    outfile: join(outDir, PAGE_SCRIPT),
    bundle: true,
    format: 'iife',
    platform: 'browser',
    minify: true,
    sourcemap: 'linked',
    // The page loads trovel-core.js as a classic script before this one; the
    // wrapper's other ways to its core (Node's modules, the core's address
    // beside its own) stay in the bundle unused. The page's address stands
    // for the wrapper's own: trovel-page.js lies beside index.html.
    external: ['node:*'],
    define: { 'import.meta.url': 'document.baseURI' },
    plugins: [wrapperBesideTheCore(coreDir)],
    logLevel: 'silent',
  });
  if (result.warnings.length > 0) {
    const text = (await formatMessages(result.warnings, { kind: 'warning' })).join('\n');
    throw new Error(`the page's modules do not bundle cleanly:\n${text}`);
  }
}

// The service worker keeps every file of the page under a version that
// changes whenever one of them does. It leaves out the source map, which no
// page load asks for (only the browser's developer tools do): keeping it
// would add its bytes to every first visit.
function writeServiceWorker(outDir, files) {
  const hash = createHash('sha256');
  for (const file of files) hash.update(readFileSync(join(outDir, file)));
  const worker = readFileSync(join(HERE, 'sw.js'), 'utf8')
    .replace("'__VERSION__'", JSON.stringify(hash.digest('hex').slice(0, 16)))
    .replace('__FILES__', JSON.stringify(['./', ...files]));
  writeFileSync(join(outDir, 'sw.js'), worker);
}

export async function buildPage(coreDir, outDir) {
  rmSync(outDir, { recursive: true, force: true });
  mkdirSync(join(outDir, 'icons'), { recursive: true });
  for (const file of STATIC_FILES) copyFileSync(join(HERE, file), join(outDir, file));
  copyFileSync(join(coreDir, 'trovel-core.js'), join(outDir, 'trovel-core.js'));
  await bundlePage(coreDir, outDir);
  writeServiceWorker(outDir, [...STATIC_FILES, 'trovel-core.js', PAGE_SCRIPT]);
  return readdirSync(outDir);
}

if (process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname)) {
  const [coreDir, outDir] = process.argv.slice(2);
  if (!coreDir || !outDir) {
    console.error('usage: node web/build.mjs <folder of trovel-core.js and trovel.mjs> <out folder>');
    process.exit(2);
  }
  await buildPage(resolve(coreDir), resolve(outDir));
}
