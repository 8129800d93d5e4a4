// The flight as the form holds it, and the two files trovel.exe reads: the
// index file naming the case file, and the case file with one value a line.
import { encodeCp1252 } from './cp1252.mjs';

export const INDEX_FILE_NAME = 'Trovel_1p1_dados.txt';

// The case file's values in their order. `comment` follows the value on its
// line, as in the bundled example; `max` is how many characters the program
// keeps of a text.
export const CASE_FIELDS = [
  { key: 'caso', kind: 'text', max: 50, comment: 'caso: nome do arquivo do relatório' },
  { key: 'g', kind: 'number', unit: 'm/s²', comment: 'g: aceleração gravitacional local (m/s2)' },
  { key: 'tH', kind: 'number', unit: 's', comment: 'tH: tempo de voo até o trovel (s)' },
  { key: 'tI', kind: 'number', unit: 's', comment: 'tI: tempo de voo até o impacto (s)' },
  { key: 'LO', kind: 'number', unit: 'm', comment: 'LO: distância entre o lançamento e o observador (m)' },
  {
    key: 'alfa',
    kind: 'number',
    unit: '°',
    comment: 'alfa: ângulo de elevação medido pelo observador (graus)',
  },
  { key: 'LI', kind: 'number', unit: 'm', comment: 'LI: distância entre o lançamento e o impacto (m)' },
  {
    key: 'gama',
    kind: 'number',
    unit: '°',
    comment: 'gama: azimute do observador visto do lançamento (graus)',
  },
  {
    key: 'lambda',
    kind: 'number',
    unit: '°',
    comment: 'lambda: azimute do impacto visto do lançamento (graus)',
  },
  { key: 'titulo', kind: 'text', max: 90, comment: 'titulo' },
];

export const NUMBER_KEYS = CASE_FIELDS.filter((field) => field.kind === 'number').map((field) => field.key);

// The bundled example, as the form shows it.
export const EXAMPLE = {
  caseFile: 'caso1.txt',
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
};

const NUMBER_FORM = /^[+-]?(\d+([.,]\d*)?|[.,]\d+)([eEdD][+-]?\d+)?$/;

// The number typed in a field as the program reads it: a decimal comma
// becomes a point; blanks around it are dropped. Null when it is not a number.
export function numberText(typed) {
  const text = String(typed ?? '').trim();
  return NUMBER_FORM.test(text) ? text.replace(',', '.') : null;
}

// The value of a number field, or NaN when it is empty or not a number.
export function numberValue(typed) {
  const text = numberText(typed);
  return text === null ? NaN : Number(text.replace(/[dD]/, 'e'));
}

// A text as one value: between apostrophes (an apostrophe inside doubled)
// whenever it holds a character that would end or change an unquoted value.
export function quotedText(text, always = false) {
  if (!always && text !== '' && !/[\s,\/*'"(]/.test(text)) return text;
  return `'${text.replaceAll("'", "''")}'`;
}

function valueText(field, typed) {
  if (field.kind === 'text') return quotedText(String(typed ?? '').trim(), field.key === 'titulo');
  // An empty or unreadable number keeps its own line: an empty value (a lone
  // comma) reads as zero, and text the program cannot read fails there.
  const text = String(typed ?? '').trim();
  return text === '' ? ',' : (numberText(text) ?? text);
}

function linesToBytes(lines) {
  const encoded = encodeCp1252(lines.map((line) => line + '\r\n').join(''));
  return encoded;
}

function line(value, comment) {
  return value.length < 19 ? value.padEnd(19) + comment : `${value}   ${comment}`;
}

// The case file's bytes (code page 1252, CR LF) and how many characters the
// code page could not hold.
export function caseFileBytes(flight) {
  return linesToBytes(CASE_FIELDS.map((field) => line(valueText(field, flight[field.key]), field.comment)));
}

export function indexFileBytes(flight) {
  return linesToBytes([line(quotedText(String(flight.caseFile ?? '').trim()), 'nome do arquivo do caso')]);
}

// The values of a case file's text, one a line, as the form takes them: blank
// lines skipped, a quoted text up to its closing quote, else the value up to
// the first blank, comma or slash. Returns null when fewer than ten values.
export function readCaseText(text) {
  const values = [];
  const lines = text.split(/\r\n|\n|\r/);
  for (let i = 0; i < lines.length && values.length < CASE_FIELDS.length; i += 1) {
    const rest = lines[i].replace(/^[ \t]+/, '');
    if (rest === '') continue;
    values.push(firstValue(rest));
  }
  if (values.length < CASE_FIELDS.length) return null;
  return Object.fromEntries(CASE_FIELDS.map((field, index) => [field.key, values[index]]));
}

function firstValue(text) {
  const quote = text[0];
  if (quote === "'" || quote === '"') {
    let value = '';
    for (let i = 1; i < text.length; i += 1) {
      if (text[i] !== quote) value += text[i];
      else if (text[i + 1] === quote) ((value += quote), (i += 1));
      else break;
    }
    return value;
  }
  // A number written with a decimal comma (9,81 or ,5) is taken as the
  // person meant it; the program refuses such a file, and the page says so.
  const decimalComma = /^[+-]?\d*,\d+(?:[eEdD][+-]?\d+)?/.exec(text);
  if (decimalComma) return decimalComma[0];
  const end = text.search(/[\s,\/]/);
  return end < 0 ? text : text.slice(0, end);
}
