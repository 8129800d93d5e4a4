// The page's actions as a person meets them, on a phone and on laptops: what
// replaces the form or deletes a kept flight can be undone, a file or a text
// that is not a case file is refused with the form left as it was, the result
// comes into view after Calcular, and the report box at phone size.
// Screenshots go to build/page-tests/.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  EXAMPLE_FORM,
  ROOT,
  allowClipboard,
  compute,
  fillForm,
  runNative,
  screenshot,
  sharedBrowser,
  tempDir,
} from './support.mjs';

const PHONE = { width: 390, height: 844, deviceScaleFactor: 1 };
const SMALL_LAPTOP = { width: 1024, height: 768, deviceScaleFactor: 1 };
const LAPTOP = { width: 1280, height: 800, deviceScaleFactor: 1 };
const TOUCH_GAP = 48;

// Measurements typed by hand, unlike the example's in every field.
const TYPED = {
  caso: 'voo9.txt',
  g: '9,78',
  tH: '3,9',
  tI: '11,2',
  LO: '75',
  alfa: '43',
  LI: '28',
  gama: '20',
  lambda: '95',
  titulo: 'Voo 9, motor B6-4',
  caseFile: 'caso9.txt',
};
const CASE_FILE = readFileSync(join(ROOT, 'examples/caso1.txt'));
const INDEX_FILE = readFileSync(join(ROOT, 'examples/Trovel_1p1_dados.txt'));

const formValues = (page) =>
  page.$$eval('#fields input', (els) => Object.fromEntries(els.map((el) => [el.name, el.value])));
const storedForm = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('trovel.form')));
const statusTexts = (page) =>
  page.$$eval('[role="status"], [aria-live]', (els) => els.map((el) => el.textContent.trim()));
const activeId = (page) => page.evaluate(() => document.activeElement?.id ?? '');
const rectOf = (page, selector) =>
  page.$eval(selector, (el) => {
    const r = el.getBoundingClientRect();
    return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
  });
// The shortest distance between two rectangles; 0 when they touch or overlap.
const rectGap = (a, b) =>
  Math.hypot(
    Math.max(0, b.left - a.right, a.left - b.right),
    Math.max(0, b.top - a.bottom, a.top - b.bottom),
  );
const gapBetween = async (page, one, other) => rectGap(await rectOf(page, one), await rectOf(page, other));
// Shown on the screen: not hidden, with a box that lies inside the viewport.
const onScreen = (page, selector) =>
  page.$eval(selector, (el) => {
    const r = el.getBoundingClientRect();
    return (
      el.checkVisibility() &&
      r.height > 0 &&
      r.top >= 0 &&
      r.left >= 0 &&
      r.bottom <= window.innerHeight &&
      r.right <= window.innerWidth
    );
  });
const barShown = (page) => page.$eval('#undo-bar', (el) => el.checkVisibility());
const barMessage = (page) => page.$eval('#undo-bar', (el) => el.textContent.replace(/\s+/g, ' ').trim());
const flightTexts = (page) =>
  page.$$eval('#flights-list .flight', (items) => items.map((li) => li.textContent));
// Scrolls as a person does, who acts a frame later at the soonest.
const scrollTo = (page, selector, block) =>
  page.$eval(
    selector,
    (el, block) => {
      el.scrollIntoView({ block });
      return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    },
    block,
  );

// Opens a file with the page's "open a case file" control and waits for its word.
async function openCaseFile(page, path) {
  await page.$eval('#files-status', (el) => (el.textContent = ''));
  const input = await page.$('#open-case');
  await input.uploadFile(path);
  await page.waitForFunction(() => document.getElementById('files-status').textContent !== '');
  return page.$eval('#files-status', (el) => el.textContent);
}

async function pasteCase(page, text) {
  await page.$eval('#paste', (el, text) => (el.value = text), text);
  await page.click('#paste-use');
  return page.$eval('#files-status', (el) => el.textContent);
}

const shared = sharedBrowser();

describe('replacing and deleting', () => {
  test('Exemplo stands clear of Calcular, at every width and in both languages', async () => {
    for (const viewport of [PHONE, SMALL_LAPTOP, LAPTOP]) {
      const { page } = await shared.open(viewport);
      for (const language of ['pt', 'en']) {
        if (language === 'en') await page.click('#language');
        const gap = await gapBetween(page, '#compute', '#example');
        assert.ok(gap >= TOUCH_GAP, `${viewport.width} px, ${language}: ${gap} px apart`);
      }
      await page.click('#language');
      await page.close();
    }
  });

  test('Exemplo replaces the typed measurements; the undo bar, reached by keyboard, gives them back', async () => {
    const { page } = await shared.open();
    await fillForm(page, TYPED);
    await page.focus('#example');
    await page.keyboard.press('Enter');
    assert.deepEqual(await formValues(page), EXAMPLE_FORM);
    assert.equal(await barShown(page), true);
    assert.equal(await barMessage(page), 'O exemplo substituiu as medidas. Desfazer');
    assert.ok((await statusTexts(page)).includes('O exemplo substituiu as medidas.'), 'announced');
    assert.deepEqual(await page.$eval('#undo-button', (el) => [el.tagName, el.type, el.textContent]), [
      'BUTTON',
      'button',
      'Desfazer',
    ]);
    await screenshot(page, 'phone-pt-undo-bar', { fullPage: false });

    // The next key press after Exemplo reaches the undo button.
    await page.keyboard.press('Tab');
    assert.equal(await activeId(page), 'undo-button');
    await page.keyboard.press('Enter');
    assert.deepEqual(await formValues(page), TYPED);
    assert.deepEqual(await storedForm(page), TYPED, 'remembered as it was');
    // The undo is itself undone by the same button.
    assert.equal(await barMessage(page), 'As medidas anteriores voltaram. Desfazer');
    await page.keyboard.press('Enter');
    assert.deepEqual(await formValues(page), EXAMPLE_FORM);
    await page.keyboard.press('Enter');
    assert.deepEqual(await formValues(page), TYPED);

    // A second tap on Exemplo does not take the first one's undo away.
    await page.click('#example');
    await page.click('#example');
    await page.click('#undo-button');
    assert.deepEqual(await formValues(page), TYPED);

    // Wherever the buttons lie on the screen, the bar keeps clear of them.
    for (const block of ['start', 'center', 'end']) {
      await scrollTo(page, '#compute', block);
      await page.click('#example');
      for (const button of ['#compute', '#example']) {
        const gap = await gapBetween(page, '#undo-bar', button);
        assert.ok(gap >= TOUCH_GAP, `buttons at the ${block}: the bar ${gap} px from ${button}`);
      }
      assert.equal(await onScreen(page, '#undo-button'), true, block);
      await page.click('#undo-button');
      assert.deepEqual(await formValues(page), TYPED, block);
    }
    // Scrolled up to the top, away from the row, the bar leaves the header's
    // language switch alone.
    await scrollTo(page, 'header', 'start');
    const gap = await gapBetween(page, '#undo-bar', '#language');
    assert.ok(gap >= TOUCH_GAP, `the bar ${gap} px from the language switch`);

    // Left alone, the bar goes after some seconds and the form stays.
    await page.focus('#f-caso');
    await page.waitForFunction(() => !document.getElementById('undo-bar').checkVisibility(), {
      timeout: 20000,
    });
    assert.deepEqual(await formValues(page), TYPED);
    await page.close();
  });

  test('Apagar takes a kept flight out; the undo bar puts it back in its place', async () => {
    const { page } = await shared.open();
    await page.evaluate(() => localStorage.clear());
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    await fillForm(page, TYPED);
    await compute(page);
    await page.click('#keep');
    await fillForm(page, { alfa: '45', titulo: 'Voo 10' });
    await compute(page);
    await page.click('#keep');
    const kept = await flightTexts(page);
    assert.equal(kept.length, 2);

    await page.focus('#flights-list .flight:first-child button');
    await page.keyboard.press('Enter');
    assert.equal((await flightTexts(page)).length, 1);
    assert.ok((await flightTexts(page))[0].includes('Voo 10'));
    assert.equal(await barMessage(page), 'Voo apagado: Voo 9, motor B6-4. Desfazer');
    assert.ok((await statusTexts(page)).includes('Voo apagado: Voo 9, motor B6-4.'), 'announced');
    assert.equal(await activeId(page), 'undo-button', 'focus moves from the vanished button to the undo');
    await page.keyboard.press('Enter');
    assert.deepEqual(await flightTexts(page), kept);

    // A double tap on Apagar: the second lands on the next flight's Apagar,
    // come up in its place. One undo brings both back.
    await scrollTo(page, '#flights-list', 'center');
    const { x, y } = await page.$eval('#flights-list .flight:first-child button', (el) => {
      const r = el.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await page.mouse.click(x, y);
    await page.mouse.click(x, y);
    assert.deepEqual(await flightTexts(page), []);
    assert.equal(await barMessage(page), '2 voos apagados. Desfazer');
    await page.click('#undo-button');
    assert.deepEqual(await flightTexts(page), kept);
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    assert.deepEqual(await flightTexts(page), kept, 'kept again in the storage');
    await page.close();
  });
});

describe('files and texts that are not case files', () => {
  test('refused with what they look like, the form left exactly as it was', async () => {
    const dir = tempDir('not-case');
    const report = runNative(INDEX_FILE, 'caso1.txt', CASE_FILE, 'relatorio1.txt').report;
    writeFileSync(join(dir, 'relatorio1.txt'), report);
    const unicode = Buffer.concat([
      Buffer.from([0xff, 0xfe]),
      Buffer.from(CASE_FILE.toString('latin1'), 'utf16le'),
    ]);
    writeFileSync(join(dir, 'caso-unicode.txt'), unicode);
    const notes = 'Material do dia\n' + Array.from({ length: 12 }, (_, i) => `item ${i}: fita`).join('\n');
    writeFileSync(join(dir, 'notas.txt'), notes);
    const kept = ' As medidas não mudaram.';
    const cases = [
      [
        join(dir, 'relatorio1.txt'),
        'Isso é um relatório do trovel, não um arquivo do caso: abra o arquivo do caso, aquele que o Trovel_1p1_dados.txt indica.' +
          kept,
      ],
      [join(ROOT, 'web/icons/icon-192.png'), 'Esse arquivo não é texto: não é um arquivo do caso.' + kept],
      [
        join(dir, 'caso-unicode.txt'),
        'Esse arquivo está em UTF-16 (o “Unicode” do Bloco de Notas), que o trovel.exe não lê: ' +
          'salve-o de novo no Bloco de Notas com a codificação ANSI.' +
          kept,
      ],
      [
        join(dir, 'notas.txt'),
        'Isso não é um arquivo do caso: das oito medidas (linhas 2 a 9), 8 não são números.' + kept,
      ],
    ];
    const { page } = await shared.open();
    await fillForm(page, TYPED);
    for (const [path, word] of cases) {
      assert.equal(await openCaseFile(page, path), word, path);
      assert.deepEqual(await formValues(page), TYPED, path);
      assert.deepEqual(await storedForm(page), TYPED, path);
      assert.equal(await barShown(page), false, path);
    }
    // The report's text pasted.
    const reportText = report.toString('latin1').replaceAll('\r\n', '\n');
    assert.equal(await pasteCase(page, reportText), cases[0][1]);
    assert.deepEqual(await formValues(page), TYPED);

    // A case file opened says "Arquivo lido", pasted "Texto lido"; either
    // replaces the form, and the undo bar gives it back.
    assert.equal(
      await openCaseFile(page, join(ROOT, 'examples/caso1.txt')),
      'Arquivo lido: confira as medidas.',
    );
    assert.deepEqual(await formValues(page), EXAMPLE_FORM);
    assert.equal(await barMessage(page), 'As medidas do arquivo substituíram as anteriores. Desfazer');
    await page.click('#undo-button');
    assert.deepEqual(await formValues(page), TYPED);
    assert.equal(await pasteCase(page, CASE_FILE.toString('latin1')), 'Texto lido: confira as medidas.');
    assert.deepEqual(await formValues(page), { ...EXAMPLE_FORM, caseFile: TYPED.caseFile });
    assert.equal(await barMessage(page), 'As medidas do texto colado substituíram as anteriores. Desfazer');
    await page.click('#undo-button');
    assert.deepEqual(await formValues(page), TYPED);
    await scrollTo(page, '#language', 'start');
    await page.click('#language');
    assert.equal(await pasteCase(page, CASE_FILE.toString('latin1')), 'Text read: check the measurements.');
    await scrollTo(page, '#language', 'start');
    await page.click('#language');
    await page.close();
  });
});

describe('the result in view', () => {
  test('after Calcular the heights are on the screen and focus is on the result heading, at every width', async () => {
    const shots = { 390: 'phone-pt-after-compute', 1280: 'desktop-pt-after-compute' };
    for (const viewport of [PHONE, SMALL_LAPTOP, LAPTOP]) {
      const { page } = await shared.open(viewport);
      await fillForm(page, TYPED);
      // The person scrolled down to the button to tap it.
      await scrollTo(page, '#compute', 'end');
      await compute(page);
      const heights = await page.$$('#heights .height');
      assert.equal(heights.length, 5);
      for (const [i, height] of heights.entries()) {
        const box = await height.evaluate((el) => {
          const r = el.getBoundingClientRect();
          return [r.top, r.bottom, window.innerHeight];
        });
        assert.ok(box[0] >= 0 && box[1] <= box[2], `${viewport.width} px: height ${i} at ${box}`);
      }
      assert.equal(await activeId(page), 'result-heading', `${viewport.width} px`);
      if (viewport.width > 900) {
        const figure = await rectOf(page, '#figure');
        const report = await rectOf(page, '#report');
        assert.ok(
          figure.top < report.top,
          `${viewport.width} px: figure at ${figure.top}, report at ${report.top}`,
        );
      }
      if (shots[viewport.width]) await screenshot(page, shots[viewport.width], { fullPage: false });
      await page.close();
    }
  });
});

describe('the report box at phone size', () => {
  test('it says that it scrolls sideways, wraps its lines on request, and copies the lines as the program wrote them', async () => {
    await allowClipboard(shared.browser, shared.url);
    const { page } = await shared.open();
    await fillForm(page, TYPED);
    await compute(page);
    const overflows = () => page.$eval('#report', (el) => el.scrollWidth > el.clientWidth);
    assert.equal(await overflows(), true, 'the lines are wider than the phone');
    await scrollTo(page, '#report-block', 'start');
    assert.equal(await onScreen(page, '#report-hint'), true);
    assert.equal(
      await page.$eval('#report-hint', (el) => el.textContent),
      'As linhas do relatório são mais largas que a caixa: deslize-a para os lados para ler até o fim, ou quebre as linhas.',
    );
    await page.click('label:has(#report-wrap)');
    assert.equal(await page.$eval('#report-wrap', (el) => el.checked), true);
    assert.equal(await overflows(), false, 'wrapped, nothing hides to the right');
    assert.equal(await page.$eval('#report-hint', (el) => el.checkVisibility()), false);
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 390);
    await screenshot(page, 'phone-pt-report-wrapped', { fullPage: false });

    const caseBytes = Buffer.from(
      ['voo9.txt', '9.78', '3.9', '11.2', '75', '43', '28', '20', '95', "'Voo 9, motor B6-4'", ''].join(
        '\r\n',
      ),
      'latin1',
    );
    const native = runNative(INDEX_FILE, 'caso1.txt', caseBytes, 'voo9.txt');
    const lines = native.report.toString('latin1').split('\r\n').slice(0, -1);
    assert.equal(lines.length, 62);
    const copied = await page.evaluate(async () => {
      getSelection().selectAllChildren(document.getElementById('report'));
      document.execCommand('copy');
      // WebKitGTK hands the copy to the system's clipboard a moment later.
      for (let tries = 1; ; tries += 1) {
        const text = await navigator.clipboard.readText().catch((e) => (tries < 40 ? '' : Promise.reject(e)));
        if (text || tries >= 40) return text;
        await new Promise((later) => setTimeout(later, 50));
      }
    });
    assert.deepEqual(copied.split('\n').slice(0, 62), lines);
    assert.match(copied.split('\n').slice(62).join(''), /^$/, 'nothing after the 62 lines');
    await page.close();
  });
});
