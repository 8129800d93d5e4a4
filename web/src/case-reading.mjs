// A case file's text read by the program's own reader, through the core, for
// the form: each value as the program reads it. Where the program refuses a
// measurement (a decimal comma, a unit glued on, a number in quotes), the
// page keeps that value as the person wrote it, to be corrected in the form,
// and asks the program for the rest of the file with a zero in its place.
import { encodeCp1252, fromByteText } from './cp1252.mjs';

// A line that the program reads as a measurement, in place of one it refused.
const STAND_IN = '0';

// text: the case file's text; readCase(bytes): the core's reading of a case
// file (trovel.mjs, readCase); caseFile: the layout of the core's facts().
// Returns { values: { name: text for the form }, refusal: the program's
// first failure on the file, or null }, or null when the program finds no
// ten values in it.
export function programReading(text, readCase, caseFile) {
  let lines = text.split('\n');
  const asWritten = {};
  let refusal = null;
  for (;;) {
    const { values, failure } = readCase(encodeCp1252(lines.join('\n')).bytes);
    refusal ??= failure;
    if (values) return { values: formValues(values, asWritten, caseFile), refusal };
    const at = refusedLine(failure, lines, asWritten);
    if (at === null) return null;
    asWritten[failure.quantity] = valueAsWritten(lines[at]);
    lines = lines.with(at, STAND_IN);
  }
}

// The index of the line (the program counts lines by their line feeds) that
// holds the value the program refused, or null when it refused none there:
// the file ended first, or the line holds a stand-in already.
function refusedLine({ line, quantity }, lines, asWritten) {
  const at = line - 1;
  const holdsValue = at >= 0 && at < lines.length && lines[at].trim() !== '';
  return holdsValue && !(quantity in asWritten) ? at : null;
}

// A value as the person wrote it at the start of its line: between its
// quotes (a quote doubled inside), a number written with a decimal comma
// (9,81 or ,5), or else up to the first blank, comma or slash.
function valueAsWritten(line) {
  const text = line.replace(/^[ \t]+/, '');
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
  const decimalComma = /^[+-]?\d*,\d+(?:[eEdD][+-]?\d+)?/.exec(text);
  if (decimalComma) return decimalComma[0];
  const end = text.search(/[\s,\/]/);
  return end < 0 ? text : text.slice(0, end);
}

// The program's values as the form holds them: a number written so that it
// reads back as the same number, a text as read (without the NUL characters
// an empty value leaves), a refused measurement as the person wrote it.
function formValues(values, asWritten, caseFile) {
  const shown = ({ name, kind }) => {
    if (name in asWritten) return asWritten[name];
    return kind === 'number' ? String(values[name]) : fromByteText(values[name]).replaceAll('\0', '');
  };
  return Object.fromEntries(caseFile.map((field) => [field.name, shown(field)]));
}
