// What the page's browser tests share: the built page, a server for it on
// the loopback address, Debian's Chromium driven by puppeteer-core, files
// the page downloads, and the native program to compare with.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

export const ROOT = resolve(new URL('../..', import.meta.url).pathname);
export const PAGE_DIR = join(ROOT, 'build/page');
export const ARTIFACTS = join(ROOT, 'build/page-tests');
const NATIVE = join(ROOT, 'build/linux/trovel');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

export function tempDir(name) {
  return mkdtempSync(join(tmpdir(), `trovel-${name}-`));
}

// Serves build/page on 127.0.0.1 at a free port; counts the requests.
export async function servePage() {
  if (!existsSync(join(PAGE_DIR, 'index.html')))
    throw new Error('build/page is missing: run scripts/web.sh build');
  const requests = [];
  const server = createServer((req, res) => {
    requests.push(req.url);
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = join(PAGE_DIR, path.endsWith('/') ? `${path}index.html` : path);
    if (!file.startsWith(PAGE_DIR) || !existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
    res.end(readFileSync(file));
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const close = () =>
    new Promise((ok) => {
      server.closeAllConnections();
      server.close(ok);
    });
  return { url, requests, close };
}

export const FILE_URL = `file://${PAGE_DIR}/index.html`;

// A Chromium with a profile of its own (a fresh one unless given).
export async function launch(profile = tempDir('profile')) {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: [
      '--headless=new',
      '--no-sandbox',
      '--disable-gpu',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  return { browser, profile };
}

// A page at phone size whose downloads land in a folder of their own.
export async function openPage(
  browser,
  url,
  viewport = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const downloads = tempDir('downloads');
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready]');
  return { page, downloads, errors };
}

export async function fillForm(page, values) {
  for (const [key, value] of Object.entries(values)) {
    await page.$eval(`#f-${key}`, (el) => (el.value = ''));
    await page.type(`#f-${key}`, value);
  }
}

// Taps compute and waits for the result of that run.
export async function compute(page) {
  const before = await page.$eval('#result', (el) => el.dataset.runs ?? '0');
  await page.click('#compute');
  await page.waitForFunction(
    (n) => (document.getElementById('result').dataset.runs ?? '0') !== n,
    {},
    before,
  );
}

// Clicks a download button and returns the bytes of the file it saved.
export async function download(page, downloads, buttonId, name) {
  const path = join(downloads, name);
  await page.click(`#${buttonId}`);
  for (let i = 0; i < 100; i += 1) {
    if (existsSync(path) && !readdirSync(downloads).some((f) => f.endsWith('.crdownload')))
      return readFileSync(path);
    await new Promise((ok) => setTimeout(ok, 50));
  }
  throw new Error(`no download ${name} in ${downloads}: ${readdirSync(downloads)}`);
}

// The native program (built here when missing) on an index file and a case
// file in a fresh folder: { report (bytes of reportName), stderr, status }.
export function runNative(indexBytes, caseName, caseBytes, reportName) {
  if (!existsSync(NATIVE)) {
    execFileSync('cmake', ['--preset', 'linux'], { cwd: ROOT, stdio: 'ignore' });
    execFileSync('cmake', ['--build', '--preset', 'linux', '--target', 'trovel'], {
      cwd: ROOT,
      stdio: 'inherit',
    });
  }
  const dir = tempDir('native');
  writeFileSync(join(dir, 'Trovel_1p1_dados.txt'), indexBytes);
  writeFileSync(join(dir, caseName), caseBytes);
  const run = spawnSync(NATIVE, [], { cwd: dir, env: { ...process.env, COMSPEC: 'true' }, input: '' });
  const reportPath = join(dir, reportName);
  return {
    report: existsSync(reportPath) ? readFileSync(reportPath) : null,
    stderr: run.stderr.toString('latin1'),
    status: run.status,
  };
}

// The whole page, or with { fullPage: false } what the viewport shows.
export async function screenshot(page, name, { fullPage = true } = {}) {
  const { mkdirSync } = await import('node:fs');
  mkdirSync(ARTIFACTS, { recursive: true });
  await page.screenshot({ path: join(ARTIFACTS, `${name}.png`), fullPage });
}
