// A file opened, or a text pasted, as a case file: its values as the form
// takes them, or why it is refused, saying what it looks like instead, so
// that the form is never filled from something that is not a case file.
import { NUMBER_KEYS, numberText, readCaseText } from './case-file.mjs';
import { decodeTextFile } from './cp1252.mjs';

// Control characters, which no text file holds; tab, the line ends, form feed
// and the end-of-file mark of old DOS editors belong to text.
const CONTROL = /[\x00-\x08\x0E-\x19\x1B-\x1F\x7F]/;
// The report's first line, and a line of its values ("   9.790000E+00 = g   = ...").
const REPORT_MARKS = [
  /^ *Sa[íi]da do programa TROVEL/m,
  /^ *-?\d\.\d+E?[+-]\d+ = (g|tH|tI|LO|alfa|LI|gama|lambda|Hi1|Hi2|HA|HB|HC) +=/m,
];

// { text, values } of a case file's bytes, or { refused: text key, params }.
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
  if (REPORT_MARKS.some((mark) => mark.test(text))) return { refused: 'refusedReport' };
  const values = readCaseText(text);
  if (!values) return { refused: 'caseUnreadable' };
  // A measurement or two that is no number is a case file to correct; most
  // of them is some other text.
  const notNumbers = NUMBER_KEYS.filter((key) => numberText(values[key]) === null).length;
  if (notNumbers > NUMBER_KEYS.length / 2) return { refused: 'refusedNumbers', params: { n: notNumbers } };
  return { text, values };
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
