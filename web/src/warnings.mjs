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
  const v = Object.fromEntries(NUMBER_KEYS.map((k) => [k, numberValue(flight[k])]));

  for (const k of NUMBER_KEYS) {
    const typed = String(flight[k] ?? '').trim();
    if (typed === '') add(k, 'warnEmpty');
    else if (numberText(typed) === null) add(k, 'warnNotNumber');
  }
  for (const f of CASE_FIELDS.filter((f) => f.kind === 'text')) {
    const text = String(flight[f.key] ?? '').trim();
    if (text === '') add(f.key, 'warnTextEmpty');
    if (text.length > f.max) add(f.key, 'warnTooLong', { max: f.max });
    if (encodeCp1252(text).missing > 0) add(f.key, 'warnCharacters');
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

  for (const limit of LIMITS) {
    const x = v[limit.input];
    if (Number.isFinite(x) && !withinLimit(limit, x))
      add(limit.input, limit.warning, { low: auto(limit.low), high: auto(limit.high) });
  }
  if (v.tH > 0 && v.tI > 0 && !(v.tI > v.tH)) add('tI', 'warnImpactAfterApogee');

  // The observer's distance against the height the times give (ideal method 2).
  const expected = (v.g * v.tH * v.tH) / 2;
  if (expected === Infinity) add('tH', 'warnExpectedTooLarge');
  else if (expected > 0 && v.LO > 0 && (v.LO < expected / 2 || v.LO > 4 * expected)) {
    add('LO', 'warnObserverDistance', {
      height: whole(expected),
      near: whole(expected / 2),
      far: whole(4 * expected),
    });
  }
  const caso = String(flight.caso ?? '').trim();
  if (caso !== '' && caso.toLowerCase() === caseFile.toLowerCase()) add('caso', 'warnOverwrites');
  return warnings;
}

const auto = (x) => ({ n: x, digits: 'auto' });
const whole = (x) => ({ n: x, digits: 0 });
