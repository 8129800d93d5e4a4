// Debian's Chromium, headless, driven by puppeteer-core, and a server of a
// folder on the loopback address for it (module scripts do not load from
// file://): what the page's tests (support.mjs) and the parity suite share.
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// Serves `root` on 127.0.0.1 at a free port, a folder's address giving its
// index.html: { url (ending in /), requests (each address asked for), close() }.
export async function serveFolder(root) {
  const base = resolve(root);
  const requests = [];
  const server = createServer((request, response) => {
    requests.push(request.url);
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = resolve(join(base, path.endsWith('/') ? `${path}index.html` : path));
    if (!file.startsWith(base) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
  const close = () =>
    new Promise((done) => {
      server.closeAllConnections();
      server.close(done);
    });
  return { url: `http://127.0.0.1:${server.address().port}/`, requests, close };
}

// Debian's Chromium, headless, its profile in the folder `profile`, its
// environment `env`.
export function launchChromium(profile, env = process.env) {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    env,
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
}

// Serves `root`, opens its web/tests/parity-page.html in a fresh Chromium
// and, once the page is ready, returns what `action(page)` gives; an error
// the page's scripts raised meanwhile is thrown instead.
export async function withParityPage(root, action) {
  const server = await serveFolder(root);
  const profile = mkdtempSync(join(tmpdir(), 'trovel-chromium-'));
  const browser = await launchChromium(profile);
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(`${server.url}web/tests/parity-page.html`);
    await page.waitForSelector('body[data-ready]', { timeout: 30000 });
    const result = await action(page);
    if (errors.length > 0) throw new Error(`page errors: ${errors.join('; ')}`);
    return result;
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
    await server.close();
  }
}
