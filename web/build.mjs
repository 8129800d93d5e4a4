// Builds the page into a folder that any static host can publish and that
// also works opened as a file from a folder or a USB stick.
//
// Usage: node web/build.mjs <folder of trovel-core.js and trovel.mjs> <out folder>
//
// The page's JavaScript modules are joined into one classic script,
// trovel-page.js, since Chromium refuses module scripts on file:// pages.
// Each module becomes a function scope that returns its exports, in
// dependency order; each import becomes a destructuring of them. In the
// WebAssembly core's wrapper trovel.mjs, import.meta.url becomes the page's
// address (the core lies beside the page).
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';

const IMPORT = /^import\s*\{([^}]*)\}\s*from\s*'([^']+)';?[ \t]*$/gm;
const EXPORT_DECL = /^export\s+((?:async\s+)?function\*?|class|const|let)\s+([A-Za-z_$][\w$]*)/gm;
const EXPORT_LIST = /^export\s*\{([^}]*)\};?[ \t]*$/gm;

function bindings(list) {
  return list
    .split(',')
    .map((s) => s.trim())
    .filter(Boolean)
    .map((s) => {
      const [name, alias] = s.split(/\s+as\s+/);
      return { name, alias: alias ?? name };
    });
}

// The module's text as a function body, its imports and its export names.
function translate(path, source, resolveSpecifier) {
  const imports = [];
  const exported = [];
  let body = source.replace(IMPORT, (_, list, specifier) => {
    const target = resolveSpecifier(specifier, path);
    imports.push(target);
    const names = bindings(list).map((b) => (b.name === b.alias ? b.name : `${b.name}: ${b.alias}`));
    return `const { ${names.join(', ')} } = ${moduleVar(target)};`;
  });
  body = body.replace(EXPORT_LIST, (_, list) => {
    exported.push(...bindings(list).map((b) => (b.name === b.alias ? b.name : `${b.alias}: ${b.name}`)));
    return '';
  });
  body = body.replace(EXPORT_DECL, (_, kind, name) => {
    exported.push(name);
    return `${kind} ${name}`;
  });
  for (const banned of [/^\s*import\s/m, /^\s*export\s/m, /import\.meta/, /^await\s/m, /^if \(await\s/m]) {
    if (banned.test(body)) throw new Error(`${path}: a module form this build does not join (${banned})`);
  }
  return { body, imports, exported };
}

const moduleVar = (path) => `module_${basename(path).replace(/\W/g, '_')}`;

function browserPart(path, source) {
  return source.replaceAll('import.meta.url', 'document.baseURI');
}

export function bundle(entry, replacements = {}) {
  const external = new Set(Object.values(replacements));
  const resolveSpecifier = (specifier, from) =>
    replacements[specifier] ?? replacements[basename(specifier)] ?? resolve(dirname(from), specifier);
  const order = [];
  const seen = new Map();
  const visit = (path, chain) => {
    if (chain.includes(path)) throw new Error(`import cycle: ${[...chain, path].join(' -> ')}`);
    if (seen.has(path)) return;
    const source = readFileSync(path, 'utf8');
    const mod = translate(path, external.has(path) ? browserPart(path, source) : source, resolveSpecifier);
    seen.set(path, mod);
    for (const dep of mod.imports) visit(dep, [...chain, path]);
    order.push(path);
  };
  visit(resolve(entry), []);
  const vars = new Set(order.map(moduleVar));
  if (vars.size !== order.length) throw new Error('two modules share a file name');
  const parts = order.map((path) => {
    const { body, exported } = seen.get(path);
    return `// ---- ${basename(path)} ----\nconst ${moduleVar(path)} = (() => {\n${body}\nreturn { ${exported.join(', ')} };\n})();\n`;
  });
  return `// Built from the page's modules by web/build.mjs; edit those, not this.\n'use strict';\n(() => {\n${parts.join('\n')}})();\n`;
}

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

export function buildPage(coreDir, outDir) {
  rmSync(outDir, { recursive: true, force: true });
  mkdirSync(join(outDir, 'icons'), { recursive: true });
  for (const file of STATIC_FILES) copyFileSync(join(HERE, file), join(outDir, file));
  copyFileSync(join(coreDir, 'trovel-core.js'), join(outDir, 'trovel-core.js'));
  writeFileSync(
    join(outDir, 'trovel-page.js'),
    bundle(join(HERE, 'src/main.mjs'), { 'trovel.mjs': resolve(coreDir, 'trovel.mjs') }),
  );

  // The service worker keeps every file of the page under a version that
  // changes whenever one of them does.
  const files = [...STATIC_FILES, 'trovel-core.js', 'trovel-page.js'];
  const hash = createHash('sha256');
  for (const file of files) hash.update(readFileSync(join(outDir, file)));
  const worker = readFileSync(join(HERE, 'sw.js'), 'utf8')
    .replace("'__VERSION__'", JSON.stringify(hash.digest('hex').slice(0, 16)))
    .replace('__FILES__', JSON.stringify(['./', ...files]));
  writeFileSync(join(outDir, 'sw.js'), worker);
  return readdirSync(outDir);
}

if (process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname)) {
  const [coreDir, outDir] = process.argv.slice(2);
  if (!coreDir || !outDir) {
    console.error('usage: node web/build.mjs <folder of trovel-core.js and trovel.mjs> <out folder>');
    process.exit(2);
  }
  buildPage(resolve(coreDir), resolve(outDir));
}
