// Checks made while the form is filled in. They warn and never block: the
// program computes whatever it is given, and the user decides.
import { CASE_FIELDS, NUMBER_KEYS, numberText, numberValue } from './case-file.mjs';
import { decodeCp1252, encodeCp1252 } from './cp1252.mjs';
import { LIMITS, withinLimit } from './trust.mjs';
import { refusedName } from './windows-names.mjs';

// Each warning: { field, key, params }, and `refusedName` (the name) where
// trovel.exe cannot use a file's name on Windows; `key` names its text in the
// tables.
export function flightWarnings(flight) {
  const warnings = [];
  const add = (field, key, params = {}) => warnings.push({ field, key, params });
  for (const key of NUMBER_KEYS) {
    const typed = String(flight[key] ?? '').trim();
    if (typed === '') add(key, 'warnEmpty');
    else if (numberText(typed) === null) add(key, 'warnNotNumber');
  }
  for (const field of CASE_FIELDS.filter((caseField) => caseField.kind === 'text')) {
    const text = String(flight[field.key] ?? '').trim();
    if (text === '') add(field.key, 'warnTextEmpty');
    if (text.length > field.max) add(field.key, 'warnTooLong', { max: field.max });
    if (encodeCp1252(text).missing > 0) add(field.key, 'warnCharacters');
  }
  const caseFile = String(flight.caseFile ?? '').trim();
  if (caseFile === '') add('caseFile', 'warnTextEmpty');
  if (encodeCp1252(caseFile).missing > 0) add('caseFile', 'warnCharacters');
  // The names as the files hold them: a character code page 1252 lacks is a "?".
  for (const field of ['caso', 'caseFile']) {
    const name = decodeCp1252(encodeCp1252(String(flight[field] ?? '').trim()).bytes);
    const problem = refusedName(name);
    if (problem) warnings.push({ field, ...problem, refusedName: name });
  }
  measurementWarnings(flight, add);
  const caso = String(flight.caso ?? '').trim();
  if (caso !== '' && caso.toLowerCase() === caseFile.toLowerCase()) add('caso', 'warnOverwrites');
  return warnings;
}

// The measurements that lie outside what describes a flight, or that do not
// fit together; add(field, key, params) takes each warning.
function measurementWarnings(flight, add) {
  const values = Object.fromEntries(NUMBER_KEYS.map((key) => [key, numberValue(flight[key])]));
  for (const limit of LIMITS) {
    const value = values[limit.input];
    if (Number.isFinite(value) && !withinLimit(limit, value))
      add(limit.input, limit.warning, { low: auto(limit.low), high: auto(limit.high) });
  }
  const { g, tH, tI, LO } = values;
  if (tH > 0 && tI > 0 && !(tI > tH)) add('tI', 'warnImpactAfterApogee');
  // The observer's distance against the height the times give (ideal method 2).
  const expected = (g * tH * tH) / 2;
  if (expected === Infinity) add('tH', 'warnExpectedTooLarge');
  else if (expected > 0 && LO > 0 && (LO < expected / 2 || LO > 4 * expected)) {
    add('LO', 'warnObserverDistance', {
      height: whole(expected),
      near: whole(expected / 2),
      far: whole(4 * expected),
    });
  }
}

const auto = (x) => ({ n: x, digits: 'auto' });
const whole = (x) => ({ n: x, digits: 0 });
