// Checks made while the form is filled in. They warn and never block: the
// program computes whatever it is given, and the user decides.
import { CASE_FIELDS, NUMBER_KEYS, numberText, numberValue } from './case-file.mjs';
import { encodeCp1252 } from './cp1252.mjs';

// Each warning: { field, key, params }; `key` names its text in the tables.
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

  if (v.alfa < 0 || v.alfa > 90) add('alfa', 'warnElevation');
  for (const k of ['tH', 'tI']) if (v[k] <= 0) add(k, 'warnTimePositive');
  if (v.tH > 0 && v.tI > 0 && !(v.tI > v.tH)) add('tI', 'warnImpactAfterApogee');

  // The observer's distance against the height the times give (ideal method 2).
  const expected = (v.g * v.tH * v.tH) / 2;
  if (expected > 0 && v.LO > 0 && (v.LO < expected / 2 || v.LO > 4 * expected)) {
    add('LO', 'warnObserverDistance', {
      height: expected.toFixed(0),
      near: (expected / 2).toFixed(0),
      far: (4 * expected).toFixed(0),
    });
  }
  const caso = String(flight.caso ?? '').trim();
  if (caso !== '' && caso.toLowerCase() === caseFile.toLowerCase()) add('caso', 'warnOverwrites');
  return warnings;
}
