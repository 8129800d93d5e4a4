// The page in a real browser (the engine support.mjs starts): a flight typed as
// a person types it, the files it gives, the day's flights, offline use and
// use from a file. The reports are compared byte for byte with the native
// program's on the same files. Screenshots go to build/page-tests/.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  EXAMPLE_FORM,
  FILE_URL,
  FLIGHT,
  FLIGHT_HEIGHTS,
  ROOT,
  chromiumOnly,
  compute,
  download,
  fillForm,
  launch,
  openPage,
  runNative,
  screenshot,
  servePage,
  setViewport,
  sharedBrowser,
  tempDir,
} from './support.mjs';

const DESKTOP = { width: 1280, height: 900, deviceScaleFactor: 1 };
const ESTIMATES = ['Hi1', 'Hi2', 'HA', 'HB', 'HC'];

const heightsShown = (page) =>
  page.$$eval('#heights .height', (els) =>
    els.map((el) => [
      el.dataset.name,
      el.querySelector('.value').textContent,
      el.querySelector('.u').textContent,
    ]),
  );
const names = (shown) => shown.map(([name]) => name);
const values = (shown) => shown.map(([, value]) => value);
const formValues = (page) =>
  page.$$eval('#fields input', (els) => Object.fromEntries(els.map((el) => [el.name, el.value])));
// Each kept flight as [title, Hi1, Hi2, HA, HB, HC] the way the list shows it.
const flightRows = (page) =>
  page.$$eval('#flights-list .flight', (items) =>
    items.map((li) => [
      li.querySelector('.flight-head').lastChild.textContent.trim(),
      ...[...li.querySelectorAll('dd')].map((dd) => dd.textContent),
    ]),
  );

const shared = sharedBrowser();

describe('computing', () => {
  test("a flight typed with decimal commas gives the native program's report, byte for byte", async () => {
    const { page, downloads, errors } = await shared.open();
    await fillForm(page, FLIGHT);
    await compute(page);
    const shown = await heightsShown(page);
    assert.deepEqual(names(shown), ESTIMATES);
    assert.deepEqual(values(shown), FLIGHT_HEIGHTS.pt);

    const caseBytes = await download(page, downloads, 'download-case', 'caso7.txt');
    const indexBytes = await download(page, downloads, 'download-index', 'Trovel_1p1_dados.txt');
    const report = await download(page, downloads, 'download-report', 'voo7.txt');
    const caseText = caseBytes.toString('latin1');
    assert.match(caseText, /^voo7\.txt +caso:.*\r\n9\.79 +g:.*\r\n4\.1 +tH:/);
    assert.ok(caseText.includes("'Voo 7 do Falc\xe3o, motor A8-3'"), 'the title in code page 1252');
    assert.equal(indexBytes.toString('latin1'), 'caso7.txt          nome do arquivo do caso\r\n');

    const native = runNative(indexBytes, 'caso7.txt', caseBytes, 'voo7.txt');
    assert.equal(native.status, 0);
    assert.equal(native.stderr, '');
    assert.equal(report.length, native.report.length);
    assert.ok(report.equals(native.report), "the page's report is the native program's");
    assert.equal(report.toString('latin1').split('\r\n').length, 63, '62 lines, each ended by CR LF');
    const shownReport = await page.$eval('#report', (el) => el.textContent);
    assert.equal(shownReport, report.toString('latin1').replaceAll('\r\n', '\n'));
    assert.deepEqual(errors, []);
    for (const [name, , u] of shown) assert.match(u, /^± \d+,\d m$/, `${name} shows its uncertainty`);
    await screenshot(page, 'phone-pt-result');
    await setViewport(page, DESKTOP);
    await screenshot(page, 'desktop-pt-result');
    await page.close();
  });

  test('instrument precisions change the uncertainties at once and are remembered', async () => {
    const { page } = await shared.open();
    await fillForm(page, FLIGHT);
    await compute(page);
    const uOf = (name) => page.$eval(`#heights [data-name="${name}"] .u`, (el) => el.textContent);
    const metres = (text) => Number(/^± (\d+,\d) m$/.exec(text)?.[1].replace(',', '.'));
    const before = metres(await uOf('HA'));
    await page.click('#precisions summary');
    await page.$eval('#p-elevation', (el) => (el.value = ''));
    await page.type('#p-elevation', '1,5');
    // HA = tan(alfa) LO: its uncertainty grows with the angle's.
    assert.ok(metres(await uOf('HA')) > before, `${before} then ${await uOf('HA')}`);
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    assert.equal(await page.$eval('#p-elevation', (el) => el.value), '1.5');
    await page.click('#precisions summary');
    await page.$eval('#p-elevation', (el) => (el.value = ''));
    await page.type('#p-elevation', '0,5');
    await page.close();
  });

  test("a result of other measurements than the form's says so until the next Calcular", async () => {
    const { page } = await shared.open();
    const staleShown = () =>
      page.$eval('#result', (el) => [
        el.classList.contains('stale'),
        document.getElementById('result-status').textContent,
      ]);
    await fillForm(page, FLIGHT);
    await compute(page);
    assert.deepEqual(await staleShown(), [false, '']);
    await fillForm(page, { alfa: '45' });
    assert.deepEqual(await staleShown(), [
      true,
      'As medidas mudaram: toque em Calcular para o novo resultado.',
    ]);
    await fillForm(page, { alfa: FLIGHT.alfa });
    assert.deepEqual(await staleShown(), [false, ''], 'the measurements of the result again');
    await fillForm(page, { alfa: '45' });
    await compute(page);
    assert.deepEqual(await staleShown(), [false, '']);
    await page.close();
  });

  test("a zero tI shows the report up to method B, the failure and the guide's advice", async () => {
    const { page, downloads } = await shared.open();
    await fillForm(page, { ...FLIGHT, tI: '0' });
    await compute(page);
    assert.equal(await page.$eval('#failure', (el) => el.hidden), false);
    assert.equal(
      await page.$eval('#failure-text', (el) => el.textContent),
      'run-time error M6103: MATH\n- floating-point error: divide by zero\n',
    );
    assert.match(await page.$eval('#failure-advice', (el) => el.textContent), /^tI = 0 \(e tH não é 0\)/);
    const shown = await heightsShown(page);
    assert.deepEqual(
      shown.map(([name, value]) => [name, value.endsWith(' m')]),
      [
        ['Hi1', true],
        ['Hi2', true],
        ['HA', true],
        ['HB', true],
        ['HC', false],
      ],
    );
    assert.equal(shown[4][1], 'não calculado');
    assert.equal(await page.$eval('#keep', (el) => el.disabled), true, 'a failed run is not kept');

    const report = await download(page, downloads, 'download-report', 'voo7.txt');
    const indexBytes = await download(page, downloads, 'download-index', 'Trovel_1p1_dados.txt');
    const caseBytes = await download(page, downloads, 'download-case', 'caso7.txt');
    const native = runNative(indexBytes, 'caso7.txt', caseBytes, 'voo7.txt');
    assert.equal(native.status, 1);
    assert.equal(
      native.stderr,
      '\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by zero\r\n',
    );
    assert.ok(report.equals(native.report), "the page's incomplete report is the native program's");
    assert.equal(report.toString('latin1').split('\r\n').length, 47, '46 lines');
    await screenshot(page, 'phone-pt-failure');
    await page.close();
  });

  test('warnings and the figure follow the typing; warnings do not block', async () => {
    const { page } = await shared.open();
    const cases = [
      [{ alfa: '95' }, 'alfa', 'A elevação deve estar entre 0 e 90 graus.'],
      [{ tH: '0' }, 'tH', 'O tempo deve ser maior que zero.'],
      [{ tI: '3,5' }, 'tI', 'tI deve ser maior que tH: o impacto vem depois do apogeu.'],
      [
        { LO: '20' },
        'LO',
        'Para a altura esperada de 82 m (pelo tempo tH), o guia recomenda o observador entre 41 e 329 m de L: fora disso, o erro do ângulo cresce.',
      ],
      [
        { caso: 'caso7.txt' },
        'caso',
        'O nome do arquivo do relatório é igual ao do arquivo do caso: o relatório apagaria as medidas.',
      ],
    ];
    for (const [changes, field, text] of cases) {
      await fillForm(page, { ...FLIGHT, ...changes });
      const shown = await page.$$eval('.warning', (els) =>
        els.filter((el) => el.textContent).map((el) => [el.id, el.textContent]),
      );
      assert.deepEqual(shown, [[`w-${field}`, text]], JSON.stringify(changes));
      assert.equal(await page.$eval(`#f-${field}`, (el) => el.getAttribute('aria-invalid')), 'true');
      await compute(page);
    }
    await fillForm(page, FLIGHT);
    assert.equal(await page.$$eval('.warning', (els) => els.filter((el) => el.textContent).length), 0);

    // The figure follows the form: the observer moves as LO is typed.
    const observer = () =>
      page.$$eval('#plan circle', (dots) =>
        dots.map((d) => `${d.getAttribute('cx')},${d.getAttribute('cy')}`).join(' '),
      );
    const before = await observer();
    await fillForm(page, { LO: '160' });
    assert.notEqual(await observer(), before);
    await page.close();
  });

  test('a pasted case file fills the form and computes as the program reads it', async () => {
    const { page } = await shared.open();
    await fillForm(page, FLIGHT);
    const example = readFileSync(join(ROOT, 'examples/caso1.txt')).toString('latin1');
    await page.$eval('#paste', (el, text) => (el.value = text), example);
    await page.click('#paste-use');
    assert.deepEqual(await formValues(page), { ...EXAMPLE_FORM, caseFile: FLIGHT.caseFile });
    assert.equal(
      await page.$eval('#files-status', (el) => el.textContent),
      'Texto lido: confira as medidas.',
    );
    await compute(page);
    const shown = await heightsShown(page);
    assert.deepEqual(names(shown), ESTIMATES);
    assert.deepEqual(values(shown), FLIGHT_HEIGHTS.pt);

    // A decimal comma in a file is taken as the person meant it, and the page
    // says that the program stops at that file; a form it reads otherwise is
    // pointed out too.
    await page.$eval('#paste', (el) => (el.value = "r.txt\n9,81\n4.1\n12.6\n80\n41.5\n35\n15\n110\n't'\n"));
    await page.click('#paste-use');
    assert.equal(await page.$eval('#f-g', (el) => el.value), '9,81');
    assert.equal(
      await page.$eval('#files-status', (el) => el.textContent),
      'Atenção: o programa para nesse arquivo (run-time error F6103: READ(caso7.txt)). ' +
        'A página leu os valores abaixo: confira-os.',
    );
    await page.$eval('#paste', (el) => (el.value = "r.txt\n'9.81'\n4.1\n12.6\n80\n41.5\n35\n15\n110\n't'\n"));
    await page.click('#paste-use');
    assert.equal(await page.$eval('#f-g', (el) => el.value), '9.81');
    assert.equal(
      await page.$eval('#files-status', (el) => el.textContent),
      'Atenção: o programa para nesse arquivo (run-time error F6504: READ(caso7.txt)). A página leu os valores abaixo: confira-os.',
    );
    await page.close();
  });
});

describe('opening files', () => {
  test('a case file opened from the device, in code page 1252 or in UTF-8 with a byte-order mark', async () => {
    const { page } = await shared.open();
    const input = await page.$('#open-case');
    await input.uploadFile(join(ROOT, 'examples/caso1.txt'));
    await page.waitForFunction(() => document.getElementById('files-status').textContent !== '');
    assert.equal(await page.$eval('#f-titulo', (el) => el.value), 'Voo 1 do modelo Falcão, motor A8-3');
    assert.equal(await page.$eval('#f-caseFile', (el) => el.value), 'caso1.txt');

    const dir = tempDir('utf8');
    const text = readFileSync(join(ROOT, 'examples/caso1.txt')).toString('latin1').replace('Voo 1', 'Voo 2');
    writeFileSync(
      join(dir, 'caso2.txt'),
      Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(text, 'utf8')]),
    );
    await page.$eval('#files-status', (el) => (el.textContent = ''));
    await input.uploadFile(join(dir, 'caso2.txt'));
    await page.waitForFunction(() => document.getElementById('files-status').textContent !== '');
    assert.equal(await page.$eval('#f-titulo', (el) => el.value), 'Voo 2 do modelo Falcão, motor A8-3');
    assert.equal(
      await page.$eval('#f-caso', (el) => el.value),
      'relatorio1.txt',
      'no byte-order mark in the case name',
    );
    assert.equal(
      await page.$eval('#files-status', (el) => el.textContent),
      'Arquivo lido: confira as medidas.',
    );
    await page.close();
  });
});

describe("the day's flights", () => {
  test('kept flights survive a reload; their CSV imported in a fresh profile gives the same list', async () => {
    const { page, downloads } = await shared.open();
    await page.evaluate(() => localStorage.clear());
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    await fillForm(page, FLIGHT);
    await compute(page);
    await page.click('#keep');
    await fillForm(page, { alfa: '45', titulo: 'Voo 8, "rajada"' });
    await compute(page);
    await page.click('#keep');
    const rows = await flightRows(page);
    assert.deepEqual(rows, [
      [FLIGHT.titulo, ...FLIGHT_HEIGHTS.kept],
      ['Voo 8, "rajada"', '194,3', '82,3', '80,0', '83,4', '81,8'],
    ]);
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    assert.deepEqual(await flightRows(page), rows, 'the list after a reload');

    const csvName = `trovel-voos-${new Date().toISOString().slice(0, 10)}.csv`;
    const csv = await download(page, downloads, 'export-csv', csvName);
    assert.deepEqual([...csv.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    const lines = csv.toString('utf8').slice(1).split('\r\n');
    assert.equal(lines.length, 4);
    // In Portuguese, as a spreadsheet set up for Portuguese reads it.
    assert.match(
      lines[2],
      /^[^;]+;caso7\.txt;voo7\.txt;9,79;4,1;12,6;80;45;35;15;110;"Voo 8, ""rajada""";194,28\d*;[\d,]*;82,28\d*;/,
    );
    assert.equal(
      await page.evaluate(() => document.documentElement.scrollWidth),
      390,
      'nothing wider than the phone',
    );
    await screenshot(page, 'phone-pt-flights');
    await page.close();

    const fresh = await launch();
    try {
      const other = await openPage(fresh.browser, shared.url);
      assert.equal(
        await other.page.$eval('#flights-list', (el) => el.hidden),
        true,
        'a fresh profile has no flights',
      );
      const input = await other.page.$('#import-csv');
      await input.uploadFile(join(downloads, csvName));
      await other.page.waitForFunction(() => document.querySelectorAll('#flights-list .flight').length === 2);
      assert.deepEqual(await flightRows(other.page), rows);
      const again = await download(other.page, other.downloads, 'export-csv', csvName);
      assert.ok(again.equals(csv), 'the imported list exports the same CSV');
      // Deleting a flight.
      await other.page.click('#flights-list .flight:first-child button');
      assert.deepEqual(await flightRows(other.page), [rows[1]]);
    } finally {
      await fresh.browser.close();
    }
  });
});

describe('offline and from a file', () => {
  test('after the first visit it loads and computes with its server gone, and computing asks the server nothing', async () => {
    const own = await servePage();
    const { browser } = await launch();
    try {
      const { page, errors } = await openPage(browser, own.url);
      await page.waitForSelector('body[data-offline="ready"]', { timeout: 20000 });
      const requestsAfterLoad = own.requests.length;
      await compute(page);
      assert.equal(own.requests.length, requestsAfterLoad, 'computing makes no request');
      await own.close();
      await page.reload({ waitUntil: 'load' });
      await page.waitForSelector('body[data-ready="yes"]');
      await fillForm(page, FLIGHT);
      await compute(page);
      assert.deepEqual(values(await heightsShown(page)), FLIGHT_HEIGHTS.pt);
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
    }
  });

  test(
    'installable; with the network cut after the first visit it loads and asks no site for anything',
    chromiumOnly,
    async () => {
      const own = await servePage();
      const { browser } = await launch();
      try {
        const { page } = await openPage(browser, own.url);
        await page.waitForSelector('body[data-offline="ready"]', { timeout: 20000 });
        const cdp = await page.createCDPSession();
        assert.deepEqual(
          await cdp.send('Page.getInstallabilityErrors'),
          { installabilityErrors: [] },
          'installable',
        );
        await own.close();
        await page.setOfflineMode(true);
        const asked = [];
        page.on('request', (r) => asked.push(r.url()));
        await page.reload({ waitUntil: 'load' });
        await page.waitForSelector('body[data-ready="yes"]');
        await fillForm(page, FLIGHT);
        await compute(page);
        assert.ok(
          asked.every((u) => u.startsWith(own.url) || u.startsWith('blob:') || u.startsWith('data:')),
          asked.join(' '),
        );
      } finally {
        await browser.close();
      }
    },
  );

  test('opened as a file from a folder it computes', async () => {
    const { page, errors } = await openPage(shared.browser, FILE_URL);
    assert.equal(await page.$eval('body', (el) => el.dataset.ready), 'yes');
    await fillForm(page, FLIGHT);
    await compute(page);
    assert.deepEqual(values(await heightsShown(page)), FLIGHT_HEIGHTS.pt);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe('for people', () => {
  test('Portuguese by default, English at the switch and remembered; every text from the tables', async () => {
    const { page } = await shared.open();
    const emptyTexts = () =>
      page.$$eval('[data-t]', (els) => els.filter((el) => !el.textContent.trim()).map((el) => el.dataset.t));
    assert.equal(await page.$eval('html', (el) => el.lang), 'pt-BR');
    assert.equal(await page.$eval('h1', (el) => el.textContent), 'Trovel: a altura do voo');
    assert.deepEqual(await emptyTexts(), []);
    await page.click('#language');
    assert.equal(await page.$eval('html', (el) => el.lang), 'en');
    assert.equal(
      await page.$eval('label[for="f-tH"]', (el) => el.textContent.trim()),
      'tH, time to apogee (s)',
    );
    assert.deepEqual(await emptyTexts(), []);
    await fillForm(page, FLIGHT);
    await compute(page);
    assert.deepEqual(values(await heightsShown(page)), FLIGHT_HEIGHTS.en);
    await screenshot(page, 'phone-en-result');
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    assert.equal(await page.$eval('h1', (el) => el.textContent), 'Trovel: how high it flew');
    await page.click('#language');
    await page.close();
  });

  test('quantity names are monospaced wherever they show, so that tI never reads as tl', async () => {
    const { page } = await shared.open();
    await fillForm(page, { ...FLIGHT, tI: '0' });
    await compute(page);
    // Each text node outside a name's own element, with the names it still holds.
    const unmarked = () =>
      page.evaluate(() => {
        const left = [];
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        while (walker.nextNode()) {
          const text = walker.currentNode;
          if (text.parentElement.closest('var.symbol, pre, textarea, option, script')) continue;
          if (/\b(tH|tI|LI)\b/.test(text.data)) left.push(text.data);
        }
        return left;
      });
    const names = () =>
      page.$$eval('var.symbol', (els) =>
        els.map((el) => [el.textContent, getComputedStyle(el).fontFamily.includes('Mono')]),
      );
    for (const language of ['pt', 'en']) {
      if (language === 'en') await page.click('#language');
      assert.deepEqual(await unmarked(), [], language);
      assert.deepEqual(
        await page.$eval('label[for="f-tI"] var.symbol', (el) => [
          el.textContent,
          getComputedStyle(el).fontFamily,
          getComputedStyle(el).fontStyle,
        ]),
        ['tI', 'ui-monospace, "DejaVu Sans Mono", monospace', 'normal'],
      );
      const shown = await names();
      assert.ok(
        shown.every(([, mono]) => mono),
        language,
      );
      // The labels, the estimates' names (C uses tI), the failure's advice.
      for (const name of ['tH', 'tI', 'LI']) {
        assert.ok(shown.filter(([n]) => n === name).length >= 2, `${language} ${name}`);
      }
      // A monospaced O reads as a zero: LO keeps the page's own font.
      assert.ok(!shown.some(([n]) => n === 'LO'), language);
    }
    await screenshot(page, 'phone-en-zero-tI-symbols');
    await page.close();
  });

  test('labels tied to inputs, numeric keyboards, keyboard order that follows the form', async () => {
    const { page } = await shared.open();
    const inputs = await page.$$eval('input, textarea', (els) =>
      els.map((el) => ({ id: el.id, labelled: el.labels.length > 0, mode: el.inputMode })),
    );
    assert.deepEqual(
      inputs.filter((i) => !i.labelled),
      [],
    );
    const numeric = ['g', 'tH', 'tI', 'LO', 'alfa', 'LI', 'gama', 'lambda'];
    for (const key of numeric) assert.equal(inputs.find((i) => i.id === `f-${key}`).mode, 'decimal', key);
    await page.focus('#f-caso');
    const order = ['f-caso'];
    for (let i = 0; i < 10; i += 1) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ['f-caso', ...numeric.map((k) => `f-${k}`), 'f-titulo', 'f-caseFile']);
    await page.close();
  });

  test('every text reads in sunlight: contrast of at least 4.5:1 (3:1 for large text), figure included', async () => {
    const { page } = await shared.open(DESKTOP);
    await fillForm(page, { ...FLIGHT, LO: '20', tI: '0' });
    await compute(page);
    await fillForm(page, FLIGHT);
    await compute(page);
    await page.type('#f-alfa', '9');
    const poor = await page.evaluate(() => {
      const rgb = (text) => (text.match(/[\d.]+/g) ?? []).map(Number);
      const luminance = ([r, g, b]) => {
        const lin = (c) => ((c /= 255) <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
        return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
      };
      const ratio = (a, b) => {
        const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
        return (hi + 0.05) / (lo + 0.05);
      };
      const background = (el) => {
        for (let node = el; node; node = node.parentElement) {
          const c = rgb(getComputedStyle(node).backgroundColor);
          if (c.length === 3 || (c.length === 4 && c[3] > 0)) return c.slice(0, 3);
        }
        return [255, 255, 255];
      };
      const found = [];
      for (const el of document.querySelectorAll('body *')) {
        const own = [...el.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
        if (!own || el.getClientRects().length === 0 || el.closest('[hidden], .visually-hidden')) continue;
        const style = getComputedStyle(el);
        const inSvg = el instanceof SVGElement;
        const color = rgb(inSvg ? style.fill : style.color).slice(0, 3);
        const size =
          parseFloat(style.fontSize) *
          (inSvg
            ? el.ownerSVGElement.getBoundingClientRect().width / el.ownerSVGElement.viewBox.baseVal.width
            : 1);
        const large = size >= 24 || (size >= 18.66 && Number(style.fontWeight) >= 700);
        const r = ratio(color, inSvg ? [255, 255, 255] : background(el));
        if (r < (large ? 3 : 4.5))
          found.push(
            `${el.tagName}#${el.id}.${el.className?.baseVal ?? el.className} "${el.textContent.trim().slice(0, 30)}" ${r.toFixed(2)}`,
          );
      }
      return found;
    });
    assert.deepEqual(poor, []);
    await page.close();
  });
});
