// What the page's browser tests share: the worked example and what the page
// shows for it, the built page, a server for it on the loopback address,
// Debian's Chromium driven by puppeteer-core, files the page downloads, and
// the native program to compare with.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { launchChromium, serveFolder } from './browser.mjs';

export const ROOT = resolve(new URL('../..', import.meta.url).pathname);
export const PAGE_DIR = join(ROOT, 'build/page');
export const ARTIFACTS = join(ROOT, 'build/page-tests');
const NATIVE = join(ROOT, 'build/linux/trovel');

// The worked example as a person types it on the form, with decimal commas.
export const FLIGHT = {
  caso: 'voo7.txt',
  g: '9,79',
  tH: '4,1',
  tI: '12,6',
  LO: '80',
  alfa: '41,5',
  LI: '35',
  gama: '15',
  lambda: '110',
  titulo: 'Voo 7 do Falcão, motor A8-3',
  caseFile: 'caso7.txt',
};

// Its five heights (Hi1, Hi2, HA, HB, HC) as the page shows them: in the
// result, in Portuguese and in English, and in the list of kept flights.
export const FLIGHT_HEIGHTS = {
  pt: ['194,3 m', '82,3 m', '70,8 m', '73,8 m', '72,4 m'],
  en: ['194.3 m', '82.3 m', '70.8 m', '73.8 m', '72.4 m'],
  kept: ['194,3', '82,3', '70,8', '73,8', '72,4'],
};

// The bundled example (examples/caso1.txt) as the form shows it.
export const EXAMPLE_FORM = {
  caso: 'relatorio1.txt',
  g: '9.79',
  tH: '4.1',
  tI: '12.6',
  LO: '80',
  alfa: '41.5',
  LI: '35',
  gama: '15',
  lambda: '110',
  titulo: 'Voo 1 do modelo Falcão, motor A8-3',
  caseFile: 'caso1.txt',
};

export function tempDir(name) {
  return mkdtempSync(join(tmpdir(), `trovel-${name}-`));
}

// Serves build/page on 127.0.0.1 at a free port; counts the requests.
export async function servePage() {
  if (!existsSync(join(PAGE_DIR, 'index.html')))
    throw new Error('build/page is missing: run scripts/web.sh build');
  return serveFolder(PAGE_DIR);
}

export const FILE_URL = `file://${PAGE_DIR}/index.html`;

// A Chromium with a profile of its own (a fresh one unless given).
export async function launch(profile = tempDir('profile')) {
  return { browser: await launchChromium(profile), profile };
}

// The page served and one Chromium, shared by the tests of the file that
// calls this at its top level (its before and after hooks start and end
// them): { browser, url, open(viewport) } once they have started.
export function sharedChromium() {
  let server = null;
  let chromium = null;
  before(async () => {
    server = await servePage();
    chromium = await launch();
  });
  after(async () => {
    await chromium?.browser.close();
    await server?.close();
  });
  return {
    get browser() {
      return chromium.browser;
    },
    get url() {
      return server.url;
    },
    // A fresh tab of the page (see openPage).
    open: (viewport) => openPage(chromium.browser, server.url, viewport),
  };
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
  mkdirSync(ARTIFACTS, { recursive: true });
  await page.screenshot({ path: join(ARTIFACTS, `${name}.png`), fullPage });
}
