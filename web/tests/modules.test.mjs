// The page's modules that need no browser: the files it writes and reads,
// the warnings, the reading of the five numbers, the CSV and the build that
// joins the modules.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import vm from 'node:vm';
import { bundle } from '../build.mjs';
import {
  EXAMPLE,
  caseFileBytes,
  indexFileBytes,
  numberText,
  quotedText,
  readCaseText,
} from '../src/case-file.mjs';
import { decodeCp1252, decodeTextFile, encodeCp1252 } from '../src/cp1252.mjs';
import { csvText, parseCsv } from '../src/csv.mjs';
import { FlightLog } from '../src/flights.mjs';
import { readFlight } from '../src/reading.mjs';
import { reportHeights } from '../src/report.mjs';
import { flightWarnings } from '../src/warnings.mjs';
import { ROOT, tempDir } from './support.mjs';

const latin1 = (bytes) => Buffer.from(bytes).toString('latin1');

describe('case file', () => {
  test('a decimal comma is written as a point, in code page 1252 with CR LF', () => {
    const { bytes, missing } = caseFileBytes({ ...EXAMPLE, g: '9,79', tH: ' 4,1 ', alfa: '41,5' });
    assert.equal(missing, 0);
    const lines = latin1(bytes).split('\r\n');
    assert.equal(lines.length, 11);
    assert.equal(lines[10], '');
    assert.equal(lines[0], 'relatorio1.txt     caso: nome do arquivo do relat\xf3rio');
    assert.equal(lines[1].slice(0, 5), '9.79 ');
    assert.equal(lines[2].slice(0, 4), '4.1 ');
    assert.equal(lines[5].slice(0, 5), '41.5 ');
    assert.equal(lines[9], "'Voo 1 do modelo Falc\xe3o, motor A8-3'   titulo");
  });

  test('an empty number is an empty value on its own line; text that is no number stays as typed', () => {
    const lines = latin1(caseFileBytes({ ...EXAMPLE, LI: '', gama: '80m' }).bytes).split('\r\n');
    assert.match(lines[6], /^, +LI:/);
    assert.match(lines[7], /^80m +gama:/);
  });

  test('the index file names the case file, quoted when it holds a blank', () => {
    assert.equal(
      latin1(indexFileBytes({ caseFile: 'caso1.txt' }).bytes),
      'caso1.txt          nome do arquivo do caso\r\n',
    );
    assert.equal(
      latin1(indexFileBytes({ caseFile: 'meu caso.txt' }).bytes),
      "'meu caso.txt'     nome do arquivo do caso\r\n",
    );
  });

  test('numbers and texts as the program reads them', () => {
    const numbers = [
      ['9,81', '9.81'],
      ['80', '80'],
      ['.5', '.5'],
      [',5', '.5'],
      ['-3', '-3'],
      ['8E1', '8E1'],
      ['1,5e-3', '1.5e-3'],
      ['80m', null],
      ['4.1.2', null],
      ['1.234,5', null],
      ['', null],
    ];
    for (const [typed, expected] of numbers) assert.equal(numberText(typed), expected, typed);
    const texts = [
      ['caso1.txt', 'caso1.txt'],
      ['meu caso', "'meu caso'"],
      ["d'água", "'d''água'"],
      ['a/b', "'a/b'"],
      ['2*3', "'2*3'"],
      ['', "''"],
    ];
    for (const [text, expected] of texts) assert.equal(quotedText(text), expected, text);
  });

  test('the bundled example file reads into the form as the program reads it', () => {
    const text = decodeTextFile(readFileSync(join(ROOT, 'examples/caso1.txt')));
    const { caseFile, ...values } = EXAMPLE;
    assert.deepEqual(readCaseText(text), values);
  });

  test('blank lines, comments, quotes and a comma in a number', () => {
    const text =
      '\n  \'meu relat\u00f3rio.txt\' nome\n9,81 g\n\n5.0\n11.5, tI\n60/LO\n52.5\n25\n30\n120\n"Caixa d\'\u00e1gua ""X""" t\n';
    assert.deepEqual(readCaseText(text), {
      caso: 'meu relatório.txt',
      g: '9,81',
      tH: '5.0',
      tI: '11.5',
      LO: '60',
      alfa: '52.5',
      LI: '25',
      gama: '30',
      lambda: '120',
      titulo: 'Caixa d\'água "X"',
    });
    assert.equal(readCaseText('relatorio1.txt\n9.81\n'), null);
  });

  test('files saved in UTF-8, with or without a byte-order mark, or in code page 1252', () => {
    assert.equal(decodeTextFile(new Uint8Array([0xef, 0xbb, 0xbf, 0x46, 0xc3, 0xa3])), 'Fã');
    assert.equal(decodeTextFile(new Uint8Array([0x46, 0xe3, 0x80])), 'Fã€');
    assert.deepEqual(encodeCp1252('ã€ő'), { bytes: new Uint8Array([0xe3, 0x80, 0x3f]), missing: 1 });
    assert.equal(decodeCp1252(new Uint8Array([0x93, 0x94, 0x81])), '“”\u0081');
  });
});

describe('warnings', () => {
  const warningsOf = (changes) =>
    flightWarnings({ ...EXAMPLE, ...changes }).map((w) => `${w.field}:${w.key}`);

  test('the bundled example raises none', () => {
    assert.deepEqual(warningsOf({}), []);
  });

  test('each check, on the field it concerns', () => {
    const cases = [
      [{ alfa: '95' }, ['alfa:warnElevation']],
      [{ alfa: '-1' }, ['alfa:warnElevation']],
      [{ tH: '0', tI: '-2' }, ['tH:warnTimePositive', 'tI:warnTimePositive']],
      [{ tI: '4,1' }, ['tI:warnImpactAfterApogee']],
      // tH = 4.1 s gives about 82 m: the observer belongs between 41 and 329 m.
      [{ LO: '40' }, ['LO:warnObserverDistance']],
      [{ LO: '330' }, ['LO:warnObserverDistance']],
      [{ LO: '42' }, []],
      [{ caso: 'CASO1.TXT' }, ['caso:warnOverwrites']],
      [{ g: '' }, ['g:warnEmpty']],
      [{ LI: '35m' }, ['LI:warnNotNumber']],
      [{ titulo: 'x'.repeat(91) }, ['titulo:warnTooLong']],
      [{ titulo: 'Voo ő' }, ['titulo:warnCharacters']],
      [{ caso: '' }, ['caso:warnTextEmpty']],
    ];
    for (const [changes, expected] of cases)
      assert.deepEqual(warningsOf(changes), expected, JSON.stringify(changes));
  });

  test("the observer distance warning gives the guide's range", () => {
    const [w] = flightWarnings({ ...EXAMPLE, LO: '20' });
    assert.deepEqual(w.params, { height: '82', near: '41', far: '329' });
  });
});

describe('reading the five numbers', () => {
  test('the bundled example: parachute, angle estimates and ideal 2 agree, trust A to C', () => {
    const heights = { Hi1: 194.2825, Hi2: 82.28495, HA: 70.77802, HB: 73.75811, HC: 72.35584 };
    const said = readFlight(
      heights,
      12.6 / 8.2,
      { Hi1: 1.0, HA: 1.9, HB: 2.2, HC: 2.5 },
      { HA: { LO: 0.1, alfa: 0.9 } },
    );
    assert.deepEqual(
      said.map((s) => s.key),
      [
        'readParachute',
        'readAngleAgree',
        'readTimeAgree',
        'readTrustRange',
        'readMostPrecise',
        'readDominant',
      ],
    );
    assert.deepEqual(said[5].params, { name: 'HA', input: 'alfa', share: { n: 90, digits: 0 } });
    assert.deepEqual(said[0].params.r, { n: 12.6 / 8.2, digits: 2 });
    assert.deepEqual(said[3].params, {
      list: 'HA, HB, HC',
      low: { n: 70.77802, digits: 1 },
      high: { n: 73.75811, digits: 1 },
    });
    assert.deepEqual(said[4].params, { name: 'HA', u: { n: 1.9, digits: 1 } });
  });

  test('with a parachute and B, C far from A, only A is trusted', () => {
    const said = readFlight({ Hi2: 60, HA: 70, HB: 100, HC: 95 }, 1.6);
    assert.deepEqual(
      said.map((s) => s.key),
      ['readParachute', 'readAngleDisagree', 'readTimeAgree', 'readTrustA'],
    );
    assert.equal(said[1].params.list, 'HB, HC');
  });

  test('a failed method C is left out', () => {
    const said = readFlight({ Hi1: 1, Hi2: 82, HA: 70, HB: 73 }, null);
    assert.deepEqual(said.find((s) => s.key === 'readTrustRange').params, {
      list: 'HA, HB',
      low: { n: 70, digits: 1 },
      high: { n: 73, digits: 1 },
    });
  });

  test('heights from the report, a three-digit exponent included', () => {
    const report = encodeCp1252(
      'x\r\n  1.942825E+02 = Hi1 = trovel\r\n -6.000000E+01 = HA = a\r\n  1.000000+100 = HB = b\r\n                   9.926071E-01 = x   (m)\r\n',
    ).bytes;
    assert.deepEqual(reportHeights(report), { Hi1: 194.2825, HA: -60, HB: 1e100 });
  });
});

describe('flights and CSV', () => {
  test('fields with commas, quotes and line ends come back as they were', () => {
    const rows = [['a', 'b,c', 'd"e', 'f\r\ng', '']];
    assert.deepEqual(parseCsv(csvText(rows)), rows);
    assert.deepEqual(parseCsv('\uFEFFx,y\r\n1,2'), [
      ['x', 'y'],
      ['1', '2'],
    ]);
  });

  test('export: UTF-8 with a byte-order mark, a header row, a decimal point; import gives the same list', () => {
    const store = new Map();
    const storage = { getItem: (k) => store.get(k) ?? null, setItem: (k, v) => store.set(k, v) };
    const log = new FlightLog(storage);
    log.add({
      ...EXAMPLE,
      g: '9.79',
      time: '2026-12-12T10:00:00.000Z',
      heights: { Hi1: 194.2825, Hi2: 82.28495, HA: 70.77802, HB: 73.75811, HC: null },
      u: { Hi1: 9.1, Hi2: 8.2, HA: 1.9, HB: 2.2, HC: null },
    });
    const bytes = log.csvBytes();
    assert.deepEqual([...bytes.slice(0, 3)], [0xef, 0xbb, 0xbf]);
    const lines = new TextDecoder().decode(bytes).split('\r\n');
    assert.equal(
      lines[0],
      'time,caseFile,caso,g,tH,tI,LO,alfa,LI,gama,lambda,titulo,Hi1,u_Hi1,Hi2,u_Hi2,HA,u_HA,HB,u_HB,HC,u_HC',
    );
    assert.equal(
      lines[1],
      '2026-12-12T10:00:00.000Z,caso1.txt,relatorio1.txt,9.79,4.1,12.6,80,41.5,35,15,110,"Voo 1 do modelo Falcão, motor A8-3",194.2825,9.1,82.28495,8.2,70.77802,1.9,73.75811,2.2,,',
    );

    const fresh = new FlightLog({ getItem: () => null, setItem: () => {} });
    assert.equal(fresh.importCsv(new TextDecoder().decode(bytes)), 1);
    const strip = (list) => list.map(({ id, ...rest }) => rest);
    assert.deepEqual(strip(fresh.list()), strip(log.list()));
    assert.throws(() => fresh.importCsv('a,b\r\n1,2\r\n'));
  });
});

test('a flight the storage refuses is not listed as kept', () => {
  const full = {
    getItem: () => null,
    setItem: () => {
      throw new Error('QuotaExceededError');
    },
  };
  const log = new FlightLog(full);
  assert.throws(() => log.add({ ...EXAMPLE, time: 't', heights: {}, u: {} }));
  assert.deepEqual(log.list(), []);
});

describe('build', () => {
  test('modules joined into one classic script keep their own private names and renamed imports', () => {
    const dir = tempDir('bundle');
    writeFileSync(
      join(dir, 'a.mjs'),
      'const secret = 1;\nexport function one() {\n  return secret;\n}\nexport const two = 2;\n',
    );
    writeFileSync(
      join(dir, 'b.mjs'),
      "import { one as first, two } from './a.mjs';\nconst secret = 40;\nglobalThis.answer = first() + two + secret;\n",
    );
    const context = {};
    vm.runInNewContext(bundle(join(dir, 'b.mjs')), context);
    assert.equal(context.answer, 43);
  });

  test("of the core's wrapper, the part before its Node command", () => {
    const dir = tempDir('bundle');
    writeFileSync(
      join(dir, 'wrapper.mjs'),
      'export const where = import.meta.url;\n// ---- The Node command ----\nif (await Promise.resolve(false)) {}\n',
    );
    writeFileSync(
      join(dir, 'main.mjs'),
      "import { where } from './wrapper.mjs';\nglobalThis.where = where;\n",
    );
    const context = { document: { baseURI: 'file:///stick/index.html' } };
    vm.runInNewContext(bundle(join(dir, 'main.mjs'), { 'wrapper.mjs': join(dir, 'wrapper.mjs') }), context);
    assert.equal(context.where, 'file:///stick/index.html');
    writeFileSync(join(dir, 'wrapper.mjs'), 'export const where = 1;\n');
    assert.throws(
      () => bundle(join(dir, 'main.mjs'), { 'wrapper.mjs': join(dir, 'wrapper.mjs') }),
      /Node command/,
    );
  });
});

describe('texts', () => {
  test('each language writes numbers with its own decimal mark', async () => {
    const { translator } = await import('../src/i18n.mjs');
    const h = { n: 70.77802, digits: 1 };
    assert.equal(
      translator('pt')('readTrustA', { h }),
      'Para este voo, confie em A: o apogeu ficou a uns 70,8 m acima do olho do observador.',
    );
    assert.equal(
      translator('en')('readTrustA', { h }),
      'For this flight, trust A: the apogee was some 70.8 m above the observer’s eye.',
    );
    assert.equal(translator('xx')('compute'), 'Calcular', 'an unknown language falls back to Portuguese');
  });

  test('both tables have the same keys', async () => {
    const { LANGUAGES } = await import('../src/i18n.mjs');
    assert.deepEqual(Object.keys(LANGUAGES.en).sort(), Object.keys(LANGUAGES.pt).sort());
  });
});

describe('figure', () => {
  test('drawn where the report puts the apogee: ground distances from O equal LO and the OH2 of methods B and C', async () => {
    const { planPoints, sideDistances } = await import('../src/geometry.mjs');
    // The example's report: OH2 = 8.336838E+01 for B and 8.178340E+01 for C.
    const d = sideDistances({ ...EXAMPLE, alfa: '41,5' });
    assert.ok(Math.abs(d.A - 80) < 1e-9);
    assert.ok(Math.abs(d.B - 83.36838) < 5e-5, String(d.B));
    assert.ok(Math.abs(d.C - 81.7834) < 5e-5, String(d.C));
    // North up, east right: O at azimuth 15 lies north-north-east of L.
    const o = planPoints(EXAMPLE).O;
    assert.ok(Math.abs(o.e - 20.7055) < 1e-4 && Math.abs(o.n - 77.2741) < 1e-4, JSON.stringify(o));
    assert.deepEqual(
      Object.keys(planPoints({ ...EXAMPLE, tI: '0' })),
      ['L', 'O', 'I', 'B'],
      'no point C without tI',
    );
  });
});

describe('files and texts offered as case files', () => {
  const example = readFileSync(join(ROOT, 'examples/caso1.txt'));
  const exampleText = example.toString('latin1');
  const reportStart = [
    '',
    ' Saída do programa TROVEL 1.1, versão de 1 Nov 2008',
    '',
    ' Caso   = relatorio1.txt',
    '',
    ' Título = Voo 1 do modelo Falcão, motor A8-3',
    '',
    '   N = direção norte da bússola',
    '   L = ponto de lançamento do espaçomodelo',
    '   I = ponto de impacto do espaçomodelo com o solo',
    '   O = ponto do observador com altímetro manual',
    '   H = trovel do espaçomodelo (altura atingida)',
    '',
    '   9.790000E+00 = g      = aceleração gravitacional do local do lançamento (m/s2)',
    '   4.100000E+00 = tH     = tempo de vôo entre a decolagem e o trovel (s)',
  ];

  test('a file is read as a case file, or refused with what it looks like', async () => {
    const { caseFromFile } = await import('../src/opened-case.mjs');
    const utf16 = (text, bom, order) => {
      const units = Buffer.from(text, 'utf16le');
      if (order === 'be') units.swap16();
      return Buffer.concat([Buffer.from(bom), units]);
    };
    const notes = ['Material', ...Array.from({ length: 11 }, (_, i) => `item ${i}: fita`)].join('\r\n');
    const cases = [
      ['the example', example, null],
      ['the example ended by an end-of-file mark', Buffer.concat([example, Buffer.from([0x1a])]), null],
      ['a number with its unit glued on', Buffer.from(exampleText.replace('80 ', '80m'), 'latin1'), null],
      ['UTF-16 from Notepad', utf16(exampleText, [0xff, 0xfe], 'le'), 'refusedUtf16'],
      ['UTF-16, big-endian', utf16(exampleText, [0xfe, 0xff], 'be'), 'refusedUtf16'],
      ['UTF-16 without its mark', utf16(exampleText, [], 'le'), 'refusedUtf16'],
      ['a picture', readFileSync(join(ROOT, 'web/icons/icon-192.png')), 'refusedBinary'],
      [
        'a control byte in text',
        Buffer.from(exampleText.replace('80 ', '80\x02'), 'latin1'),
        'refusedBinary',
      ],
      ["the program's report", encodeCp1252(reportStart.join('\r\n')).bytes, 'refusedReport'],
      ['notes of twelve lines', Buffer.from(notes), 'refusedNumbers'],
      ['the index file', readFileSync(join(ROOT, 'examples/Trovel_1p1_dados.txt')), 'caseUnreadable'],
    ];
    for (const [name, bytes, refused] of cases) {
      const read = caseFromFile(new Uint8Array(bytes));
      assert.equal(read.refused ?? null, refused, name);
      if (!refused) assert.equal(read.values.titulo, 'Voo 1 do modelo Falcão, motor A8-3', name);
    }
    assert.deepEqual(caseFromFile(Buffer.from(notes)).params, { n: 8 });
  });

  test('a pasted text: the same checks, with a word for control characters', async () => {
    const { caseFromText } = await import('../src/opened-case.mjs');
    assert.equal(caseFromText(exampleText).values.LO, '80');
    assert.equal(caseFromText(reportStart.join('\n')).refused, 'refusedReport');
    assert.equal(caseFromText(exampleText.replace('80 ', '80\0')).refused, 'refusedControl');
    // Four of the eight measurements unreadable is still a case file to correct.
    const four = exampleText
      .replace('9.79', 'x')
      .replace('4.1', 'x')
      .replace('12.6', 'x')
      .replace('80 ', 'x ');
    assert.equal(caseFromText(four).refused, undefined);
    assert.deepEqual(caseFromText(four.replace('41.5', 'x')), {
      refused: 'refusedNumbers',
      params: { n: 5 },
    });
  });
});

describe('a deleted flight put back', () => {
  test('in its place, under its own id, once', () => {
    const store = new Map();
    const log = new FlightLog({ getItem: (k) => store.get(k) ?? null, setItem: (k, v) => store.set(k, v) });
    for (const titulo of ['a', 'b', 'c']) log.add({ ...EXAMPLE, titulo, time: 't', heights: {}, u: {} });
    const [, b] = log.list();
    log.remove(b.id);
    log.restore(b, 1);
    log.restore(b, 1);
    assert.deepEqual(
      log.list().map((f) => f.titulo),
      ['a', 'b', 'c'],
    );
    assert.equal(log.list()[1].id, b.id);
    assert.deepEqual(new FlightLog({ getItem: (k) => store.get(k) ?? null }).list(), log.list(), 'stored');
  });
});
