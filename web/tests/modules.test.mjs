// The page's modules that need no browser: the files it writes and reads,
// the warnings, the reading of the five numbers and the CSV.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  CASE_FIELDS,
  EXAMPLE,
  INDEX_FILE_NAME,
  caseFileBytes,
  indexFileBytes,
  numberText,
  quotedText,
} from '../src/case-file.mjs';
import { readingNote } from '../src/case-check.mjs';
import { programReading } from '../src/case-reading.mjs';
import { byteText, decodeCp1252, decodeTextFile, encodeCp1252 } from '../src/cp1252.mjs';
import { csvRows, csvText } from '../src/csv.mjs';
import { ESTIMATES } from '../src/estimates.mjs';
import { FlightLog } from '../src/flights.mjs';
import { translator } from '../src/i18n.mjs';
import { Calculator } from '../src/core.mjs';
import { caseFromFile, caseFromText, caseValues } from '../src/opened-case.mjs';
import { outcomeOf } from '../src/outcome.mjs';
import { PRECISIONS } from '../src/precisions.mjs';
import { readFlight } from '../src/reading.mjs';
import { flightWarnings } from '../src/warnings.mjs';
import { EXAMPLE_FORM, ROOT } from './support.mjs';

// The core as the page loads it, from the web build.
const { createTrovel } = await import(join(ROOT, 'build/web/trovel.mjs'));
const trovel = await createTrovel();
const facts = trovel.facts();
const calculator = new Calculator(trovel);
// A case file's text as the page reads it, with the program's reader.
const readCase = (name) => (bytes) => calculator.readCase(bytes, name);
const readText = (text, name = 'caso1.txt') => programReading(text, readCase(name), facts.caseFile);
const valuesOf = (opened) =>
  opened.refused ? opened : caseValues(opened.text, readCase('c.txt'), facts.caseFile);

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
    assert.deepEqual(readText(text), { values, refusal: null });
  });

  test('blank lines, comments, quotes and a comma in a number', () => {
    const text =
      '\n  \'meu relat\u00f3rio.txt\' nome\n9,81 g\n\n5.0\n11.5, tI\n60/LO\n52.5\n25\n30\n120\n"Caixa d\'\u00e1gua ""X""" t\n';
    assert.deepEqual(readText(text).values, {
      caso: 'meu relatório.txt',
      g: '9,81',
      tH: '5',
      tI: '11.5',
      LO: '60',
      alfa: '52.5',
      LI: '25',
      gama: '30',
      lambda: '120',
      titulo: 'Caixa d\'água "X"',
    });
    assert.equal(readText('relatorio1.txt\n9.81\n'), null);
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

  test("the observer distance warning gives the guide's range", async () => {
    const { translator } = await import('../src/i18n.mjs');
    const [w] = flightWarnings({ ...EXAMPLE, LO: '20' });
    assert.match(
      translator('pt')(w.key, w.params),
      /^Para a altura esperada de 82 m .* entre 41 e 329 m de L/,
    );
  });
});

describe('reading the five numbers', () => {
  test('the bundled example: parachute, angle estimates and ideal 2 agree, trust A to C', () => {
    const heights = { Hi1: 194.2825, Hi2: 82.28495, HA: 70.77802, HB: 73.75811, HC: 72.35584 };
    const said = readFlight(facts, {
      heights,
      recovery: 12.6 / 8.2,
      uncertainties: { Hi1: 1.0, HA: 1.9, HB: 2.2, HC: 2.5 },
      shares: { HA: { LO: 0.1, alfa: 0.9 } },
    });
    assert.deepEqual(
      said.map((s) => s.key),
      [
        'readParachute',
        'readIdeal1Parachute',
        'readAngleAgree',
        'readTimeAgree',
        'readTrustRange',
        'readMostPrecise',
        'readDominant',
      ],
    );
    assert.deepEqual(said[6].params, { name: 'HA', input: 'alfa', share: { n: 90, digits: 0 } });
    assert.deepEqual(said[0].params.r, { n: 12.6 / 8.2, digits: 2 });
    assert.deepEqual(said[4].params, {
      list: ['HA', 'HB', 'HC'],
      low: { n: 70.77802, digits: 1 },
      high: { n: 73.75811, digits: 1 },
    });
    assert.deepEqual(said[5].params, { name: 'HA', u: { n: 1.9, digits: 1 } });
  });

  test('with a parachute and B, C far from A, only A is trusted', () => {
    const said = readFlight(facts, { heights: { Hi2: 60, HA: 70, HB: 100, HC: 95 }, recovery: 1.6 });
    assert.deepEqual(
      said.map((s) => s.key),
      ['readParachute', 'readAngleDisagree', 'readTimeAgree', 'readTrustA'],
    );
    assert.deepEqual(said[1].params.list, ['HB', 'HC']);
  });

  test('a failed method C is left out', () => {
    const said = readFlight(facts, { heights: { Hi1: 1, Hi2: 82, HA: 70, HB: 73 }, recovery: null });
    assert.deepEqual(said.find((s) => s.key === 'readTrustRange').params, {
      list: ['HA', 'HB'],
      low: { n: 70, digits: 1 },
      high: { n: 73, digits: 1 },
    });
  });
});

describe("the core's thresholds in the reading", () => {
  const keys = (heights, recovery) => readFlight(facts, { heights, recovery }).map((s) => s.key);

  test('slowed above the threshold, not at it; agreeing up to the closure, not beyond', () => {
    const angles = { HA: 100, HB: 110, HC: 105 };
    assert.equal(keys(angles, 1.3)[0], 'readBallistic');
    assert.equal(keys(angles, 1.31)[0], 'readParachute');
    // 122 - 100 is 9.9 % of their sum; 123 - 100 is 10.3 %.
    assert.ok(keys({ HA: 100, HB: 122 }, 1).includes('readAngleAgree'));
    assert.ok(keys({ HA: 100, HB: 123 }, 1).includes('readAngleDisagree'));
  });

  test('the texts say them in each language', () => {
    const heights = { Hi1: 194.2825, Hi2: 82.28495, HA: 70.77802, HB: 73.75811, HC: 72.35584 };
    const said = readFlight(facts, { heights, recovery: 12.6 / 8.2 });
    const texts = (language) => said.slice(0, 3).map(({ key, params }) => translator(language)(key, params));
    assert.deepEqual(texts('pt'), [
      'Indicador de recuperação tI/(2·tH) = 1,54: bem acima de 1,3, o modelo desceu de paraquedas ou fita.',
      'Com paraquedas ou fita, o ideal 1 não mede a altura: desconsidere-o.',
      'HA, HB e HC concordam (diferença de no máximo 10% da soma): a posição do apogeu pouco importa.',
    ]);
    assert.deepEqual(
      texts('en')[0],
      'Recovery indicator tI/(2·tH) = 1.54: well above 1.3, the model came down on a parachute or streamer.',
    );
    const far = readFlight(facts, { heights: { ...heights, Hi1: 99 }, recovery: 1 }).find(
      (s) => s.key === 'readIdeal1Far',
    );
    assert.equal(
      translator('en')(far.key, far.params),
      'Ideal 1 (99.0 m) lies far from HA, HB and HC, by more than 10% of their sum: do not use ideal 1 for this flight.',
    );
  });
});

describe("what the page states before its core has loaded, held equal to the core's facts()", () => {
  test('the index file, the case file layout, the estimates and the precision defaults', () => {
    assert.equal(INDEX_FILE_NAME, facts.indexFile);
    const layout = CASE_FIELDS.map(({ key, kind, max }) =>
      kind === 'text' ? { name: key, kind, length: max } : { name: key, kind },
    );
    assert.deepEqual(layout, facts.caseFile);
    assert.deepEqual(
      ESTIMATES,
      facts.methods.map((method) => method.name),
    );
    const defaults = Object.fromEntries(
      PRECISIONS.map(({ key, fallback, scale }) => [key, fallback * scale]),
    );
    assert.deepEqual(defaults, facts.precisions);
  });
});

describe("a run's outcome, taken from the core's own account of it", () => {
  const outcome = (changes) => {
    const flight = { ...EXAMPLE, ...changes };
    return outcomeOf(calculator.run(flight, {}, caseFileBytes(flight).bytes), facts);
  };

  test('the five heights at full precision, in the order of the report, with their uncertainties', () => {
    const { methods, heights, failure, analysis, doubts, reading, report } = outcome({});
    assert.deepEqual(methods, ['Hi1', 'Hi2', 'HA', 'HB', 'HC']);
    // The report writes 7 digits (1.942825E+02); the page has the run's own numbers.
    const written = { Hi1: 194.2825, Hi2: 82.28495, HA: 70.77802, HB: 73.75811, HC: 72.35584 };
    for (const [name, value] of Object.entries(written)) {
      assert.ok(Math.abs(heights[name] - value) < 5e-5 * value, `${name} ${heights[name]}`);
      assert.notEqual(heights[name], value, `${name} at full precision`);
    }
    assert.ok(Math.abs(heights.Hi1 - 194.28255) < 1e-9, String(heights.Hi1));
    assert.deepEqual(doubts, { reasons: [], byMethod: {} });
    assert.deepEqual(
      reading.map((sentence) => sentence.key),
      ['readParachute', 'readIdeal1Parachute', 'readAngleAgree', 'readTimeAgree', 'readTrustRange'].concat([
        'readMostPrecise',
        'readDominant',
        'readDecide',
      ]),
    );
    assert.equal(failure, null);
    assert.equal(analysis.recovery, 12.6 / (2 * 4.1));
    assert.equal(outcome({}).slowedDescent, true, 'a parachute: ideal 1 is to be disregarded');
    assert.equal(outcome({ tI: '8.6' }).slowedDescent, false, 'ballistic');
    assert.deepEqual(Object.keys(analysis.uncertainties), ['Hi1', 'Hi2', 'HA', 'HB', 'HC']);
    assert.equal(latin1(report).split('\r\n').length, 63);
  });

  test("a failure: its number and the program's own lines; the heights computed before it stand", () => {
    const stopped = outcome({ tI: '0' });
    assert.deepEqual(stopped.failure, {
      code: 'M6103',
      text: 'run-time error M6103: MATH\n- floating-point error: divide by zero\n',
    });
    assert.deepEqual(Object.keys(stopped.heights), ['Hi1', 'Hi2', 'HA', 'HB']);
    assert.equal(stopped.analysis.recovery, 0);
    assert.equal(latin1(stopped.report).split('\r\n').length, 47);

    const unread = outcome({ g: '9.7x' });
    assert.equal(unread.failure.code, 'F6103');
    assert.ok(unread.failure.text.startsWith('run-time error F6103: READ(caso1.txt)\n- line 2 (g): '));
    assert.deepEqual([unread.heights, unread.report, unread.reading], [{}, null, []]);
    assert.deepEqual(unread.analysis, { uncertainties: {}, shares: {}, recovery: null });
  });

  test('the heights are judged on the inputs as the program read them', () => {
    const upright = outcome({ alfa: '9e1' });
    assert.deepEqual(Object.keys(upright.doubts.byMethod), ['HA', 'HB', 'HC']);
    assert.deepEqual(upright.doubts.byMethod.HA[0].params.value, { n: 90, digits: 'auto' });
    assert.equal(upright.reading[0].key, 'readLeftOut');
  });
});

describe("the core's analysis with what the user tells of the flight", () => {
  const exampleBytes = caseFileBytes(EXAMPLE).bytes;
  const analyze = (settings) => trovel.analyze(exampleBytes, settings, 'caso1.txt');

  test('a plain precisions object stands for the precisions, as the page passes them', () => {
    const precisions = { elevation: 1, time: 0.3 };
    assert.deepEqual(analyze(precisions), analyze({ precisions }));
    assert.notDeepEqual(analyze(precisions), analyze({}));
  });

  test('the device seen and the wind choose the model errors; the best estimate lies in its interval', () => {
    const seen = analyze({ recovery: 'parachute', wind: { speed: 6, from: 45 }, eyeHeight: 1.6 });
    assert.deepEqual(seen.best.conditions, {
      descent: 'parachute',
      wind: 'above 5 m/s',
      impact: seen.best.conditions.impact,
    });
    assert.deepEqual(analyze({}).best.conditions.descent, 'slowed');
    const { height, low, high } = seen.best;
    assert.ok(low < height && height < high, JSON.stringify(seen.best));
    const weights = seen.estimates.map((e) => e.weight);
    assert.ok(Math.abs(weights.reduce((a, b) => a + b) - 1) < 1e-12, String(weights));
    assert.equal(seen.estimates[0].reason, 'slowed-descent');
  });

  test('a setting that means nothing is refused, not taken for none', () => {
    for (const settings of [
      { recovery: 'balloon' },
      { wind: { speed: -2 } },
      { wind: { speed: 3, from: 'north' } },
      { eyeHeight: Number.NaN },
    ]) {
      assert.throws(() => analyze(settings), RangeError, JSON.stringify(settings));
    }
  });
});

describe('flights and CSV', () => {
  test('fields with commas, quotes and line ends come back as they were', () => {
    const rows = [['a', 'b,c', 'd"e', 'f\r\ng', 'h;i', '']];
    const cells = (text, separator) => [...csvRows(text, separator)].map((r) => r.cells);
    for (const separator of [',', ';']) assert.deepEqual(cells(csvText(rows, separator), separator), rows);
    assert.deepEqual(cells('\uFEFFx,y\r\n1,2', ','), [
      ['x', 'y'],
      ['1', '2'],
    ]);
  });

  test('export: UTF-8 with a byte-order mark, a header row, a decimal point; import gives the same list', async () => {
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
    const bytes = log.csvBytes('en');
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
    assert.equal((await fresh.importCsv(new TextDecoder().decode(bytes))).found, 1);
    const strip = (list) => list.map(({ id, ...rest }) => rest);
    assert.deepEqual(strip(fresh.list()), strip(log.list()));
    assert.equal((await fresh.importCsv('a,b\r\n1,2\r\n')).failure, 'notFlightsCsv');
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
    const distances = sideDistances({ ...EXAMPLE, alfa: '41,5' });
    assert.ok(Math.abs(distances.A - 80) < 1e-9);
    assert.ok(Math.abs(distances.B - 83.36838) < 5e-5, String(distances.B));
    assert.ok(Math.abs(distances.C - 81.7834) < 5e-5, String(distances.C));
    // North up, east right: O at azimuth 15 lies north-north-east of L.
    const observer = planPoints(EXAMPLE).O;
    assert.ok(
      Math.abs(observer.east - 20.7055) < 1e-4 && Math.abs(observer.north - 77.2741) < 1e-4,
      JSON.stringify(observer),
    );
    assert.deepEqual(
      Object.keys(planPoints({ ...EXAMPLE, tI: '0' })),
      ['L', 'O', 'I', 'B'],
      'no point C without tI',
    );
  });
});

describe('what the page backs, and how it says it', () => {
  // The five heights of the native program's reports for these inputs.
  const SITE = { g: 9.79, tH: 4.1, tI: 12.6, LO: 80, alfa: 41.5 };
  const PARACHUTE_HI = { Hi1: 194.2825, Hi2: 82.28495 };
  // Under a parachute with no angle method left: only ideal 2 remains to read.
  const noAngleMethod = (reason) => [
    `readLeftOut HA HB HC ${reason}`,
    'readParachute',
    'readIdeal1Parachute',
    'readTrustNone',
    'readMostPrecise Hi2',
  ];
  // Each reading told in short: a sentence's key, then the estimates it names.
  const told = (said) =>
    said.map(({ key, params }) =>
      [key, ...[params.list, params.name, params.reason?.key].flat().filter(Boolean)].join(' '),
    );
  const readingOf = async (c) => {
    const { doubtsOf } = await import('../src/trust.mjs');
    const inputs = { ...SITE, ...c.inputs };
    const doubts = doubtsOf(inputs, c.heights, facts.methods);
    const recovery = inputs.tI / (2 * inputs.tH);
    return told(readFlight(facts, { heights: c.heights, recovery, uncertainties: c.u, doubts }));
  };

  test('an absurd input leaves its methods out of the trusted range and of the most precise; ideal 1 is read by its distance', async () => {
    const cases = [
      {
        name: 'Hi1 twice HA on a ballistic flight',
        inputs: { tI: 9, alfa: 30 },
        heights: { Hi1: 99.12375, Hi2: 82.28495, HA: 46.18802, HB: 48.13275, HC: 47.87682 },
        u: { Hi1: 4.4, Hi2: 8.0, HA: 1.0, HB: 1.2, HC: 1.2 },
        told: [
          'readBallistic',
          'readIdeal1Far HA HB HC',
          'readAngleAgree HA HB HC',
          'readTimeDisagree HA HB HC',
          'readTrustRange HA HB HC',
          'readMostPrecise HA',
        ],
      },
      {
        name: 'alfa = 90',
        inputs: { alfa: 90 },
        heights: { ...PARACHUTE_HI, HA: 1.306499e18, HB: 1.361509e18, HC: 1.335624e18 },
        u: { Hi1: 6.2, Hi2: 8.0, HA: 1.3e16, HB: 1.9e16, HC: 1.6e16 },
        told: noAngleMethod('doubtElevation'),
      },
      {
        name: 'alfa = 0',
        inputs: { alfa: 0 },
        heights: { ...PARACHUTE_HI, HA: 0, HB: 0, HC: 0 },
        u: { Hi1: 6.2, Hi2: 8.0, HA: 0.7, HB: 0.7, HC: 0.7 },
        told: noAngleMethod('doubtElevation'),
      },
      {
        name: 'alfa = -10',
        inputs: { alfa: -10 },
        heights: { ...PARACHUTE_HI, HA: -14.10616, HB: -14.70009, HC: -14.42062 },
        u: { Hi1: 6.2, Hi2: 8.0, HA: 0.7, HB: 0.8, HC: 0.8 },
        told: noAngleMethod('doubtElevation'),
      },
      {
        name: 'LO = 0',
        inputs: { LO: 0 },
        heights: { ...PARACHUTE_HI, HA: 0, HB: 15.48269, HC: 10.07604 },
        u: { Hi1: 6.2, Hi2: 8.0, HA: 0, HB: 0.3, HC: 0.6 },
        told: noAngleMethod('doubtDistance'),
      },
      {
        name: 'g = -0',
        inputs: { g: -0 },
        heights: { Hi1: 0, Hi2: 0, HA: 70.77802, HB: 73.75811, HC: 72.35584 },
        u: { Hi1: 0.2, Hi2: 0.1, HA: 1.4, HB: 1.6, HC: 1.5 },
        told: [
          'readLeftOut Hi1 Hi2 doubtGravity',
          'readParachute',
          'readAngleAgree HA HB HC',
          'readTrustRange HA HB HC',
          'readMostPrecise HA',
        ],
      },
      {
        name: 'LO = 500 on a ballistic flight',
        inputs: { LO: 500, tI: 9 },
        heights: { Hi1: 99.12375, Hi2: 82.28495, HA: 442.3626, HB: 443.98, HC: 443.8146 },
        u: { Hi1: 4.4, Hi2: 8.0, HA: 8.9, HB: 9.0, HC: 9.0 },
        told: [
          'readBallistic',
          'readIdeal1Far HA HB HC',
          'readAngleAgree HA HB HC',
          'readTimeDisagree HA HB HC',
          'readTrustRange HA HB HC',
          'readMostPrecise HA',
        ],
      },
      {
        name: 'LO = 500 under a parachute',
        inputs: { LO: 500 },
        heights: { ...PARACHUTE_HI, HA: 442.3626, HB: 443.98, HC: 443.3545 },
        u: { Hi1: 6.2, Hi2: 8.0, HA: 8.9, HB: 9.0, HC: 9.0 },
        told: [
          'readParachute',
          'readIdeal1Parachute',
          'readAngleAgree HA HB HC',
          'readTimeDisagree HA HB HC',
          'readTrustRange HA HB HC',
          'readMostPrecise HA',
        ],
      },
      {
        name: 'ideal 1 a little above the angle methods, ballistic',
        inputs: { tI: 8.6 },
        heights: { Hi1: 90.5, Hi2: 82.28495, HA: 80.1, HB: 82.0, HC: 81.2 },
        u: { Hi1: 4.2, Hi2: 8.0, HA: 1.6, HB: 1.7, HC: 1.7 },
        told: [
          'readBallistic',
          'readIdeal1High HA HB HC',
          'readAngleAgree HA HB HC',
          'readTimeAgree HA HB HC',
          'readTrustRange HA HB HC',
          'readMostPrecise HA',
        ],
      },
      {
        name: 'ideal 2 agreeing and the most precise',
        inputs: {},
        heights: { ...PARACHUTE_HI, HA: 79.0, HB: 81.0, HC: 80.0 },
        u: { Hi1: 6.2, Hi2: 0.9, HA: 1.6, HB: 1.7, HC: 1.7 },
        told: [
          'readParachute',
          'readIdeal1Parachute',
          'readAngleAgree HA HB HC',
          'readTimeAgree HA HB HC',
          'readTrustRange HA HB HC',
          'readMostPrecise Hi2',
        ],
      },
    ];
    for (const c of cases) assert.deepEqual(await readingOf(c), c.told, c.name);
  });

  test('which heights are doubted, and why', async () => {
    const { doubtsOf } = await import('../src/trust.mjs');
    const all = { Hi1: 1, Hi2: 1, HA: 1, HB: 1, HC: 1 };
    const doubted = (inputs, heights = all) =>
      Object.fromEntries(
        Object.entries(doubtsOf({ ...SITE, ...inputs }, heights, facts.methods).byMethod).map(
          ([n, reasons]) => [n, reasons.map((r) => r.key).join(' ')],
        ),
      );
    const cases = [
      [{}, {}],
      [{ alfa: 89.9 }, {}],
      [{ alfa: 90 }, { HA: 'doubtElevation', HB: 'doubtElevation', HC: 'doubtElevation' }],
      [{ alfa: 0 }, { HA: 'doubtElevation', HB: 'doubtElevation', HC: 'doubtElevation' }],
      [{ LO: 0 }, { HA: 'doubtDistance', HB: 'doubtDistance', HC: 'doubtDistance' }],
      [{ g: 9.7 }, {}],
      [{ g: 9.9 }, {}],
      [{ g: 9.69 }, { Hi1: 'doubtGravity', Hi2: 'doubtGravity' }],
      [{ g: 0 }, { Hi1: 'doubtGravity', Hi2: 'doubtGravity' }],
      [{ tI: 0 }, { Hi1: 'doubtTime', HC: 'doubtTime' }],
      [{ tH: -1 }, { Hi2: 'doubtTime', HC: 'doubtTime' }],
      [
        { tI: 0, g: 20 },
        { Hi1: 'doubtGravity doubtTime', Hi2: 'doubtGravity', HC: 'doubtTime' },
      ],
    ];
    for (const [inputs, expected] of cases)
      assert.deepEqual(doubted(inputs), expected, JSON.stringify(inputs));
    assert.deepEqual(doubted({}, { ...all, HB: Infinity }), { HB: 'doubtNotFinite' });
    const [reason] = doubtsOf({ ...SITE, tI: 0 }, all, facts.methods).byMethod.Hi1;
    assert.equal(
      translator('pt')(reason.key, reason.params),
      'Não é um resultado: tI = 0 s, e o tempo precisa ser maior que zero.',
    );
    const [gravity] = doubtsOf({ ...SITE, g: 0 }, all, facts.methods).byMethod.Hi2;
    assert.equal(
      translator('en')(gravity.key, gravity.params),
      'Do not trust it: g = 0 m/s² lies outside 9.7 to 9.9 m/s².',
    );
  });

  test('the form warns of the same ranges, and says in words what it cannot show', () => {
    const warningsOf = (changes) =>
      flightWarnings({ ...EXAMPLE, ...changes }).map((w) => `${w.field}:${w.key}`);
    const cases = [
      [{ alfa: '90' }, ['alfa:warnElevation']],
      [{ alfa: '0' }, ['alfa:warnElevation']],
      [{ LO: '0' }, ['LO:warnDistancePositive']],
      [{ g: '9,6' }, ['g:warnGravity']],
      [{ g: '-0' }, ['g:warnGravity']],
      [{ g: '9,9' }, []],
      [{ tH: '1e308', tI: '1.5e308' }, ['tH:warnExpectedTooLarge']],
    ];
    for (const [changes, expected] of cases)
      assert.deepEqual(warningsOf(changes), expected, JSON.stringify(changes));
    const t = translator('pt');
    const big = flightWarnings({ ...EXAMPLE, LO: '1', tH: '1e5', tI: '2e5' }).find(
      (w) => w.key === 'warnObserverDistance',
    );
    assert.equal(
      t(big.key, big.params),
      'Para a altura esperada de 4,895 × 10¹⁰ m (pelo tempo tH), o guia recomenda o observador entre 2,447 × 10¹⁰ e 1,958 × 10¹¹ m de L: fora disso, o erro do ângulo cresce.',
    );
  });

  test('numbers beyond a sensible range are written with an exponent, in each language; what is no number in words', () => {
    const pt = translator('pt').number;
    const en = translator('en').number;
    const cases = [
      [194.2825, 1, '194,3', '194.3'],
      [157494.0, 1, '157.494,0', '157,494.0'],
      [999999.9, 1, '999.999,9', '999,999.9'],
      [7819352, 1, '7,819 × 10⁶', '7.819 × 10⁶'],
      [9999999, 1, '1 × 10⁷', '1 × 10⁷'],
      [8.847253e307, 1, '8,847 × 10³⁰⁷', '8.847 × 10³⁰⁷'],
      [-1.41e18, 1, '-1,41 × 10¹⁸', '-1.41 × 10¹⁸'],
      [0, 1, '0,0', '0.0'],
      [-0, 'auto', '0', '0'],
      [0.04, 1, '4 × 10⁻²', '4 × 10⁻²'],
      [1e-300, 2, '1 × 10⁻³⁰⁰', '1 × 10⁻³⁰⁰'],
      [0.05, 1, '0,1', '0.1'],
      [90, 'auto', '90', '90'],
      [41.5, 'auto', '41,5', '41.5'],
      [9.79, 'auto', '9,79', '9.79'],
      [Infinity, 1, 'infinito', 'infinite'],
      [NaN, 1, 'indefinido', 'undefined'],
    ];
    for (const [x, digits, inPt, inEn] of cases) {
      assert.equal(pt(x, digits), inPt, `pt ${x}`);
      assert.equal(en(x, digits), inEn, `en ${x}`);
    }
  });

  test('lists end with "e" in Portuguese and "and" in English', () => {
    const params = { list: ['HA', 'HB', 'HC'], low: { n: 70.8, digits: 1 }, high: { n: 73.8, digits: 1 } };
    assert.equal(
      translator('pt')('readTrustRange', params),
      'Para este voo, confie em HA, HB e HC: o apogeu ficou entre 70,8 e 73,8 m acima do olho do observador.',
    );
    assert.equal(
      translator('en')('readTrustRange', params),
      'For this flight, trust HA, HB and HC: the apogee was between 70.8 and 73.8 m above the observer’s eye.',
    );
    assert.equal(
      translator('pt')('readTimeAgree', { list: ['HA'] }).split(':')[0],
      'O ideal 2 concorda com HA',
    );
  });

  test('the Portuguese texts say what they mean; the case file writes "voo"', async () => {
    const { PT } = await import('../src/texts-pt.mjs');
    const { EN } = await import('../src/texts-en.mjs');
    const faults = [
      ['ignore: paraquedas', PT],
      ['de outro jeito que a página', PT],
      ['ao lado do vento', PT],
      ['a leitura de lambda chega ao título', PT],
      ['HB e HC o apogeu no solo', PT],
      ['o guia põe o observador', PT],
      ['a volta do cronômetro', PT],
      ['Nome do caso', PT],
      ['nome do caso', PT],
      ['ignore: parachute', EN],
      ['the read of lambda reaches the title', EN],
      ['off to the side of the wind', EN],
    ];
    for (const [phrase, table] of faults) {
      const found = Object.entries(table).filter(([, text]) => text.includes(phrase));
      assert.deepEqual(found, [], phrase);
    }
    assert.deepEqual(
      Object.entries(PT).filter(([, text]) => /^Ideal 2 [a-z]/.test(text)),
      [],
      'a sentence begins "O ideal 2"',
    );
    const expected = [
      ['ignoreParachute', 'desconsidere: desceu de paraquedas'],
      ['label_caso', 'Nome do arquivo do relatório'],
      ['hint_tH', 'Da decolagem ao apogeu: o tempo parcial (volta) do cronômetro (s).'],
    ];
    for (const [key, text] of expected) assert.equal(PT[key], text, key);
    for (const [key, phrase] of [
      ['caseReadDiffers', 'de um jeito diferente da página'],
      ['readAngleDisagree', 'com o observador de lado em relação ao vento'],
      ['advice_F6504', 'lambda acaba sendo lido na linha do título'],
      ['figPlanDesc', 'HB e HC a projeção do apogeu no solo'],
      ['warnObserverDistance', 'o guia recomenda o observador entre'],
    ])
      assert.ok(PT[key].includes(phrase), `${key}: ${PT[key]}`);

    const lines = latin1(caseFileBytes(EXAMPLE).bytes).split('\r\n');
    assert.equal(lines[2], '4.1                tH: tempo de voo at\xe9 o trovel (s)');
    assert.equal(lines[3], '12.6               tI: tempo de voo at\xe9 o impacto (s)');
  });

  test('names Windows refuses: each forbidden character and each device, by the rule of trovel.exe and of Windows', async () => {
    const { refusedName } = await import('../src/windows-names.mjs');
    const said = (name) => {
      const problem = refusedName(name);
      return problem && translator('pt')(problem.key, problem.params);
    };
    const character = (c) =>
      `O Windows não aceita o caractere ${c} num nome de arquivo: o trovel.exe não conseguiria abri-lo. Deixe de fora os caracteres : * ? " < > |.`;
    const cases = [
      ['relatorio1.txt', null],
      ['rel*1.txt', character('*')],
      ['a:b.txt', character(':')],
      ['a<b', character('<')],
      ['a>b', character('>')],
      ['a|b', character('|')],
      ['a"b', character('"')],
      ['quanto?.txt', character('?')],
      [
        'CON',
        '"CON" não é um arquivo para o trovel.exe: é o dispositivo CON (o console). Escolha outro nome.',
      ],
      [
        'aux.txt',
        '"aux.txt" não é um arquivo para o trovel.exe: é o dispositivo AUX (uma porta serial). Escolha outro nome.',
      ],
      [
        'nul.tar.gz',
        '"nul.tar.gz" não é um arquivo para o trovel.exe: é o dispositivo NUL (o nulo, que descarta tudo). Escolha outro nome.',
      ],
      [
        'Lpt1.txt',
        '"Lpt1.txt" não é um arquivo para o trovel.exe: é o dispositivo LPT1 (uma porta de impressora). Escolha outro nome.',
      ],
      [
        'com9',
        '"com9" não é um arquivo para o trovel.exe: é o dispositivo COM9 (uma porta serial). Escolha outro nome.',
      ],
      [
        'user',
        '"user" não é um arquivo para o trovel.exe: é o dispositivo USER (o console). Escolha outro nome.',
      ],
      [
        'err',
        '"err" não é um arquivo para o trovel.exe: é o dispositivo ERR (a saída de erros). Escolha outro nome.',
      ],
      // With an extension, ERR, LINE and USER are files for trovel.exe, and
      // Windows does not know them.
      ['err.txt', null],
      ['line.dat', null],
      ['user.txt', null],
      ['console.txt', null],
      ['com10', null],
      ['nula.txt', null],
    ];
    for (const [name, expected] of cases) assert.equal(said(name), expected, name);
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
      const read = valuesOf(caseFromFile(new Uint8Array(bytes)));
      assert.equal(read.refused ?? null, refused, name);
      if (!refused) assert.equal(read.values.titulo, 'Voo 1 do modelo Falcão, motor A8-3', name);
    }
    assert.deepEqual(valuesOf(caseFromFile(Buffer.from(notes))).params, { n: 8 });
  });

  test('a pasted text: the same checks, with a word for control characters', async () => {
    const pasted = (text) => valuesOf(caseFromText(text));
    assert.equal(pasted(exampleText).values.LO, '80');
    assert.equal(pasted(reportStart.join('\n')).refused, 'refusedReport');
    assert.equal(pasted(exampleText.replace('80 ', '80\0')).refused, 'refusedControl');
    // Four of the eight measurements unreadable is still a case file to correct.
    const four = exampleText
      .replace('9.79', 'x')
      .replace('4.1', 'x')
      .replace('12.6', 'x')
      .replace('80 ', 'x ');
    assert.equal(pasted(four).refused, undefined);
    assert.deepEqual(pasted(four.replace('41.5', 'x')), {
      refused: 'refusedNumbers',
      params: { n: 5 },
    });
  });

  test("the program's reading: a value it refuses as the person wrote it, the rest as it reads them", () => {
    const lines = ['r.txt', '9,81 g', "'4.1'", '1E999', '80m  LO', 'x', '35', '8E1', '110', "'Voo \u20ac'"];
    const read = readText(lines.join('\r\n') + '\r\n', 'caso7.txt');
    assert.deepEqual(read.values, {
      caso: 'r.txt',
      g: '9,81',
      tH: '4.1',
      tI: '1E999',
      LO: '80m',
      alfa: 'x',
      LI: '35',
      gama: '80',
      lambda: '110',
      titulo: 'Voo €',
    });
    const { number, statement, file, line, quantity } = read.refusal;
    assert.deepEqual([number, statement, file, line, quantity], ['F6103', 'READ', 'caso7.txt', 2, 'g']);
    // An empty value: an empty text, a zero.
    const empty = readText([',', ',', ...lines.slice(2)].join('\n').replace('1E999', '12.6'));
    assert.deepEqual([empty.values.caso, empty.values.g], ['', '0']);
    // A quote left open takes the rest of the file: the program finds no ten values.
    assert.equal(readText([...lines.slice(0, 9), "'Voo 1"].join('\n')), null);
    assert.equal(readText(''), null);
    // Nine values and an empty line: the title is missing, not empty.
    assert.equal(
      readText(['r.txt', '9.81', '4.1', '12.6', '80', '41.5', '35', '15', '110', '', ''].join('\n')),
      null,
    );
  });

  test('the page says where the program stops at the file, with its own failure line, or reads it otherwise', () => {
    const note = (text, caseFile) => {
      const read = readText(text, caseFile);
      return readingNote(calculator, { ...read.values, caseFile }, text, read.refusal);
    };
    const measurements = ['4.1', '12.6', '80', '41.5', '35', '15', '110', "'t'"];
    const stops = [
      ['caso7.txt', '9,81', 'run-time error F6103: READ(caso7.txt)'],
      ['meu caso \u00e9 \u20ac.txt', "'9.81'", 'run-time error F6504: READ(meu caso é €.txt)'],
      ['c.txt', '+,5e1', 'run-time error F6103: READ(c.txt)'],
    ];
    for (const [caseFile, g, failure] of stops) {
      const text = ['r.txt', g, ...measurements].join('\r\n') + '\r\n';
      assert.deepEqual(note(text, caseFile), { key: 'caseReadFails', params: { failure } }, caseFile);
      // The program's own first line on standard error.
      const folder = {
        [INDEX_FILE_NAME]: indexFileBytes({ caseFile }).bytes,
        [byteText(caseFile)]: encodeCp1252(text).bytes,
      };
      assert.equal(decodeCp1252(trovel.run({ folder }).stderr).split('\r\n')[1], failure, caseFile);
    }
    const example = ['r.txt', '9.81', ...measurements].join('\n');
    assert.equal(note(example, 'c.txt'), null);
    // A tab before a quoted title is part of the title for the program; the
    // page's file leaves it out.
    const tab = example.replace("'t'", "'\tt'");
    assert.deepEqual(note(tab, 'c.txt'), { key: 'caseReadDiffers', params: { line: 6 } });
    // Where the page's own file stops too (a measurement that is no number), the form's warning says it.
    for (const g of ['x', '9.81e999']) assert.equal(note(example.replace('9.81', g), 'c.txt'), null, g);
  });
});

describe('a deleted flight put back', () => {
  test('in its place, under its own id, once', () => {
    const store = new Map();
    const log = FlightLog.open({ getItem: (k) => store.get(k) ?? null, setItem: (k, v) => store.set(k, v) });
    const none = { Hi1: null, Hi2: null, HA: null, HB: null, HC: null };
    for (const titulo of ['a', 'b', 'c']) log.add({ ...EXAMPLE, titulo, time: 't', heights: none, u: none });
    const [, b] = log.list();
    log.remove(b.id);
    log.restore(b, 1);
    log.restore(b, 1);
    assert.deepEqual(
      log.list().map((f) => f.titulo),
      ['a', 'b', 'c'],
    );
    assert.equal(log.list()[1].id, b.id);
    assert.deepEqual(FlightLog.open({ getItem: (k) => store.get(k) ?? null }).list(), log.list(), 'stored');
  });
});

describe('kept flights: what storage holds, the CSV for spreadsheets, the remembered settings', () => {
  // A storage in memory with the operations of the browser's localStorage;
  // `refuse(key, value)` true makes setItem throw as a full storage does.
  const memoryStorage = (items = {}, refuse = () => false) => {
    const map = new Map(Object.entries(items));
    return {
      map,
      getItem: (k) => (map.has(k) ? map.get(k) : null),
      setItem: (k, v) => {
        if (refuse(k, String(v))) throw Object.assign(new Error('full'), { name: 'QuotaExceededError' });
        map.set(k, String(v));
      },
      removeItem: (k) => void map.delete(k),
      key: (i) => [...map.keys()][i] ?? null,
      get length() {
        return map.size;
      },
    };
  };
  // The bundled example as the page has stored it since flights were first kept.
  const STORED = {
    ...EXAMPLE_FORM,
    time: '2026-12-12T10:00:00.000Z',
    heights: { Hi1: 194.2825, Hi2: 82.28495, HA: 70.77802, HB: 73.75811, HC: null },
    u: { Hi1: 9.1, Hi2: 8.2, HA: 1.9, HB: 2.2, HC: null },
    id: 'mj1k2l3m-ab12cd',
  };
  const HEADER_PT =
    'time;caseFile;caso;g;tH;tI;LO;alfa;LI;gama;lambda;titulo;Hi1;u_Hi1;Hi2;u_Hi2;HA;u_HA;HB;u_HB;HC;u_HC';
  const withoutIds = (list) => list.map(({ id, ...rest }) => rest);
  const text = (bytes) => new TextDecoder('utf-8', { ignoreBOM: true }).decode(bytes);

  test('each stored entry is read on its own: the good ones listed, the bad ones counted, the list as it was set aside', () => {
    const second = { ...STORED, time: '2026-12-12T10:05:00.000Z', id: 'x2' };
    const stored = JSON.stringify([
      null,
      STORED,
      5,
      { ...STORED, time: 7 },
      { ...STORED, heights: null },
      { ...STORED, heights: { ...STORED.heights, Hi1: 'alto' } },
      { ...STORED, g: 9.79 },
      second,
    ]);
    const storage = memoryStorage({ 'trovel.flights': stored });
    const log = FlightLog.open(storage);
    assert.deepEqual(log.list(), [STORED, second]);
    assert.equal(log.leftOut, 6);
    assert.equal(log.listUnreadable, false);
    assert.deepEqual(log.unreadable(), [{ key: 'trovel.flights.unreadable.1', text: stored }]);
    assert.equal(storage.getItem('trovel.flights.unreadable.1'), stored);
    assert.deepEqual(JSON.parse(storage.getItem('trovel.flights')), [STORED, second]);
    // Opened again: the list is clean; what was set aside stays until discarded.
    const again = FlightLog.open(storage);
    assert.equal(again.leftOut, 0);
    assert.deepEqual(again.unreadable(), [{ key: 'trovel.flights.unreadable.1', text: stored }]);
    again.discardUnreadable('trovel.flights.unreadable.1');
    assert.deepEqual(FlightLog.open(storage).unreadable(), []);
  });

  test('an unreadable stored list is set aside under a key of its own, never written over', () => {
    for (const junk of ['[{"time":"2026-12-12T10:00', '{"voos":[]}', 'ÿþ[', '"texto"']) {
      const storage = memoryStorage({ 'trovel.flights': junk });
      const log = FlightLog.open(storage);
      assert.deepEqual(log.list(), [], junk);
      assert.equal(log.listUnreadable, true, junk);
      log.add({ ...STORED, id: undefined });
      assert.equal(storage.getItem('trovel.flights.unreadable.1'), junk, junk);
      assert.equal(JSON.parse(storage.getItem('trovel.flights')).length, 1, junk);
    }
    // A second unreadable list does not take the place of the first.
    const storage = memoryStorage({ 'trovel.flights': 'a', 'trovel.flights.unreadable.1': 'b' });
    const log = FlightLog.open(storage);
    assert.deepEqual(log.unreadable(), [
      { key: 'trovel.flights.unreadable.1', text: 'b' },
      { key: 'trovel.flights.unreadable.2', text: 'a' },
    ]);
  });

  test('a storage that refuses to set the unreadable list aside is not written over', () => {
    const storage = memoryStorage({ 'trovel.flights': '[{"cut' }, () => true);
    const log = FlightLog.open(storage);
    assert.deepEqual(log.unreadable(), [{ key: null, text: '[{"cut' }]);
    assert.throws(() => log.add({ ...STORED }));
    assert.equal(storage.getItem('trovel.flights'), '[{"cut');
    // One that takes the text aside but not the list: opened again, the
    // text is not set aside twice.
    const listRefused = memoryStorage({ 'trovel.flights': '[{"cut' }, (k) => k === 'trovel.flights');
    FlightLog.open(listRefused);
    assert.deepEqual(FlightLog.open(listRefused).unreadable(), [
      { key: 'trovel.flights.unreadable.1', text: '[{"cut' },
    ]);
  });

  test('export: in Portuguese ";" and decimal commas, in English "," and points', () => {
    const log = FlightLog.open(memoryStorage({ 'trovel.flights': JSON.stringify([STORED]) }));
    assert.equal(
      text(log.csvBytes('pt')),
      `\uFEFF${HEADER_PT}\r\n` +
        '2026-12-12T10:00:00.000Z;caso1.txt;relatorio1.txt;9,79;4,1;12,6;80;41,5;35;15;110;Voo 1 do modelo Falcão, motor A8-3;194,2825;9,1;82,28495;8,2;70,77802;1,9;73,75811;2,2;;\r\n',
    );
    assert.equal(
      text(log.csvBytes('en')),
      '\uFEFFtime,caseFile,caso,g,tH,tI,LO,alfa,LI,gama,lambda,titulo,Hi1,u_Hi1,Hi2,u_Hi2,HA,u_HA,HB,u_HB,HC,u_HC\r\n' +
        '2026-12-12T10:00:00.000Z,caso1.txt,relatorio1.txt,9.79,4.1,12.6,80,41.5,35,15,110,"Voo 1 do modelo Falcão, motor A8-3",194.2825,9.1,82.28495,8.2,70.77802,1.9,73.75811,2.2,,\r\n',
    );
  });

  test('no formula in a spreadsheet: a text cell a spreadsheet would run starts with an apostrophe; numbers stay numbers', async () => {
    // [title, its cell in English, g, its cell in English]
    const cases = [
      [
        '=HYPERLINK("http://x.example","clique")',
        '"\'=HYPERLINK(""http://x.example"",""clique"")"',
        '-2',
        '-2',
      ],
      ['+1+1', "'+1+1", '+2', "'+2"],
      ['-2+3', "'-2+3", '-2+3', "'-2+3"],
      ['@SUM(1+1)', "'@SUM(1+1)", '-1.5d1', "'-1.5d1"],
      ['\tx', "'\tx", '-.5', '-.5'],
      ['\rx', '"\'\rx"', '2E-3', '2E-3'],
      ["'abc", "'abc", '1.234,5', '"1.234,5"'],
      ["'=1+1", "''=1+1", '', ''],
      ["''+1", "'''+1", '=9.8', "'=9.8"],
      ['Voo 3', 'Voo 3', '9.81', '9.81'],
    ];
    const flights = cases.map(([titulo, , g], i) => ({
      ...STORED,
      titulo,
      g,
      time: `2026-12-12T10:0${i}:00.000Z`,
      id: `f${i}`,
    }));
    const log = FlightLog.open(memoryStorage({ 'trovel.flights': JSON.stringify(flights) }));
    const rows = text(log.csvBytes('en'))
      .split(/\r\n(?=2026)/)
      .slice(1);
    cases.forEach(([title, titleCell, g, gCell], i) => {
      assert.ok(rows[i].includes(`,relatorio1.txt,${gCell},4.1,`), `g ${JSON.stringify(g)} in ${rows[i]}`);
      assert.ok(rows[i].includes(`,110,${titleCell},194.2825,`), `${JSON.stringify(title)} in ${rows[i]}`);
    });
    assert.ok(text(log.csvBytes('pt')).includes(';relatorio1.txt;-,5;4,1;'), 'a number in Portuguese');
    // Imported back, in either language, the flights are the same.
    for (const language of ['pt', 'en']) {
      const fresh = FlightLog.open(memoryStorage());
      const result = await fresh.importCsv(text(log.csvBytes(language)));
      assert.deepEqual(result, { found: cases.length, duplicates: 0, refused: [], failure: null }, language);
      assert.deepEqual(withoutIds(fresh.list()), withoutIds(flights), language);
    }
  });

  test('import: each refused row with its line and why, the rest imported, flights already kept skipped', async () => {
    const row = (time, title, hi1 = '194,2825') =>
      `${time};caso1.txt;relatorio1.txt;9,79;4,1;12,6;80;41,5;35;15;110;${title};${hi1};9,1;82,28495;8,2;70,77802;1,9;73,75811;2,2;;`;
    const csv = [
      HEADER_PT,
      row('2026-12-12T11:00:00.000Z', 'novo'),
      row('2026-12-12T11:01:00.000Z', 'curto').slice(0, -1),
      row('2026-12-12T11:02:00.000Z', 'letras', '19x,4'),
      row('2026-12-12T10:00:00.000Z', 'Voo 1 do modelo Falcão, motor A8-3'),
      ';;;;',
      row('2026-12-12T11:03:00.000Z', '"duas\nlinhas"'),
      row('2026-12-12T11:00:00.000Z', 'novo'),
      row('2026-12-12T11:04:00.000Z', 'alto', '1e999'),
      row('2026-12-12T11:05:00.000Z', 'fim'),
    ].join('\n');
    const log = FlightLog.open(memoryStorage({ 'trovel.flights': JSON.stringify([STORED]) }));
    assert.deepEqual(await log.importCsv(csv), {
      found: 3,
      duplicates: 2,
      refused: [
        { line: 3, key: 'refusedCells', params: { found: 21, expected: 22 } },
        { line: 4, key: 'refusedNumber', params: { column: 'Hi1', value: '19x,4' } },
        { line: 10, key: 'refusedNumber', params: { column: 'Hi1', value: '1e999' } },
      ],
      failure: null,
    });
    assert.deepEqual(
      log.list().map((f) => [f.titulo, f.heights.Hi1]),
      [
        ['Voo 1 do modelo Falcão, motor A8-3', 194.2825],
        ['novo', 194.2825],
        ['duas\nlinhas', 194.2825],
        ['fim', 194.2825],
      ],
    );
    assert.equal((await log.importCsv('a,b\r\n1,2\r\n')).failure, 'notFlightsCsv');
  });

  test('an import the storage has no room for keeps nothing of the file, and nothing kept before is lost', async () => {
    const storage = memoryStorage({ 'trovel.flights': JSON.stringify([STORED]) }, (k, v) => v.length > 3000);
    const log = FlightLog.open(storage);
    const rows = Array.from(
      { length: 20 },
      (_, i) =>
        `2026-12-13T10:${String(i).padStart(2, '0')}:00.000Z;c.txt;r.txt;9,8;4;12;80;41;35;15;110;t;194;9;82;8;70;1;73;2;72;2`,
    );
    const result = await log.importCsv([HEADER_PT, ...rows].join('\r\n'));
    assert.deepEqual(result, { found: 20, duplicates: 0, refused: [], failure: 'storageFull' });
    assert.deepEqual(log.list(), [STORED]);
    assert.deepEqual(JSON.parse(storage.getItem('trovel.flights')), [STORED]);
  });

  test('instrument precisions are checked like the form: a number within its range, else the last good value stays', async () => {
    const { typedPrecision } = await import('../src/precisions.mjs');
    const cases = [
      ['elevation', '1,5', { value: 1.5 }],
      ['elevation', ' 0 ', { value: 0 }],
      ['elevation', '-1', { warning: 'precOutOfRange' }],
      ['elevation', 'NaN', { warning: 'precNotNumber' }],
      ['elevation', '', { warning: 'precNotNumber' }],
      ['elevation', '1e400', { warning: 'precOutOfRange' }],
      ['elevation', '1e308', { warning: 'precOutOfRange' }],
      ['elevation', '10', { value: 10 }],
      ['elevation', '10.5', { warning: 'precOutOfRange' }],
      ['g', '1e20', { warning: 'precOutOfRange' }],
      ['g', '0.05', { value: 0.05 }],
      ['azimuth', '360000', { warning: 'precOutOfRange' }],
      ['azimuth', '5', { value: 5 }],
      ['time', '0,3', { value: 0.3 }],
      ['time', '3', { warning: 'precOutOfRange' }],
      ['distance', '2', { value: 0.02 }],
      ['distance', '50', { warning: 'precOutOfRange' }],
    ];
    for (const [key, typed, expected] of cases) {
      const checked = typedPrecision(key, typed);
      assert.deepEqual(
        'value' in checked ? { value: checked.value } : { warning: checked.warning },
        expected,
        `${key} ${JSON.stringify(typed)}`,
      );
    }
  });

  test('remembered precisions: a stored value out of range or of the wrong kind falls back to its default, and is named', async () => {
    const { rememberedPrecisions } = await import('../src/precisions.mjs');
    const defaults = { elevation: 0.5, azimuth: 2, time: 0.2, distance: 0.01, g: 0.01 };
    const all = Object.keys(defaults);
    const cases = [
      [null, defaults, []],
      ['{"elevation":1.5,"distance":0.05}', { ...defaults, elevation: 1.5, distance: 0.05 }, []],
      [
        '{"elevation":1e308,"azimuth":-1,"time":0.3,"distance":"x","g":1e20}',
        { ...defaults, time: 0.3 },
        ['elevation', 'azimuth', 'distance', 'g'],
      ],
      ['{"azimuth":360000}', defaults, ['azimuth']],
      ['{"elev', defaults, all],
      ['[0.5]', defaults, all],
      ['7', defaults, all],
    ];
    for (const [stored, values, bad] of cases)
      assert.deepEqual(rememberedPrecisions(stored), { values, bad }, String(stored));
  });

  test('a remembered form that cannot be used is not used, and says so', async () => {
    const { rememberedForm } = await import('../src/remembered-form.mjs');
    const keys = ['caso', 'g', 'titulo'];
    const cases = [
      [null, { form: null, unreadable: false }],
      [
        '{"caso":"r.txt","g":"9,8","titulo":"t"}',
        { form: { caso: 'r.txt', g: '9,8', titulo: 't' }, unreadable: false },
      ],
      ['{"caso":"r.txt"}', { form: { caso: 'r.txt', g: '', titulo: '' }, unreadable: false }],
      ['{"caso":"r.txt","g":9.8}', { form: null, unreadable: true }],
      ['{"caso":null}', { form: null, unreadable: true }],
      ['["r.txt"]', { form: null, unreadable: true }],
      ['null', { form: null, unreadable: true }],
      ['{"caso":"r.t', { form: null, unreadable: true }],
    ];
    for (const [stored, expected] of cases)
      assert.deepEqual(rememberedForm(stored, keys), expected, String(stored));
  });

  test('a kept flight shows the time of day when it is from today, and the date too when it is not', async () => {
    const { keptWhen } = await import('../src/flight-time.mjs');
    const now = new Date(2026, 11, 12, 18, 0);
    const at = (...parts) => new Date(...parts).toISOString();
    assert.equal(keptWhen(at(2026, 11, 12, 9, 5), now, 'pt-BR'), '09:05');
    assert.equal(keptWhen(at(2026, 11, 11, 23, 59), now, 'pt-BR'), '11 de dez. de 2026, 23:59');
    assert.equal(keptWhen(at(2026, 11, 11, 23, 59), now, 'en'), 'Dec 11, 2026, 11:59 PM');
    assert.equal(keptWhen(at(2025, 11, 12, 9, 5), now, 'pt-BR'), '12 de dez. de 2025, 09:05');
    assert.equal(keptWhen('ontem', now, 'pt-BR'), 'ontem');
  });

  test('a count in a text: singular for one, plural otherwise, in both languages', async () => {
    const { translator } = await import('../src/i18n.mjs');
    const pt = translator('pt');
    const en = translator('en');
    assert.equal(pt.count('imported', 1), '1 voo importado.');
    assert.equal(pt.count('imported', 2), '2 voos importados.');
    assert.equal(pt.count('imported', 10000), '10.000 voos importados.');
    assert.equal(en.count('imported', 1), '1 flight imported.');
    assert.equal(en.count('imported', 0), '0 flights imported.');
  });
});
