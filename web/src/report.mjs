// What the page takes from the program's own output: the five heights from
// the report's lines and the failure number from its failure report.
import { decodeCp1252 } from './cp1252.mjs';

export const ESTIMATES = ['Hi1', 'Hi2', 'HA', 'HB', 'HC'];

// A number of the report: 7 significant digits and an exponent, written
// 1.942825E+02, or 1.000000+100 when the exponent has three digits.
const NUMBER = /^\s*(-?\d\.\d+)E?([+-]\d+)\s*=\s*(\S+)\s*=/;

// The numbers the report holds, by their label (g, tH, ..., Hi1, ..., HC);
// a method whose block the report lacks (the run failed before it) is absent.
// The x, y and OH2 of methods B and C share labels and are left out.
export function reportValues(reportBytes) {
  const values = {};
  for (const line of decodeCp1252(reportBytes).split('\r\n')) {
    const match = NUMBER.exec(line);
    if (match && !['x', 'y', 'OH2'].includes(match[3])) values[match[3]] = Number(`${match[1]}e${match[2]}`);
  }
  return values;
}

export function reportHeights(reportBytes) {
  const values = reportValues(reportBytes);
  return Object.fromEntries(ESTIMATES.filter((name) => name in values).map((name) => [name, values[name]]));
}

// The failure's number ("M6103", "F6501") in a failure report, or null.
export function failureCode(stderrText) {
  const match = /error ([FM]\d{4})/.exec(stderrText);
  return match ? match[1] : null;
}
