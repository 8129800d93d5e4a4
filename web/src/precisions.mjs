// The precision of each instrument, which the uncertainty of each height
// rests on: its default, the range a real reading lies in, and the checks
// of a typed or a remembered value.
import { numberText, numberValue } from './case-file.mjs';

// Defaults and ranges in the units the fields show; `scale` turns them into
// the analysis' units (a percent of a distance into a fraction). A precision
// of 0 takes the instrument as exact. Each `max` lies well beyond what the
// instrument reads at a launch site, so that only a slip of the keyboard
// (1e308, 360000) is refused:
export const PRECISIONS = [
  // A hand-held altimeter reads the elevation to 1 or 2 degrees.
  { key: 'elevation', fallback: 0.5, min: 0, max: 10, scale: 1 },
  // A compass at L reads to 2 to 5 degrees; 30 is a guess of the direction.
  { key: 'azimuth', fallback: 2, min: 0, max: 30, scale: 1 },
  // A stopwatch in hand errs by a reaction time, about 0.2 s; 2 s is half
  // the time to apogee of a small model.
  { key: 'time', fallback: 0.2, min: 0, max: 2, scale: 1 },
  // A tape reads to 1 %, a paced distance to about 10 %.
  { key: 'distance', fallback: 1, min: 0, max: 25, scale: 0.01 },
  // g lies between 9.78 and 9.83 m/s² anywhere on the Earth: 0.1 covers
  // any place with room to spare.
  { key: 'g', fallback: 0.01, min: 0, max: 0.1, scale: 1 },
];

const byKey = (key) => PRECISIONS.find((precision) => precision.key === key);

// A typed precision: { value } in the analysis' units, or { warning (the
// key of its text), params: { min, max } } when it is no number in range.
export function typedPrecision(key, typed) {
  const { min, max, scale } = byKey(key);
  const params = { min: shownNumber(min), max: shownNumber(max) };
  if (numberText(typed) === null) return { warning: 'precNotNumber', params };
  const shown = numberValue(typed);
  if (!(shown >= min && shown <= max)) return { warning: 'precOutOfRange', params };
  return { value: shown * scale };
}

// The precisions remembered as a stored text (JSON, the analysis' units):
// { values, bad (the keys whose stored value could not be used and fell
// back to the default) }. Nothing stored is no fault; an unreadable text
// makes every key bad.
export function rememberedPrecisions(text) {
  const stored = parsedRecord(text);
  const values = {};
  const bad = [];
  for (const { key, fallback, min, max, scale } of PRECISIONS) {
    const value = stored?.[key];
    const good = typeof value === 'number' && value >= min * scale && value <= max * scale;
    values[key] = good ? value : fallback * scale;
    if (text !== null && !good && (stored === null || value !== undefined)) bad.push(key);
  }
  return { values, bad };
}

// A precision in the analysis' units as its field shows it, and as a text
// parameter ({ n, digits }, written with the language's decimal mark).
export function precisionField(key, value) {
  return String(Number((value / byKey(key).scale).toPrecision(12)));
}

export function precisionNumber(key, value) {
  return shownNumber(value / byKey(key).scale);
}

function shownNumber(x) {
  const decimals = x.toFixed(6).replace(/0+$/, '').split('.')[1] ?? '';
  return { n: x, digits: decimals.length };
}

// The object a JSON text holds, or null when it holds none (or nothing).
function parsedRecord(text) {
  try {
    const value = JSON.parse(text);
    return typeof value === 'object' && value !== null && !Array.isArray(value) ? value : null;
  } catch {
    return null;
  }
}
