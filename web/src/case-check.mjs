// What the program makes of a case file whose values the page put in the
// form: where it stops at the file, or reads it otherwise than the case file
// the page writes from the form, the page says so.
import { caseFileBytes } from './case-file.mjs';
import { encodeCp1252, fromByteText } from './cp1252.mjs';

// calculator: the core's Calculator; flight: the form filled from the case
// file's `text`; refusal: the program's first failure on that text, or null.
// Returns the note to show ({ key, params } of its text), or null when the
// program reads the file as it reads the page's own.
export function readingNote(calculator, flight, text, refusal) {
  const pagesFile = caseFileBytes(flight).bytes;
  if (refusal && !calculator.readCase(pagesFile, flight.caseFile).failure)
    return { key: 'caseReadFails', params: { failure: failureLine(refusal) } };
  const onTheFile = calculator.run(flight, {}, encodeCp1252(text).bytes);
  const line = differingLine(onTheFile.report, calculator.run(flight, {}, pagesFile).report);
  return line ? { key: 'caseReadDiffers', params: { line } } : null;
}

// The first line of the program's failure report for a refused read, as the
// program writes it on standard error ("run-time error F6103: READ(caso1.txt)");
// a test holds the two equal.
function failureLine({ number, statement, file }) {
  return `run-time error ${number}: ${statement}(${fromByteText(file)})`;
}

// The first line (from 1) at which two reports differ, or 0 when they are the
// same; a report missing differs from the first line.
function differingLine(one, other) {
  const [a, b] = [one ?? new Uint8Array(0), other ?? new Uint8Array(0)];
  if (a.length === b.length && a.every((byte, i) => byte === b[i])) return 0;
  let line = 1;
  for (let i = 0; i < a.length && i < b.length && a[i] === b[i]; i += 1) if (a[i] === 0x0a) line += 1;
  return line;
}
