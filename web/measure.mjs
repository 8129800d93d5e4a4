// Measures the built page (build/page/): what a first visit loads, raw and
// compressed, and the time from a tap on the compute button to the result,
// over 100 taps in headless Chromium. Prints a Markdown table.
// Usage: node web/measure.mjs   (after scripts/web.sh build)
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { PAGE_DIR, launch, openPage, servePage } from './tests/support.mjs';

const TAPS = 100;

const server = await servePage();
const { browser } = await launch();
try {
  const { page } = await openPage(browser, server.url);
  // From the start of the navigation to the page ready to compute.
  const loadMs = await page.evaluate(() => performance.now());
  // What the first visit fetched, before the service worker keeps its copies.
  const fetched = [...new Set(server.requests.map((u) => (u === '/' ? '/index.html' : u)))].filter(
    (u) => !u.startsWith('/sw.js'),
  );
  const sizes = fetched.map((u) => {
    const bytes = readFileSync(join(PAGE_DIR, u));
    return { file: u.slice(1), raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  });

  // One tap: the click, the run with its analysis, the result on the page,
  // then the next frame, when the person sees it.
  const times = await page.evaluate(async (taps) => {
    const button = document.getElementById('compute');
    const out = { toResult: [], toFrame: [], run: [], analysis: [] };
    for (let i = 0; i < taps; i += 1) {
      const t0 = performance.now();
      button.click();
      out.toResult.push(performance.now() - t0);
      const kept = document.getElementById('result').dataset;
      out.run.push(Number(kept.runMs));
      out.analysis.push(Number(kept.analyzedMs) - Number(kept.runMs));
      await new Promise((ok) => requestAnimationFrame(() => ok()));
      out.toFrame.push(performance.now() - t0);
    }
    return out;
  }, TAPS);
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const kb = (n) => (n / 1024).toFixed(1);

  console.log(`| file | bytes | KB | KB gzip -9 |\n|---|---:|---:|---:|`);
  for (const s of sizes) console.log(`| ${s.file} | ${s.raw} | ${kb(s.raw)} | ${kb(s.gzip)} |`);
  const total = sizes.reduce((a, s) => ({ raw: a.raw + s.raw, gzip: a.gzip + s.gzip }), { raw: 0, gzip: 0 });
  console.log(`| **first visit, total** | ${total.raw} | ${kb(total.raw)} | ${kb(total.gzip)} |`);
  console.log();
  console.log(
    `First visit, navigation to ready to compute (loopback server, fresh profile): ${loadMs.toFixed(0)} ms`,
  );
  console.log(
    `Tap on compute to result in the page, median of ${TAPS}: ${median(times.toResult).toFixed(2)} ms (max ${Math.max(...times.toResult).toFixed(2)} ms)`,
  );
  console.log(
    `  of which the program's run with its analysis in its WebAssembly core: ${median(times.run).toFixed(2)} ms; the page's values taken from it: ${median(times.analysis).toFixed(2)} ms`,
  );
  console.log(`Tap on compute to the next frame, median of ${TAPS}: ${median(times.toFrame).toFixed(2)} ms`);
  console.log(
    `build/page on disk: ${sizes.length} files fetched; trovel-core.js ${statSync(join(PAGE_DIR, 'trovel-core.js')).size} bytes`,
  );
} finally {
  await browser.close();
  await server.close();
}
