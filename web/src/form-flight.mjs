// The flight as the form holds it: each value of the case file and the case
// file's own name, as typed.
import { CASE_FIELDS, NUMBER_KEYS, numberText } from './case-file.mjs';

export const FORM_KEYS = [...CASE_FIELDS.map((field) => field.key), 'caseFile'];

// Whether two forms hold the same text in every field (a missing field is empty).
export function sameForm(one, other) {
  return FORM_KEYS.every((key) => (one[key] ?? '') === (other[key] ?? ''));
}

// The form's values as a kept flight holds them: each number as the program
// reads it (a decimal point), anything else as typed.
export function keptForm(flight) {
  const kept = (key) => (NUMBER_KEYS.includes(key) ? (numberText(flight[key]) ?? flight[key]) : flight[key]);
  return Object.fromEntries(FORM_KEYS.map((key) => [key, kept(key)]));
}

// The name a flight goes by in the lists and messages: its title, else its report's name.
export function flightName(flight) {
  return flight.titulo || flight.caso;
}
