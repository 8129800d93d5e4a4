// A file opened, or a text pasted, as a case file: its text, or why it is
// refused, saying what it looks like instead, so that the form is never
// filled from something that is not a case file; then its values as the
// program reads them.
import { numberText } from './case-file.mjs';
import { programReading } from './case-reading.mjs';
import { decodeTextFile } from './cp1252.mjs';

// Control characters, which no text file holds; tab, the line ends, form feed
// and the end-of-file mark of old DOS editors belong to text.
const CONTROL = /[\x00-\x08\x0E-\x19\x1B-\x1F\x7F]/;
// A report of the program pasted or opened in place of its case file: its
// first line, or a line of its values ("   9.790000E+00 = g   = ...").
const REPORT_MARKS = [/^ *Sa[íi]da do programa TROVEL/m, /^ *-?\d\.\d+E?[+-]\d+ = \S+ +=/m];

// { text } of a case file's bytes, or { refused: text key }.
export function caseFromFile(bytes) {
  if (looksUtf16(bytes)) return { refused: 'refusedUtf16' };
  const text = decodeTextFile(bytes);
  return CONTROL.test(text) ? { refused: 'refusedBinary' } : caseFromPlainText(text);
}

// The same for a pasted text.
export function caseFromText(text) {
  return CONTROL.test(text) ? { refused: 'refusedControl' } : caseFromPlainText(text);
}

function caseFromPlainText(text) {
  return REPORT_MARKS.some((mark) => mark.test(text)) ? { refused: 'refusedReport' } : { text };
}

// The values of a case file's `text` as the program reads it (see
// case-reading.mjs, whose arguments these are): { values, refusal }, or {
// refused: text key, params } when it is no case file.
export function caseValues(text, readCase, caseFile) {
  const read = programReading(text, readCase, caseFile);
  if (!read) return { refused: 'caseUnreadable' };
  // A measurement or two that is no number is a case file to correct; most
  // of them is some other text.
  const numbers = caseFile.filter((field) => field.kind === 'number').map((field) => field.name);
  const notNumbers = numbers.filter((name) => numberText(read.values[name]) === null).length;
  if (notNumbers > numbers.length / 2) return { refused: 'refusedNumbers', params: { n: notNumbers } };
  return read;
}

// A byte-order mark of UTF-16, or, without one, a zero in the same half of
// nearly every pair of bytes, as Latin text in UTF-16 has.
function looksUtf16(bytes) {
  if ((bytes[0] === 0xff && bytes[1] === 0xfe) || (bytes[0] === 0xfe && bytes[1] === 0xff)) return true;
  const pairs = Math.floor(Math.min(bytes.length, 1024) / 2);
  const zeros = [0, 1].map((half) => {
    let count = 0;
    for (let i = 0; i < pairs; i += 1) if (bytes[2 * i + half] === 0) count += 1;
    return count;
  });
  return pairs > 0 && Math.max(...zeros) >= 0.75 * pairs && Math.min(...zeros) <= 0.1 * pairs;
}
