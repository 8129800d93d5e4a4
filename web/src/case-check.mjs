// What the program makes of a case file that the page has read: the page
// reads a decimal comma or an odd line as a person meant it, where the
// program may stop or read otherwise.
import { decodeCp1252, encodeCp1252 } from './cp1252.mjs';

// Runs the program on the file's text (saved in code page 1252) and on the
// case file the page writes from `flight`, the values it read. Returns the
// note to show ({ key, params } of its text), or null when the program reads
// the file as the page did.
export function programReading(calculator, flight, text) {
  const onPagesFile = calculator.run(flight);
  const onTheFile = calculator.run(flight, encodeCp1252(text).bytes);
  if (onTheFile.status !== 0 && onPagesFile.status === 0) {
    const failure = onTheFile.stderr.trim().split(/\r?\n/)[0];
    return { key: 'caseReadFails', params: { failure } };
  }
  const line = differingLine(onTheFile.report, onPagesFile.report);
  return line ? { key: 'caseReadDiffers', params: { line } } : null;
}

// The first report line (1-based) that differs between two reports, or 0.
function differingLine(one, other) {
  const oneLines = one ? decodeCp1252(one).split('\r\n') : [];
  const otherLines = other ? decodeCp1252(other).split('\r\n') : [];
  const count = Math.max(oneLines.length, otherLines.length);
  for (let line = 0; line < count; line += 1) if (oneLines[line] !== otherLines[line]) return line + 1;
  return 0;
}
