// The day's flights and the settings the page keeps in the browser, tried
// with whatever the storage may hold: entries of the wrong shape, cut JSON,
// values no instrument gives. Also their CSV as Portuguese and English
// spreadsheets open it, an import that says what it refused, a file of
// 20 MB, and the kept list at phone size. Screenshots go to build/page-tests/.
import assert from 'node:assert/strict';
import { mkdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  ARTIFACTS,
  FLIGHT,
  FLIGHT_HEIGHTS,
  compute,
  download,
  fillForm,
  launch,
  openPage,
  screenshot,
  setViewport,
  sharedBrowser,
  tempDir,
} from './support.mjs';

// The worked example as the page has stored it since flights were first
// kept: its numbers with a decimal point, and its heights.
const STORED = {
  ...FLIGHT,
  g: '9.79',
  tH: '4.1',
  tI: '12.6',
  alfa: '41.5',
  time: '2026-12-12T13:05:00.000Z',
  heights: { Hi1: 194.2825, Hi2: 82.28495, HA: 70.77802, HB: 73.75811, HC: 72.35711 },
  u: { Hi1: 9.1, Hi2: 8.2, HA: 1.9, HB: 2.2, HC: 2.1 },
  id: 'mj2k1f00-a1b2c3',
};
const STORED_ROW = [FLIGHT.titulo, ...FLIGHT_HEIGHTS.kept];
const CSV_HEADER_PT =
  'time;caseFile;caso;g;tH;tI;LO;alfa;LI;gama;lambda;titulo;Hi1;u_Hi1;Hi2;u_Hi2;HA;u_HA;HB;u_HB;HC;u_HC';
const EXPORTED = `trovel-voos-${new Date().toISOString().slice(0, 10)}.csv`;

const text = (page, selector) => page.$eval(selector, (el) => el.textContent);
const heightsShown = (page) =>
  page.$$eval('#heights .height .value', (els) => els.map((el) => el.textContent));
// Each kept flight as [title, Hi1, Hi2, HA, HB, HC] the way the list shows it.
const flightRows = (page) =>
  page.$$eval('#flights-list .flight', (items) =>
    items.map((li) => [
      li.querySelector('.flight-head').lastChild.textContent.trim(),
      ...[...li.querySelectorAll('dd')].map((dd) => dd.textContent),
    ]),
  );
const stored = (page, key) => page.evaluate((k) => localStorage.getItem(k), key);
// The section of the kept flights alone, beside the whole page of screenshot().
async function sectionShot(page, name) {
  mkdirSync(ARTIFACTS, { recursive: true });
  await (await page.$('#flights')).screenshot({ path: join(ARTIFACTS, `${name}.png`) });
}

// Replaces what the page's storage holds, then loads the page again; a page
// that never gets ready fails here.
async function reloadWith(page, items) {
  await page.evaluate((entries) => {
    localStorage.clear();
    for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
  }, items);
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('body[data-ready="yes"]', { timeout: 5000 }).catch(() => {
    throw new Error(`the page did not get ready with ${JSON.stringify(items).slice(0, 200)}`);
  });
}

// A CSV in Portuguese of `count` flights, one a minute, with the titles
// given by title(i); the path of the file.
function csvFile(count, title) {
  const rows = Array.from({ length: count }, (_, i) => {
    const time = new Date(Date.UTC(2026, 10, 1) + i * 60000).toISOString();
    return `${time};c.txt;r.txt;9,79;4,1;12,6;80;41,5;35;15;110;${title(i)};194,2825;9,1;82,28495;8,2;70,77802;1,9;73,75811;2,2;72,35711;2,1`;
  });
  const file = join(tempDir('csv'), 'voos.csv');
  writeFileSync(file, `\uFEFF${CSV_HEADER_PT}\r\n${rows.join('\r\n')}\r\n`);
  return file;
}

// Imports the file with a clock ticking in the page, until the import has
// said how it ended and the page has drawn the list: { longest (the longest
// wait between two ticks, ms), progress (each value the bar showed) }.
async function importWatched(page, file) {
  await page.evaluate(() => {
    const watch = { longest: 0, progress: [], last: performance.now() };
    window.watch = watch;
    watch.timer = setInterval(() => {
      const now = performance.now();
      watch.longest = Math.max(watch.longest, now - watch.last);
      watch.last = now;
      const bar = document.getElementById('import-progress');
      if (!bar.hidden) watch.progress.push(bar.value);
    }, 10);
  });
  await (await page.$('#import-csv')).uploadFile(file);
  await page.waitForFunction(() => document.getElementById('flights-status').textContent.endsWith('.'), {
    timeout: 60000,
  });
  await new Promise((done) => setTimeout(done, 300));
  return page.evaluate(() => {
    clearInterval(window.watch.timer);
    return window.watch;
  });
}

const shared = sharedBrowser();
// The page in a browser context of its own, so that a storage one test
// leaves unreadable does not reach the next; or in the given context.
async function openIn(context) {
  return { ...(await openPage(context, shared.url)), context };
}
const openFresh = async () => openIn(await shared.browser.createBrowserContext());

describe('whatever the storage holds', () => {
  test('good flights show, bad entries are counted, an unreadable list is set aside as it was; Calcular works and Guardar writes over nothing', async () => {
    const cases = [
      {
        flights: JSON.stringify([null, STORED, { ...STORED, heights: 'alto', id: 'x' }]),
        rows: [STORED_ROW],
        notice: '2 voos guardados não puderam ser lidos e ficaram fora da lista.',
      },
      {
        flights: JSON.stringify([{ ...STORED, u: [] }, STORED]),
        rows: [STORED_ROW],
        notice: '1 voo guardado não pôde ser lido e ficou fora da lista.',
      },
      {
        flights: JSON.stringify([STORED]).slice(0, 100),
        rows: [],
        notice: 'A lista de voos guardada neste aparelho não pôde ser lida.',
      },
      {
        flights: '{"voos":[]}',
        rows: [],
        notice: 'A lista de voos guardada neste aparelho não pôde ser lida.',
      },
    ];
    const { page, downloads, errors } = await openFresh();
    for (const { flights, rows, notice } of cases) {
      await reloadWith(page, { 'trovel.flights': flights });
      assert.deepEqual(await flightRows(page), rows, flights);
      assert.equal(await text(page, '#flights-aside .notice'), notice, flights);
      assert.equal(
        await text(page, '#flights-aside .aside p'),
        'O que a página não conseguiu ler está guardado à parte, sem mudança. Baixe para não perder.',
      );
      const aside = await download(page, downloads, 'aside-download-1', 'trovel-voos-ilegiveis-1.txt');
      assert.equal(aside.toString('utf8'), flights, 'offered exactly as it was');
      rmSync(join(downloads, 'trovel-voos-ilegiveis-1.txt'));
      if (rows.length === 1 && notice.startsWith('2')) await sectionShot(page, 'phone-pt-kept-set-aside');

      await fillForm(page, FLIGHT);
      await compute(page);
      assert.deepEqual(await heightsShown(page), FLIGHT_HEIGHTS.pt, flights);
      await page.click('#keep');
      assert.equal(await text(page, '#keep-status'), 'Voo guardado na lista do dia.');
      assert.equal((await flightRows(page)).length, rows.length + 1, flights);
      assert.equal(await stored(page, 'trovel.flights.unreadable.1'), flights, 'not written over');
      assert.equal(JSON.parse(await stored(page, 'trovel.flights')).length, rows.length + 1);
    }
    // Discarding what was set aside, once downloaded.
    assert.equal(await page.$eval('#aside-discard-1', (el) => el.disabled), false);
    await page.click('#aside-discard-1');
    assert.equal(await stored(page, 'trovel.flights.unreadable.1'), null);
    assert.equal(await page.$eval('#flights-aside', (el) => el.hidden), true);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('a remembered form or precision the page cannot use falls back to the default, with a word', async () => {
    const { page, errors } = await openFresh();
    await reloadWith(page, {
      'trovel.form': '{"caso":5,"g":"9.79"}',
      'trovel.precisions': '{"elevation":1e308,"azimuth":"x","time":0.3}',
    });
    assert.equal(await page.$eval('#f-titulo', (el) => el.value), 'Voo 1 do modelo Falcão, motor A8-3');
    assert.equal(
      await text(page, '#form-status'),
      'O formulário guardado neste aparelho não pôde ser lido: a página mostra o exemplo.',
    );
    assert.equal(await page.$eval('#precisions details', (el) => el.open), true, 'the word is in sight');
    const precisions = await page.$$eval('#precision-fields input', (els) =>
      els.map((el) => [el.id, el.value, document.getElementById(`pw-${el.id.slice(2)}`).textContent]),
    );
    const fallback = (v) => `O valor guardado neste aparelho não serve: o cálculo usa o padrão, ${v}.`;
    assert.deepEqual(precisions, [
      ['p-elevation', '0.5', fallback('0,5')],
      ['p-azimuth', '2', fallback('2')],
      ['p-time', '0.3', ''],
      ['p-distance', '1', ''],
      ['p-g', '0.01', ''],
    ]);
    await compute(page);
    assert.equal(await page.$eval('#heights', (el) => el.children.length), 5);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('precisions are checked like the form: out of range or not a number, a warning and the last good value', async () => {
    const { page } = await openFresh();
    await reloadWith(page, {});
    await fillForm(page, FLIGHT);
    await compute(page);
    const uOfHA = () => text(page, '#heights [data-name="HA"] .u');
    const before = await uOfHA();
    await page.click('#precisions summary');
    // The whole value at once, as a paste gives it.
    const type = (key, value) =>
      page.$eval(
        `#p-${key}`,
        (el, v) => {
          el.value = v;
          el.dispatchEvent(new Event('input', { bubbles: true }));
        },
        value,
      );
    const cases = [
      ['elevation', '-1', 'Use um valor de 0 a 10: o cálculo continua com 0,5, o último valor válido.'],
      ['elevation', 'NaN', 'Não é um número: o cálculo continua com 0,5, o último valor válido.'],
      ['elevation', '1e400', 'Use um valor de 0 a 10: o cálculo continua com 0,5, o último valor válido.'],
      ['elevation', '1e308', 'Use um valor de 0 a 10: o cálculo continua com 0,5, o último valor válido.'],
      ['g', '1e20', 'Use um valor de 0 a 0,1: o cálculo continua com 0,01, o último valor válido.'],
      ['azimuth', '360000', 'Use um valor de 0 a 30: o cálculo continua com 2, o último valor válido.'],
      ['time', '-0,2', 'Use um valor de 0 a 2: o cálculo continua com 0,2, o último valor válido.'],
      ['distance', '1e3', 'Use um valor de 0 a 25: o cálculo continua com 1, o último valor válido.'],
    ];
    for (const [key, typed, warning] of cases) {
      await type(key, typed);
      assert.equal(await text(page, `#pw-${key}`), warning, `${key} ${typed}`);
      assert.equal(await page.$eval(`#p-${key}`, (el) => el.getAttribute('aria-invalid')), 'true');
      assert.equal(await uOfHA(), before, `${key} ${typed}: the last good value stays`);
    }
    await (await page.$('#precisions')).screenshot({ path: join(ARTIFACTS, 'phone-pt-precisions.png') });
    await type('elevation', '1,5');
    assert.equal(await text(page, '#pw-elevation'), '');
    assert.notEqual(await uOfHA(), before);
    await page.reload();
    await page.waitForSelector('body[data-ready="yes"]');
    const shown = await page.$$eval('#precision-fields input', (els) => els.map((el) => el.value));
    assert.deepEqual(shown, ['1.5', '2', '0.2', '1', '0.01'], 'only good values are remembered');
    await page.close();
  });
});

describe('the CSV of the kept flights', () => {
  test('Portuguese exports ";" and decimal commas, English "," and points; either imports back into the same list', async () => {
    const { page, downloads, context } = await openFresh();
    await reloadWith(page, {});
    await fillForm(page, FLIGHT);
    await compute(page);
    await page.click('#keep');
    await fillForm(page, { alfa: '45', titulo: '=HYPERLINK("http://x.example","clique")' });
    await compute(page);
    await page.click('#keep');
    const rows = await flightRows(page);
    const pt = (await download(page, downloads, 'export-csv', EXPORTED)).toString('utf8').split('\r\n');
    assert.equal(pt[0], `\uFEFF${CSV_HEADER_PT}`);
    assert.match(
      pt[1],
      /^[^;]+;caso7\.txt;voo7\.txt;9,79;4,1;12,6;80;41,5;35;15;110;Voo 7 do Falcão, motor A8-3;194,28\d*;[\d,]+;82,28\d*;/,
    );
    assert.match(pt[2], /;45;35;15;110;"'=HYPERLINK\(""http:\/\/x\.example"",""clique""\)";194,28/);
    await page.click('#language');
    const other = await openIn(context);
    const en = (await download(other.page, other.downloads, 'export-csv', EXPORTED)).toString('utf8');
    assert.match(
      en.split('\r\n')[1],
      /^[^,]+,caso7\.txt,voo7\.txt,9\.79,4\.1,12\.6,80,41\.5,35,15,110,"Voo 7/,
    );
    await other.page.click('#language');
    await other.page.close();

    await reloadWith(page, {});
    const input = await page.$('#import-csv');
    const status = () => text(page, '#flights-status');
    const imported = async (path) => {
      await page.$eval('#flights-status', (el) => (el.textContent = ''));
      await input.uploadFile(path);
      await page.waitForFunction(() => /\.$|:$/.test(document.getElementById('flights-status').textContent));
      return status();
    };
    assert.equal(await imported(join(downloads, EXPORTED)), '2 voos importados.');
    assert.deepEqual(await flightRows(page), rows);
    const enFile = join(tempDir('csv'), 'en.csv');
    writeFileSync(enFile, en);
    assert.equal(await imported(enFile), '0 voos importados. 2 voos já estavam guardados e ficaram de fora.');

    const row = (minute, hi1) =>
      `2026-12-12T14:0${minute}:00.000Z;c.txt;r.txt;9,81;4;12;80;41;35;15;110;Voo ${minute};${hi1};9;82;8;70;1;73;2;72;2`;
    const mixed = join(tempDir('csv'), 'mixed.csv');
    writeFileSync(mixed, [CSV_HEADER_PT, row(1, '150,5'), row(2, '1;2'), row(3, '19x,4'), ''].join('\r\n'));
    assert.equal(await imported(mixed), '1 voo importado. 2 linhas recusadas:');
    assert.equal(await page.$eval('#import-csv', (el) => el.disabled), false, 'ready for the next file');
    assert.deepEqual(await page.$$eval('#import-refused li', (els) => els.map((el) => el.textContent)), [
      'Linha 3: tem 23 de 22 células.',
      'Linha 4: Hi1 = "19x,4" não é um número.',
    ]);
    assert.deepEqual((await flightRows(page)).at(-1), ['Voo 1', '150,5', '82,0', '70,0', '73,0', '72,0']);
    await sectionShot(page, 'phone-pt-import-report');
    await page.close();
  });

  test('a file of 10,000 rows and 20 MB: progress, a page that answers, the real reason when storage is full, nothing lost', async () => {
    const file = csvFile(10000, (i) => `${'x'.repeat(1880)}${i}`);
    assert.ok(statSync(file).size > 20e6, String(statSync(file).size));
    const { page, errors } = await openFresh();
    await reloadWith(page, { 'trovel.flights': JSON.stringify([STORED]) });
    const started = Date.now();
    const watch = await importWatched(page, file);
    assert.equal(
      await text(page, '#flights-status'),
      'O armazenamento deste navegador está cheio: os 10.000 voos lidos deste arquivo não couberam e nenhum foi guardado. Os voos guardados antes continuam na lista.',
    );
    const between = watch.progress.filter((p) => p > 0 && p < 1);
    assert.ok(new Set(between).size >= 3, `progress shown: ${[...new Set(watch.progress)]}`);
    assert.ok(watch.longest < 250, `the page stood still for ${watch.longest} ms`);
    assert.equal(await page.$eval('#import-progress', (el) => el.hidden), true);
    assert.deepEqual(await flightRows(page), [STORED_ROW]);
    await page.reload();
    await page.waitForSelector('body[data-ready="yes"]');
    assert.deepEqual(await flightRows(page), [STORED_ROW], 'kept before, kept after');
    assert.deepEqual(errors, []);
    console.log(`# the 20 MB import took ${Date.now() - started} ms; the longest pause ${watch.longest} ms`);
    await page.close();
  });

  // 5,000: WebKit's storage (Safari's) holds 5 MB counted in UTF-16, about
  // 7,000 flights like these, where Chromium's and Firefox's hold 10,000.
  test('5,000 rows that fit: kept without a pause; the list shows the latest 100 and says that the rest are kept', async () => {
    const file = csvFile(5000, (i) => `Voo ${i}`);
    const { page, errors } = await openFresh();
    await reloadWith(page, {});
    const watch = await importWatched(page, file);
    assert.equal(await text(page, '#flights-status'), '5.000 voos importados.');
    assert.ok(watch.longest < 250, `the page stood still for ${watch.longest} ms`);
    const shown = async () => {
      const rows = await flightRows(page);
      return [rows.length, rows[0][0], rows.at(-1)[0], await text(page, '#flights-hidden')];
    };
    const expected = [
      100,
      'Voo 4900',
      'Voo 4999',
      'Os 4.900 voos mais antigos não aparecem aqui: continuam guardados e vão no CSV exportado.',
    ];
    assert.deepEqual(await shown(), expected);
    const reloaded = Date.now();
    await page.reload();
    await page.waitForSelector('body[data-ready="yes"]');
    assert.ok(Date.now() - reloaded < 3000, `a reload took ${Date.now() - reloaded} ms`);
    assert.deepEqual(await shown(), expected);

    // A flight deleted and put back from the keyboard takes the focus again,
    // in its place among the latest 100.
    await page.focus('#flights-list .flight:nth-child(51) button');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    const focused = await page.evaluate(() =>
      document.activeElement.closest('.flight')?.querySelector('.flight-head').lastChild.textContent.trim(),
    );
    assert.equal(focused, 'Voo 4950');
    assert.deepEqual(await shown(), expected);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe('the kept list', () => {
  test('at 390x844: the date of another day, each height apart, a 45-character title wrapped; screenshots', async (t) => {
    // A browser of its own, in São Paulo's time zone.
    const saoPaulo = await launch({ timeZone: 'America/Sao_Paulo' });
    t.after(() => saoPaulo.browser.close());
    const { page, errors } = await openPage(saoPaulo.browser, shared.url);
    const older = {
      ...STORED,
      time: '2025-12-01T15:30:00.000Z',
      heights: { Hi1: 1103.6132, Hi2: 132.6, HA: 12345.6, HB: 73.8, HC: -60 },
      id: 'older',
    };
    await reloadWith(page, { 'trovel.flights': JSON.stringify([older]) });
    const longTitle = 'Voo_do_Falcao_com_motor_A8_3_e_paraquedas_XYZ';
    assert.equal(longTitle.length, 45);
    await fillForm(page, { ...FLIGHT, titulo: longTitle });
    await compute(page);
    await page.click('#keep');
    const heads = await page.$$eval('#flights-list .flight-head', (els) =>
      els.map((el) => [el.querySelector('strong').textContent, el.lastChild.textContent.trim()]),
    );
    assert.deepEqual(heads[0], ['1 de dez. de 2025, 12:30', 'Voo 7 do Falcão, motor A8-3']);
    assert.match(heads[1][0], /^\d\d:\d\d$/, 'a flight of today shows its time only');
    assert.equal(heads[1][1], longTitle);
    assert.deepEqual((await flightRows(page))[0].slice(1), ['1.103,6', '132,6', '12.345,6', '73,8', '-60,0']);

    // Each height inside its own cell, with room between neighbours.
    const crowded = () =>
      page.$$eval('#flights-list .flight-heights', (lists) =>
        lists.flatMap((dl) => {
          const cells = [...dl.children].map((cell) => {
            const range = document.createRange();
            range.selectNodeContents(cell.querySelector('dd'));
            const t = range.getBoundingClientRect();
            const box = cell.getBoundingClientRect();
            return { text: cell.textContent, t, box };
          });
          const out = cells.filter((c) => c.t.left < c.box.left - 0.5 || c.t.right > c.box.right + 0.5);
          const close = cells.filter(
            (c, i) =>
              i > 0 && Math.abs(cells[i - 1].t.top - c.t.top) < 2 && c.t.left - cells[i - 1].t.right < 8,
          );
          return [...out, ...close].map((c) => c.text);
        }),
      );
    const wide = () => page.evaluate(() => document.documentElement.scrollWidth);
    assert.deepEqual(await crowded(), []);
    assert.equal(await wide(), 390, 'nothing wider than the phone');
    await page.$eval('#flights', (el) => el.scrollIntoView());
    await screenshot(page, 'phone-pt-kept-list');
    await sectionShot(page, 'phone-pt-kept-list-section');

    await setViewport(page, { width: 1280, height: 800, deviceScaleFactor: 1 });
    assert.deepEqual(await crowded(), []);
    assert.equal(await wide(), 1280);
    await screenshot(page, 'desktop-pt-kept-list');
    await sectionShot(page, 'desktop-pt-kept-list-section');
    await page.click('#language');
    assert.equal(
      await page.$eval('#flights-list .flight-head strong', (el) => el.textContent),
      'Dec 1, 2025, 12:30 PM',
    );
    await setViewport(page, { width: 390, height: 844, deviceScaleFactor: 1 });
    assert.deepEqual(await crowded(), []);
    assert.equal(await wide(), 390);
    await page.click('#language');
    assert.deepEqual(errors, []);
    await page.close();
  });
});
