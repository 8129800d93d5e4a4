// What the page's browser tests share: the worked example and what the page
// shows for it, the built page, a server for it on the loopback address, the
// browser engine they run in, files the page downloads, and the native
// program to compare with.
//
// The engine is TROVEL_ENGINE: chromium (the default) or firefox, Debian's,
// driven by puppeteer-core (Firefox over WebDriver BiDi), or webkit, Debian's
// MiniBrowser through WebKitWebDriver (./webkit-webdriver.mjs). Every engine's
// page offers the same subset of puppeteer's Page; what only Chromium's
// DevTools protocol can do is in tests marked `chromiumOnly`.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';
import { launchChromium, serveFolder } from './browser.mjs';
import { launchWebKit } from './webkit-webdriver.mjs';

export const ROOT = resolve(new URL('../..', import.meta.url).pathname);
export const PAGE_DIR = join(ROOT, 'build/page');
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

// Each engine: how to start it with a profile of its own and an environment.
const ENGINES = {
  chromium: (profile, env) => launchChromium(profile, env),
  firefox: (profile, env) =>
    puppeteer.launch({
      browser: 'firefox',
      executablePath: '/usr/bin/firefox-esr',
      headless: true,
      env,
      userDataDir: profile,
      extraPrefsFirefox: {
        // navigator.clipboard.readText() without the paste menu a person confirms.
        'dom.events.testing.asyncClipboard': true,
        // Scroll bars over the page, as a phone's, not beside it.
        'ui.useOverlayScrollbars': 1,
      },
    }),
  webkit: (profile, env) => launchWebKit(profile, env),
};

export const ENGINE = process.env.TROVEL_ENGINE || 'chromium';
if (!ENGINES[ENGINE])
  throw new Error(`TROVEL_ENGINE=${ENGINE}: the engines are ${Object.keys(ENGINES).join(', ')}`);

// Screenshots and the like, in a folder named for the engine.
export const ARTIFACTS = join(ROOT, 'build/page-tests', ENGINE);

// The options of a test that needs Chromium's DevTools protocol: it runs in
// Chromium and is reported as skipped, with the reason, in the other engines.
export const chromiumOnly = ENGINE === 'chromium' ? {} : { skip: "needs Chromium's DevTools protocol" };

// The engine with a fresh profile of its own, removed when it closes; in
// the time zone `timeZone` (an IANA name) when given, else in the machine's.
export async function launch({ timeZone } = {}) {
  const profile = tempDir('profile');
  const env = timeZone ? { ...process.env, TZ: timeZone } : process.env;
  const browser = await ENGINES[ENGINE](profile, env);
  // puppeteer's browsers say when they are gone; WebKit's removes it itself.
  browser.once?.('disconnected', () =>
    rm(profile, { recursive: true, force: true, maxRetries: 5 }).catch(() => {}),
  );
  return { browser, profile };
}

// Lets pages from `url` read the clipboard (navigator.clipboard.readText).
// Firefox and WebKit were launched allowing it.
export async function allowClipboard(browser, url) {
  if (ENGINE === 'chromium')
    await browser.defaultBrowserContext().overridePermissions(url, ['clipboard-read', 'clipboard-write']);
}

// The page served and one browser, shared by the tests of the file that
// calls this at its top level (its before and after hooks start and end
// them): { browser, url, open(viewport) } once they have started.
export function sharedBrowser() {
  let server = null;
  let engine = null;
  before(async () => {
    server = await servePage();
    engine = await launch();
  });
  after(async () => {
    await engine?.browser.close();
    await server?.close();
  });
  return {
    get browser() {
      return engine.browser;
    },
    get url() {
      return server.url;
    },
    // A fresh tab of the page (see openPage).
    open: (viewport) => openPage(engine.browser, server.url, viewport),
  };
}

// A page at phone size; `downloads` is the folder where download() puts
// what it saves.
export async function openPage(
  browser,
  url,
  viewport = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready]');
  await checkViewport(page, viewport);
  return { page, downloads: tempDir('downloads'), errors };
}

// Gives the page a viewport of the size asked and checks the size it shows.
export async function setViewport(page, viewport) {
  await page.setViewport(viewport);
  await checkViewport(page, viewport);
}

// Throws unless the page's layout viewport (its width without a scroll bar
// beside the page) and its window have the size asked: a phone-size test
// never runs at another width.
async function checkViewport(page, { width, height, deviceScaleFactor = 1 }) {
  const shown = await page.evaluate(() => [
    document.documentElement.clientWidth,
    window.innerWidth,
    window.innerHeight,
    window.devicePixelRatio,
  ]);
  if (shown.join() !== [width, width, height, deviceScaleFactor].join())
    throw new Error(
      `${ENGINE}: a viewport of ${width} x ${height} at ${deviceScaleFactor} shows as ` +
        `${shown[0]} (${shown[1]} with a scroll bar) x ${shown[2]} at ${shown[3]}`,
    );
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

// Clicks a download button and returns the bytes of the file the page hands
// to its download link, which must be named `name`; also saves them as
// `name` in `downloads`. The link's own download is cancelled: the file is
// read from inside the page, from the Blob behind the link's address, alike
// in every engine (WebKit fetches no blob: address under WebDriver).
export async function download(page, downloads, buttonId, name) {
  await page.evaluate(() => {
    if (window.trovelTestDownloads) return;
    const saved = (window.trovelTestDownloads = []);
    const blobs = new Map();
    const createObjectURL = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      const url = createObjectURL(blob);
      blobs.set(url, blob);
      return url;
    };
    const takeDownload = (event) => {
      const link = event.target.closest?.('a[download]');
      if (!link) return;
      event.preventDefault();
      saved.push({ name: link.download, blob: blobs.get(link.href) });
    };
    addEventListener('click', takeDownload, true);
  });
  await page.click(`#${buttonId}`);
  await page.waitForFunction(() => window.trovelTestDownloads.length > 0, { timeout: 5000 });
  const saved = await page.evaluate(async () => {
    const { name, blob } = window.trovelTestDownloads.shift();
    return { name, bytes: blob ? [...new Uint8Array(await blob.arrayBuffer())] : null };
  });
  if (saved.name !== name || !saved.bytes)
    throw new Error(`#${buttonId} saved ${saved.name}${saved.bytes ? '' : ' from no Blob'}, not ${name}`);
  const bytes = Buffer.from(saved.bytes);
  writeFileSync(join(downloads, name), bytes);
  return bytes;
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
