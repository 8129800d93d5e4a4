// The kept flights as rows of a spreadsheet, and rows back as flights.
import { CASE_FIELDS, NUMBER_KEYS, numberText } from './case-file.mjs';
import { guardFormula, unguardFormula } from './csv.mjs';
import { ESTIMATES } from './estimates.mjs';

// How the spreadsheets of each language of the page take a CSV: set up for
// Portuguese they expect a semicolon between cells and a decimal comma.
export const CSV_FORMATS = {
  pt: { separator: ';', decimal: ',' },
  en: { separator: ',', decimal: '.' },
};

export const INPUT_COLUMNS = ['caseFile', ...CASE_FIELDS.map((field) => field.key)];
export const COLUMNS = ['time', ...INPUT_COLUMNS, ...ESTIMATES.flatMap((name) => [name, `u_${name}`])];

// A measurement as typed that a spreadsheet reads as a number (no plus sign,
// no exponent letter D): written as a number, the rest of it as text.
const PLAIN_NUMBER = /^-?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$/;
// A height or an uncertainty, with either decimal mark.
const ESTIMATE_NUMBER = /^[+-]?(\d+([.,]\d*)?|[.,]\d+)([eE][+-]?\d+)?$/;

// The cells of a flight with the given decimal mark. Texts never begin the
// way a formula does; numbers stay numbers.
export function flightRow(flight, decimal) {
  const number = (text) => text.replace('.', decimal);
  const input = (column) => {
    const typed = String(flight[column] ?? '');
    return NUMBER_KEYS.includes(column) && PLAIN_NUMBER.test(typed) ? number(typed) : guardFormula(typed);
  };
  const estimate = (x) => (Number.isFinite(x) ? number(String(x)) : '');
  return [
    guardFormula(String(flight.time ?? '')),
    ...INPUT_COLUMNS.map(input),
    ...ESTIMATES.flatMap((name) => [estimate(flight.heights?.[name]), estimate(flight.u?.[name])]),
  ];
}

export function isFlightsHeader(cells) {
  return COLUMNS.every((column, index) => cells[index] === column);
}

// A row of a CSV whose header has `width` cells: { flight } with the
// measurements as the page keeps them (a decimal point), or { refused: {
// key, params } } saying why it cannot be a flight.
export function rowFlight(cells, width) {
  if (cells.length !== width)
    return { refused: { key: 'refusedCells', params: { found: cells.length, expected: width } } };
  const at = (column) => unguardFormula(cells[COLUMNS.indexOf(column)]);
  const flight = { time: at('time') };
  for (const column of INPUT_COLUMNS)
    flight[column] = NUMBER_KEYS.includes(column) ? (numberText(at(column)) ?? at(column)) : at(column);
  const heights = {};
  const uncertainties = {};
  for (const name of ESTIMATES) {
    for (const [column, into] of [
      [name, heights],
      [`u_${name}`, uncertainties],
    ]) {
      const value = estimateValue(at(column));
      if (value === undefined)
        return { refused: { key: 'refusedNumber', params: { column, value: shortened(at(column)) } } };
      into[name] = value;
    }
  }
  return { flight: { ...flight, heights, u: uncertainties } };
}

// A number, null for an empty cell, undefined for a cell that is no number.
function estimateValue(cell) {
  if (cell === '') return null;
  const value = ESTIMATE_NUMBER.test(cell) ? Number(cell.replace(',', '.')) : NaN;
  return Number.isFinite(value) ? value : undefined;
}

function shortened(text) {
  return text.length > 30 ? `${text.slice(0, 30)}…` : text;
}
