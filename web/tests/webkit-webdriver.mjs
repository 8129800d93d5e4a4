// WebKit for the page's tests: Debian's MiniBrowser (WebKitGTK), driven by
// WebKitWebDriver over the W3C WebDriver protocol (plain HTTP), on an Xvfb
// display of its own, behind the subset of puppeteer's Browser, Page and
// ElementHandle that the tests use.
//
// launchWebKit(profile, env) starts the display, the driver and a session
// whose files live under `profile`, with the environment `env` (TZ, say).
// WebKitBrowser: newPage(), createBrowserContext() (another browser, with
// newPage() and close()), close() (ends the session, the driver and the
// display, and removes `profile`). WebKitPage: goto, reload, close, $, $$,
// $eval, $$eval, evaluate, waitForSelector, waitForFunction, click, type,
// focus, keyboard.press, mouse.click, setViewport, screenshot,
// on('pageerror' | 'console'). WebKitElement: evaluate, uploadFile,
// screenshot.
// As in puppeteer, functions given to evaluate and the like run in the page
// from their source, with arguments and results passed as JSON (undefined
// arrives as null). Page errors and console errors are seen from the end of
// each load on (WebDriver cannot run a script before the page's own) and
// reported when the next command returns. Anything else throws.
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { rm } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
const WAIT_POLL_MS = 25;

// WebDriver's codes for the keys the tests press by name.
const KEYS = {
  Backspace: '\uE003',
  Tab: '\uE004',
  Enter: '\uE007',
  Shift: '\uE008',
  Escape: '\uE00C',
  Space: ' ',
  End: '\uE010',
  Home: '\uE011',
  ArrowLeft: '\uE012',
  ArrowUp: '\uE013',
  ArrowRight: '\uE014',
  ArrowDown: '\uE015',
  Delete: '\uE017',
};

// MiniBrowser's window chrome at its smallest: without this its toolbar keeps
// the window at least 447 px wide, wider than a phone.
const NARROW_TOOLBAR_CSS =
  '*:not(#a):not(#b):not(#c) { min-width: 0; min-height: 0; padding: 0; margin: 0; }\n';

// Collects the page's errors and console errors into window.trovelTestErrors.
const CATCH_ERRORS = () => {
  if (window.trovelTestErrors) return;
  const caught = (window.trovelTestErrors = []);
  addEventListener('error', (e) => caught.push({ type: 'pageerror', text: String(e.error ?? e.message) }));
  addEventListener('unhandledrejection', (e) => caught.push({ type: 'pageerror', text: String(e.reason) }));
  const error = console.error;
  console.error = (...args) => {
    caught.push({ type: 'console', text: args.map(String).join(' ') });
    error.apply(console, args);
  };
};

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function freePort() {
  const server = createServer();
  await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
  const { port } = server.address();
  await new Promise((done) => server.close(done));
  return port;
}

// `command` started: { child, stop() }, stop() ending it and resolving once it has.
function start(command, args, options) {
  const child = spawn(command, args, options);
  const exited = new Promise((done) => child.once('close', done));
  return {
    child,
    stop: () => {
      child.kill();
      return exited;
    },
  };
}

// Xvfb on a display number it picks itself: { display, child, stop(),
// windows() (MiniBrowser's windows shown, by X id), focus(id) }.
async function startDisplay() {
  const xvfb = start('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const number = await new Promise((found, failed) => {
    let text = '';
    xvfb.child.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) found(text.trim());
    });
    xvfb.child.on('exit', (code) => failed(new Error(`Xvfb ended with status ${code}`)));
    xvfb.child.on('error', failed);
  });
  const display = `:${number}`;
  const xdotool = (...args) =>
    execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: display }, encoding: 'utf8' });
  return {
    ...xvfb,
    display,
    // xdotool's search ends with status 1 when it finds nothing.
    windows: () => {
      try {
        return xdotool('search', '--onlyvisible', '--class', 'MiniBrowser').split('\n').filter(Boolean);
      } catch {
        return [];
      }
    },
    focus: (id) => xdotool('windowfocus', '--sync', id),
  };
}

// MiniBrowser's path, from the package that installs it.
function miniBrowserPath() {
  const files = execFileSync('dpkg', ['-L', 'libwebkit2gtk-4.1-0'], { encoding: 'utf8' });
  const path = files.split('\n').find((file) => file.endsWith('/MiniBrowser'));
  if (!path) throw new Error('MiniBrowser not found: install webkit2gtk-driver (libwebkit2gtk-4.1-0)');
  return path;
}

// WebKitWebDriver on a free port with `env`: { url, child, stop() } once it answers.
async function startDriver(env) {
  const port = await freePort();
  const driver = start('WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore' });
  let ended = null;
  driver.child.on('exit', (code) => (ended = `WebKitWebDriver ended with status ${code}`));
  driver.child.on('error', (e) => (ended = String(e)));
  const url = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 200 && !ended; i += 1) {
    const answered = await fetch(`${url}/status`).then(
      (response) => response.ok,
      () => false,
    );
    if (answered) return { ...driver, url };
    await sleep(25);
  }
  await driver.stop();
  throw new Error(ended ?? 'WebKitWebDriver did not answer');
}

// A WebDriver command: the value of its answer, or an error naming WebDriver's.
async function request(method, url, body) {
  const response = await fetch(url, {
    method,
    headers: { 'content-type': 'application/json; charset=utf-8' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const { value } = await response.json();
  if (!response.ok) throw new Error(`WebKit: ${value.error}: ${value.message}`);
  return value;
}

// One WebDriver session: its commands, by their paths below /session/<id>,
// and the window they act on, which also gets the display's input focus as a
// person's window would (without it, no element matches :focus and the page
// may not read the clipboard; Xvfb has no window manager to give it). The
// first window stays open and empty, since closing a session's last window
// ends the session.
class Session {
  #base;
  #display;
  #first;
  #current;
  #xWindows = new Map();

  constructor(base, display, first) {
    this.#base = base;
    this.#display = display;
    this.#first = first;
    this.#current = first;
  }

  static async create(driverUrl, display, capabilities) {
    const { sessionId } = await request('POST', `${driverUrl}/session`, { capabilities });
    const base = `${driverUrl}/session/${sessionId}`;
    return new Session(base, display, await request('GET', `${base}/window`));
  }

  // A new window's handle. WebDriver opens it from the current window, which
  // must be open; its X window is the one that was not there before.
  async newWindow() {
    await this.use(this.#first);
    const before = new Set(this.#display.windows());
    const { handle } = await this.send('POST', '/window/new', { type: 'window' });
    for (let i = 0; i < 200 && !this.#xWindows.has(handle); i += 1) {
      const shown = this.#display.windows().find((id) => !before.has(id));
      if (shown) this.#xWindows.set(handle, shown);
      else await sleep(WAIT_POLL_MS);
    }
    if (!this.#xWindows.has(handle)) throw new Error('WebKit: the new window was never shown');
    return handle;
  }

  send(method, path, body) {
    return request(method, `${this.#base}${path}`, body);
  }

  // Makes `handle` the window the following commands act on.
  async use(handle) {
    if (this.#current === handle) return;
    await this.send('POST', '/window', { handle });
    if (this.#xWindows.has(handle)) this.#display.focus(this.#xWindows.get(handle));
    this.#current = handle;
  }

  forget(handle) {
    this.#xWindows.delete(handle);
    if (this.#current === handle) this.#current = null;
  }

  end() {
    return this.send('DELETE', '');
  }
}

class WebKitElement {
  #page;
  #ref;

  constructor(page, ref) {
    this.#page = page;
    this.#ref = ref;
  }

  get ref() {
    return this.#ref;
  }

  evaluate(fn, ...args) {
    return this.#page.run(`(element, ...args) => (${fn})(element, ...args)`, [this.#ref, ...args]);
  }

  async uploadFile(...paths) {
    await this.#page.command('POST', `/element/${this.#ref[ELEMENT]}/value`, { text: paths.join('\n') });
  }

  // The element's box, wholly, as PNG: cut (by ImageMagick) from a picture
  // of the whole document, since WebKitGTK's own element screenshots come
  // out black.
  async screenshot({ path }) {
    const { picture, box } = await this.#page.wholeDocument(async () => ({
      box: await this.evaluate((element) => {
        const r = element.getBoundingClientRect();
        return [r.width, r.height, r.left + scrollX, r.top + scrollY].map(Math.round);
      }),
      picture: await this.#page.command('GET', '/screenshot'),
    }));
    const [width, height, left, top] = box;
    writeFileSync(path, Buffer.from(picture, 'base64'));
    execFileSync('convert', [path, '-crop', `${width}x${height}+${left}+${top}`, '+repage', path]);
  }
}

class WebKitPage {
  #session;
  #handle;
  #listeners = { pageerror: [], console: [] };

  constructor(session, handle) {
    this.#session = session;
    this.#handle = handle;
  }

  // A WebDriver command on this page's window.
  async command(method, path, body) {
    await this.#session.use(this.#handle);
    return this.#session.send(method, path, body);
  }

  // Runs the function whose source is `source` in the page on `args`; returns
  // its result, awaited, and reports the errors the page caught meanwhile.
  async run(source, args = []) {
    const script = `return (async (...args) => {
      const result = await (${source})(...args);
      return [result, window.trovelTestErrors?.splice(0) ?? []];
    })(...arguments);`;
    const [result, errors] = await this.command('POST', '/execute/sync', { script, args });
    for (const { type, text } of errors)
      for (const listener of this.#listeners[type])
        listener(type === 'console' ? { type: () => 'error', text: () => text } : text);
    return this.#wrap(result);
  }

  #wrap(value) {
    if (Array.isArray(value)) return value.map((v) => this.#wrap(v));
    if (value && typeof value === 'object' && ELEMENT in value) return new WebKitElement(this, value);
    return value;
  }

  on(event, listener) {
    if (!this.#listeners[event]) throw new Error(`WebKit pages report no '${event}' events`);
    this.#listeners[event].push(listener);
  }

  async goto(url) {
    await this.command('POST', '/url', { url });
    await this.run(String(CATCH_ERRORS));
  }

  async reload() {
    await this.command('POST', '/refresh', {});
    await this.run(String(CATCH_ERRORS));
  }

  async close() {
    await this.command('DELETE', '/window');
    this.#session.forget(this.#handle);
  }

  evaluate(fn, ...args) {
    return this.run(String(fn), args);
  }

  $(selector) {
    return this.run('(selector) => document.querySelector(selector)', [selector]);
  }

  $$(selector) {
    return this.run('(selector) => [...document.querySelectorAll(selector)]', [selector]);
  }

  $eval(selector, fn, ...args) {
    return this.run(
      `(selector, ...args) => {
        const element = document.querySelector(selector);
        if (!element) throw new Error('no element matches ' + selector);
        return (${fn})(element, ...args);
      }`,
      [selector, ...args],
    );
  }

  $$eval(selector, fn, ...args) {
    return this.run(`(selector, ...args) => (${fn})([...document.querySelectorAll(selector)], ...args)`, [
      selector,
      ...args,
    ]);
  }

  // Polls `fn` in the page until it gives a true value, which it returns.
  async waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
    const until = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) return value;
      if (Date.now() > until) throw new Error(`WebKit: waited ${timeout} ms for ${fn}`);
      await sleep(WAIT_POLL_MS);
    }
  }

  async waitForSelector(selector, { timeout = 30000 } = {}) {
    try {
      return await this.waitForFunction((s) => document.querySelector(s), { timeout }, selector);
    } catch (e) {
      throw new Error(`WebKit: no element matches ${selector} after ${timeout} ms`, { cause: e });
    }
  }

  // As puppeteer clicks: the element scrolled to the middle unless wholly in
  // view, then a mouse click at the middle of its first box.
  async click(selector) {
    const [x, y] = await this.$eval(selector, (element) => {
      const inView = (r) => r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
      if (!inView(element.getBoundingClientRect()))
        element.scrollIntoView({ block: 'center', inline: 'center', behavior: 'instant' });
      const box = [...element.getClientRects()].find((r) => r.width * r.height > 1);
      if (!box) throw new Error('nothing to click: the element has no box');
      const left = Math.max(box.left, 0);
      const top = Math.max(box.top, 0);
      const right = Math.min(box.right, innerWidth);
      const bottom = Math.min(box.bottom, innerHeight);
      return [(left + right) / 2, (top + bottom) / 2];
    });
    await this.mouse.click(x, y);
  }

  get mouse() {
    return {
      click: (x, y) =>
        this.#actions({
          type: 'pointer',
          id: 'mouse',
          parameters: { pointerType: 'mouse' },
          actions: [
            { type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y) },
            { type: 'pointerDown', button: 0 },
            { type: 'pointerUp', button: 0 },
          ],
        }),
    };
  }

  get keyboard() {
    return {
      press: (key) => {
        const value = KEYS[key] ?? ([...key].length === 1 ? key : null);
        if (value === null) throw new Error(`WebKit: no WebDriver code for the key ${key}`);
        return this.#actions({
          type: 'key',
          id: 'keyboard',
          actions: [
            { type: 'keyDown', value },
            { type: 'keyUp', value },
          ],
        });
      },
    };
  }

  // Performs the input actions of `source`, then collects what errors they raised.
  async #actions(source) {
    await this.command('POST', '/actions', { actions: [source] });
    await this.run('() => null');
  }

  async focus(selector) {
    await this.$eval(selector, (element) => element.focus());
  }

  // Types `text` as keys into the element, focused first as puppeteer does
  // (which also brings its layout up to date, without which WebKit may take
  // an element just shown for one that cannot take the focus).
  async type(selector, text) {
    const element = await this.$eval(selector, (el) => {
      el.focus();
      return el;
    });
    await this.command('POST', `/element/${element.ref[ELEMENT]}/value`, { text });
    await this.run('() => null');
  }

  // Sizes the window so that the page's viewport is `width` x `height`, or
  // throws. The window's chrome is measured once the window has a size.
  async setViewport({ width, height, deviceScaleFactor = 1, isMobile = false, hasTouch = false }) {
    if (isMobile || hasTouch) throw new Error('WebKit: MiniBrowser emulates no mobile device or touch');
    let shown = await this.#resizeWindow(width, height);
    for (let attempt = 0; attempt < 3 && !(shown[0] === width && shown[1] === height); attempt += 1)
      shown = await this.#resizeWindow(width + shown[2] - shown[0], height + shown[3] - shown[1]);
    const ratio = await this.evaluate(() => devicePixelRatio);
    if ([...shown.slice(0, 2), ratio].join() !== [width, height, deviceScaleFactor].join())
      throw new Error(
        `WebKit: a viewport of ${width} x ${height} at ${deviceScaleFactor} shows as ${shown[0]} x ${shown[1]} at ${ratio}`,
      );
  }

  // Gives the window the size asked; returns what the page then sees: [inner
  // width, inner height, outer width, outer height].
  async #resizeWindow(width, height) {
    await this.command('POST', '/window/rect', { width, height });
    await this.waitForFunction(
      (w, h) => outerWidth === w && outerHeight === h,
      { timeout: 5000 },
      width,
      height,
    );
    return this.evaluate(
      () =>
        new Promise((done) =>
          requestAnimationFrame(() =>
            requestAnimationFrame(() => done([innerWidth, innerHeight, outerWidth, outerHeight])),
          ),
        ),
    );
  }

  // The viewport, or with { fullPage: true } the whole document, as PNG.
  async screenshot({ path, fullPage = false }) {
    const take = () => this.command('GET', '/screenshot');
    const base64 = fullPage ? await this.wholeDocument(take) : await this.#painted(take);
    writeFileSync(path, Buffer.from(base64, 'base64'));
  }

  // What take() gives once the page has painted what it shows: WebKit's
  // screenshots are of the last picture painted.
  async #painted(take) {
    await this.evaluate(
      () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
    );
    return take();
  }

  // What take() gives with the whole document in view, painted: a screenshot
  // covers the viewport only, so the window grows to the document's height
  // meanwhile, and the page then scrolls back to where it was.
  async wholeDocument(take) {
    const window = await this.command('GET', '/window/rect');
    const scrolled = await this.evaluate(() => [scrollX, scrollY]);
    const height = await this.evaluate(
      () => document.documentElement.scrollHeight + outerHeight - innerHeight,
    );
    await this.command('POST', '/window/rect', { width: window.width, height });
    try {
      return await this.#painted(take);
    } finally {
      await this.#resizeWindow(window.width, window.height);
      await this.evaluate(([x, y]) => scrollTo(x, y), scrolled);
    }
  }
}

class WebKitBrowser {
  #session;
  #env;
  #stop;
  #contexts = [];

  constructor(session, env, stop) {
    this.#session = session;
    this.#env = env;
    this.#stop = stop;
  }

  // A page in a window of its own.
  async newPage() {
    return new WebKitPage(this.#session, await this.#session.newWindow());
  }

  // Pages whose storage no other page shares: WebDriver knows no browser
  // contexts, so another MiniBrowser with a profile of its own, closed with
  // this one. It offers newPage() and close().
  async createBrowserContext() {
    const context = await launchWebKit(mkdtempSync(join(tmpdir(), 'trovel-webkit-context-')), this.#env);
    this.#contexts.push(context);
    return context;
  }

  async close() {
    try {
      for (const context of this.#contexts.splice(0)) await context.close();
      await this.#session.end();
    } finally {
      await this.#stop();
    }
  }
}

// A MiniBrowser whose settings, storage and caches live under `profile`, in
// the environment `env`.
export async function launchWebKit(profile, env = process.env) {
  for (const folder of ['config/gtk-3.0', 'data', 'cache'])
    mkdirSync(join(profile, folder), { recursive: true });
  writeFileSync(join(profile, 'config/gtk-3.0/gtk.css'), NARROW_TOOLBAR_CSS);
  // Ended last started first; the display's end also ends a MiniBrowser left behind.
  const started = [];
  const killAll = () => started.forEach(({ child }) => child.kill());
  const stop = async () => {
    process.off('exit', killAll);
    for (const one of started.splice(0).reverse()) await one.stop();
    // WebKit's helper processes may still be writing their caches as they end.
    await rm(profile, { recursive: true, force: true, maxRetries: 5 }).catch(() => {});
  };
  process.on('exit', killAll);
  try {
    const display = await startDisplay();
    started.push(display);
    const driver = await startDriver({
      ...env,
      DISPLAY: display.display,
      XDG_CONFIG_HOME: join(profile, 'config'),
      XDG_DATA_HOME: join(profile, 'data'),
      XDG_CACHE_HOME: join(profile, 'cache'),
    });
    started.push(driver);
    const session = await Session.create(driver.url, display, {
      alwaysMatch: {
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': {
          binary: miniBrowserPath(),
          // navigator.clipboard.readText() without the paste menu a person confirms.
          args: ['--automation', '--javascript-can-access-clipboard=true'],
        },
      },
    });
    return new WebKitBrowser(session, env, stop);
  } catch (e) {
    await stop();
    throw e;
  }
}
