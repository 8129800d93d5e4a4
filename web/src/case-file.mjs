// The flight as the form holds it, and the two files trovel.exe reads, as
// the page writes them: the index file naming the case file, and the case
// file with one value a line. The page reads a case file with the program's
// own reader (case-reading.mjs).
import { encodeCp1252 } from './cp1252.mjs';

export const INDEX_FILE_NAME = 'Trovel_1p1_dados.txt';

// The case file's values in their order. `comment` follows the value on its
// line, as in the bundled example; `max` is how many characters the program
// keeps of a text. The form shows before the core has loaded, so the layout
// and the index file's name stand here; a test holds them equal to the
// core's facts().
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
