// The page tells nothing false and nothing it cannot show: a height from an
// absurd input is marked and left out of the reading, huge numbers take an
// exponent and never widen the phone's page, the figure's labels stay apart,
// a failure is explained in the page's language, and names that Windows
// refuses are pointed out. Screenshots go to build/page-tests/.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { FLIGHT, compute, fillForm, screenshot, setViewport, sharedBrowser } from './support.mjs';

const PHONE = { width: 390, height: 844, deviceScaleFactor: 1 };
const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1 };

// Each height as { value, u, doubt } the way the list shows it, by name.
const heightsShown = (page) =>
  page.$$eval('#heights .height', (items) =>
    Object.fromEntries(
      items.map((li) => [
        li.dataset.name,
        {
          value: li.querySelector('.value').textContent,
          u: li.querySelector('.u').textContent,
          doubt: li.querySelector('.doubt')?.textContent ?? '',
        },
      ]),
    ),
  );
const readingShown = (page) => page.$$eval('#reading-list li', (items) => items.map((li) => li.textContent));
const warningOf = (page, field) => page.$eval(`#w-${field}`, (el) => el.textContent);

const shared = sharedBrowser();

describe('what the page backs', () => {
  test('a height from an absurd input is marked with its reason and left out of the reading', async () => {
    const { page, errors } = await shared.open();
    const elevation =
      'Não é um resultado: alfa = 90°, e a elevação precisa ser maior que 0 e menor que 90 graus.';
    await fillForm(page, { ...FLIGHT, alfa: '90' });
    await compute(page);
    let shown = await heightsShown(page);
    assert.deepEqual(
      ['HA', 'HB', 'HC'].map((n) => [shown[n].value, shown[n].doubt]),
      [
        ['1,306 × 10¹⁸ m', elevation],
        ['1,362 × 10¹⁸ m', elevation],
        ['1,336 × 10¹⁸ m', elevation],
      ],
    );
    assert.equal(shown.Hi2.doubt, '');
    let reading = await readingShown(page);
    assert.ok(reading.includes(`Fora da leitura: HA, HB e HC. ${elevation}`), reading.join('\n'));
    assert.ok(!reading.some((s) => s.includes('confie em')), reading.join('\n'));
    assert.ok(reading.includes('A menor incerteza é a de Hi2 (± 8,0 m).'), reading.join('\n'));

    await fillForm(page, { ...FLIGHT, g: '-0' });
    assert.equal(
      await warningOf(page, 'g'),
      'g fora de 9,7 a 9,9 m/s²: confira o valor. O programa calcula assim mesmo.',
    );
    await compute(page);
    shown = await heightsShown(page);
    const gravity = 'Não confie: g = 0 m/s² fica fora de 9,7 a 9,9 m/s².';
    assert.deepEqual([shown.Hi1.doubt, shown.Hi2.doubt, shown.HA.doubt], [gravity, gravity, '']);
    reading = await readingShown(page);
    assert.ok(reading.includes('A menor incerteza é a de HA (± 1,4 m).'), reading.join('\n'));

    await fillForm(page, { ...FLIGHT, LO: '0' });
    assert.equal(await warningOf(page, 'LO'), 'A distância deve ser maior que zero.');
    await compute(page);
    shown = await heightsShown(page);
    assert.equal(shown.HA.doubt, 'Não é um resultado: LO = 0 m, e a distância precisa ser maior que zero.');
    reading = await readingShown(page);
    assert.ok(!reading.some((s) => s.includes('confie em')), reading.join('\n'));

    // The run stops at method C; ideal 1 is g tI²/8 = 0, which is no result.
    await fillForm(page, { ...FLIGHT, tI: '0' });
    await compute(page);
    shown = await heightsShown(page);
    assert.deepEqual(shown.Hi1, {
      value: '0,0 m',
      u: 'incerteza indisponível',
      doubt: 'Não é um resultado: tI = 0 s, e o tempo precisa ser maior que zero.',
    });
    assert.equal(shown.Hi2.doubt, '');

    await page.click('#language');
    shown = await heightsShown(page);
    assert.equal(shown.Hi1.doubt, 'Not a result: tI = 0 s, and the time must be above zero.');
    await page.click('#language');
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe('at phone size', () => {
  test('the page is never wider than the phone: long names, huge and tiny numbers', async () => {
    const { page } = await shared.open(PHONE);
    const cases = [
      [{ LO: '8.8e6' }, { HA: '7,786 × 10⁶ m' }],
      [{ LO: '1e308' }, { HA: '8,847 × 10³⁰⁷ m' }],
      [{ alfa: '90' }, { HA: '1,306 × 10¹⁸ m' }],
      [{ tH: '1e-300' }, {}],
      [{ titulo: 'Voo_do_modelo_Falcao_com_motor_A8-3_no_vento_x', caso: 'r'.repeat(46) + '.txt' }, {}],
    ];
    for (const [changes, values] of cases) {
      await fillForm(page, { ...FLIGHT, ...changes });
      await compute(page);
      const shown = await heightsShown(page);
      for (const [name, value] of Object.entries(values)) assert.equal(shown[name].value, value, name);
      const fit = await page.evaluate(() => ({
        document: document.documentElement.scrollWidth,
        heights: Math.max(
          ...[...document.querySelectorAll('#heights .value, #heights .u')].map(
            (el) => el.getBoundingClientRect().right,
          ),
        ),
      }));
      assert.ok(
        fit.document <= 390 && fit.heights <= 390,
        `${JSON.stringify(changes)}: ${JSON.stringify(fit)}`,
      );
    }
    await page.click('#language');
    await fillForm(page, { ...FLIGHT, LO: '8.8e6' });
    await compute(page);
    assert.equal((await heightsShown(page)).HA.value, '7.786 × 10⁶ m');
    await page.click('#language');
    await page.close();
  });
});

describe('the figure', () => {
  // Each figure's labels that overlap another, and every attribute that is
  // not a finite number where one belongs.
  const figureFaults = (page) =>
    page.evaluate(() => {
      const faults = [];
      for (const svg of document.querySelectorAll('#figure svg')) {
        const boxes = [...svg.querySelectorAll('text')].map((t) => [t.textContent, t.getBBox()]);
        for (let i = 0; i < boxes.length; i += 1)
          for (let j = i + 1; j < boxes.length; j += 1) {
            const [a, p] = boxes[i];
            const [b, q] = boxes[j];
            if (p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height)
              faults.push(`${a} over ${b}`);
          }
        for (const el of svg.querySelectorAll('*'))
          for (const attr of el.attributes)
            if (/NaN|Infinity/.test(attr.value)) faults.push(`${el.tagName} ${attr.name}="${attr.value}"`);
      }
      return faults;
    });

  test('labels never overlap, and only finite numbers are drawn', async () => {
    const { page } = await shared.open(PHONE);
    const cases = [
      {},
      { LO: '500' },
      { LO: '500', tI: '9' },
      { LO: '20' },
      { LI: '0' },
      { lambda: '15', LI: '80' },
      { LO: '1e308' },
      { tH: '1e308' },
      { gama: '1e308' },
      { LO: '1e308', LI: '1e308', lambda: '195' },
    ];
    for (const changes of cases) {
      await fillForm(page, { ...FLIGHT, ...changes });
      assert.deepEqual(await figureFaults(page), [], JSON.stringify(changes));
    }
    await page.close();
  });

  test('a label left out where its point lies on another is named in the legend', async () => {
    const { page } = await shared.open(PHONE);
    await fillForm(page, { ...FLIGHT, LO: '500' });
    const labels = await page.$$eval('#plan svg text', (els) => els.map((el) => el.textContent));
    assert.ok(labels.includes('L') && labels.includes('O'), labels.join(' '));
    assert.ok(!labels.includes('HB') && !labels.includes('HC'), labels.join(' '));
    assert.equal(
      await page.$eval('#plan .figure-note', (el) => el.textContent),
      'Nesta escala, sobre o ponto L ficam também: HB e HC.',
    );
    await fillForm(page, FLIGHT);
    assert.equal(await page.$('#plan .figure-note'), null, 'the example needs no note');
    await page.close();
  });
});

describe('a failure and what cannot be shown', () => {
  test("the failure is explained in the page's language above the program's own line", async () => {
    const { page } = await shared.open(PHONE);
    await fillForm(page, { ...FLIGHT, tI: '0' });
    await compute(page);
    const box = await page.$$eval('#failure > *', (els) =>
      els.map((el) => [el.tagName, el.id, el.getAttribute('lang') ?? '', el.textContent]),
    );
    assert.deepEqual(box, [
      ['H3', '', '', 'A execução parou com uma falha'],
      [
        'P',
        'failure-advice',
        '',
        'tI = 0 (e tH não é 0): o método C divide tH por tI. O relatório tem as linhas 1 a 46, até o método B. Digite o tempo até o impacto.',
      ],
      ['P', 'failure-source', '', 'O programa escreveu (em inglês, como no guia do usuário):'],
      ['PRE', 'failure-text', 'en', 'run-time error M6103: MATH\n- floating-point error: divide by zero\n'],
    ]);
    await screenshot(page, 'phone-pt-failure-explained');
    await setViewport(page, DESKTOP);
    await screenshot(page, 'desktop-pt-failure-explained');
    await page.close();
  });

  test('a number too large to show is said in words; no Infinity, no NaN', async () => {
    const { page } = await shared.open(PHONE);
    await fillForm(page, { ...FLIGHT, tH: '1e308', tI: '1.5e308' });
    assert.equal(
      await warningOf(page, 'tH'),
      'Com esse tH, a altura esperada passa de 1,8 × 10³⁰⁸ m, grande demais para um número: confira o expoente.',
    );
    assert.equal(await warningOf(page, 'LO'), '');
    await compute(page);
    const text = await page.evaluate(() => document.body.innerText);
    assert.ok(!/Infinity|NaN|∞/.test(text), text.match(/.*(Infinity|NaN|∞).*/)?.[0]);
    await page.close();
  });
});

describe('names that Windows refuses', () => {
  test('warned at the field, naming the character or the device; the files are not called ready', async () => {
    const { page } = await shared.open();
    const intro = () => page.$eval('#files-intro', (el) => el.textContent);
    await fillForm(page, FLIGHT);
    assert.equal(
      await intro(),
      'Os arquivos saem em ANSI (Windows-1252) com fim de linha do Windows, prontos para o trovel.exe.',
    );
    await fillForm(page, { caso: 'rel*1.txt', caseFile: 'aux.txt' });
    assert.equal(
      await warningOf(page, 'caso'),
      'O Windows não aceita o caractere * num nome de arquivo: o trovel.exe não conseguiria abri-lo. Deixe de fora os caracteres : * ? " < > |.',
    );
    assert.equal(
      await warningOf(page, 'caseFile'),
      '"aux.txt" não é um arquivo para o trovel.exe: é o dispositivo AUX (uma porta serial). Escolha outro nome.',
    );
    assert.equal(
      await intro(),
      'Os arquivos saem em ANSI (Windows-1252) com fim de linha do Windows, mas o trovel.exe não aceita os nomes rel*1.txt e aux.txt: veja os avisos nos campos.',
    );
    assert.equal(await page.$eval('#files-intro', (el) => el.classList.contains('warning')), true);
    await fillForm(page, { caso: 'CON', caseFile: 'caso7.txt' });
    assert.match(
      await warningOf(page, 'caso'),
      /^"CON" não é um arquivo para o trovel.exe: é o dispositivo CON \(o console\)/,
    );
    assert.match(await intro(), /não aceita o nome CON:/);
    await page.click('#language');
    assert.equal(
      await intro(),
      'The files are ANSI (Windows-1252) with Windows line ends, but trovel.exe does not accept the name CON: see the warning at the field.',
    );
    await page.click('#language');
    await fillForm(page, { caso: 'voo7.txt' });
    assert.match(await intro(), /prontos para o trovel\.exe\.$/);
    await page.close();
  });
});
