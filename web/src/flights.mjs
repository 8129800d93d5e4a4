// The day's flights, kept in the browser's storage so that they survive a
// reload and a closed tab; exported to and imported from CSV.
import { CASE_FIELDS } from './case-file.mjs';
import { csvText, parseCsv } from './csv.mjs';
import { ESTIMATES } from './report.mjs';

const STORE_KEY = 'trovel.flights';

// A flight: { id, time (ISO text), caseFile, caso, g, ..., titulo (as typed,
// numbers with a decimal point), heights: { Hi1: number|null, ... },
// u: { Hi1: number|null, ... } }.
const INPUT_COLUMNS = ['caseFile', ...CASE_FIELDS.map((f) => f.key)];
const COLUMNS = ['time', ...INPUT_COLUMNS, ...ESTIMATES.flatMap((n) => [n, `u_${n}`])];

export class FlightLog {
  #storage;
  #flights;

  constructor(storage) {
    this.#storage = storage;
    try {
      const kept = JSON.parse(storage.getItem(STORE_KEY) ?? '[]');
      this.#flights = Array.isArray(kept) ? kept : [];
    } catch {
      this.#flights = [];
    }
  }

  list() {
    return this.#flights.map((f) => structuredClone(f));
  }

  // Keeps a flight; throws, keeping nothing, when the storage refuses it.
  add(flight) {
    const kept = { ...structuredClone(flight), id: newId() };
    this.#save([...this.#flights, kept]);
    return kept;
  }

  remove(id) {
    this.#save(this.#flights.filter((f) => f.id !== id));
  }

  // The CSV's bytes: UTF-8 with a byte-order mark, a header row, a decimal point.
  csvBytes() {
    const rows = [COLUMNS, ...this.#flights.map(flightRow)];
    return new TextEncoder().encode('\uFEFF' + csvText(rows));
  }

  // Adds the flights of a CSV made by csvBytes; returns how many, or throws
  // when the header is not the expected one.
  importCsv(text) {
    const [header, ...rows] = parseCsv(text).filter((r) => r.some((v) => v !== ''));
    if (!header || COLUMNS.some((c, i) => header[i] !== c)) throw new Error('not a flights CSV');
    this.#save([...this.#flights, ...rows.map((row) => ({ ...rowFlight(row), id: newId() }))]);
    return rows.length;
  }

  // The list changes only once the storage holds it.
  #save(flights) {
    this.#storage.setItem(STORE_KEY, JSON.stringify(flights));
    this.#flights = flights;
  }

  // Puts a flight that remove took out back at `index`, under its own id; a
  // flight listed already stays listed once. Throws, changing nothing, when
  // the storage refuses it.
  restore(flight, index) {
    if (this.#flights.some((f) => f.id === flight.id)) return;
    this.#save(this.#flights.toSpliced(index, 0, structuredClone(flight)));
  }
}

function newId() {
  return `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 8)}`;
}

function flightRow(f) {
  const num = (x) => (Number.isFinite(x) ? String(x) : '');
  return [
    f.time,
    ...INPUT_COLUMNS.map((c) => f[c] ?? ''),
    ...ESTIMATES.flatMap((n) => [num(f.heights?.[n]), num(f.u?.[n])]),
  ];
}

function rowFlight(row) {
  const at = (c) => row[COLUMNS.indexOf(c)] ?? '';
  const num = (s) => (s === '' ? null : Number(s));
  const flight = { time: at('time') };
  for (const c of INPUT_COLUMNS) flight[c] = at(c);
  flight.heights = Object.fromEntries(ESTIMATES.map((n) => [n, num(at(n))]));
  flight.u = Object.fromEntries(ESTIMATES.map((n) => [n, num(at(`u_${n}`))]));
  return flight;
}
