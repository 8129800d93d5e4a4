// The day's flights, kept in the browser's storage so that they survive a
// reload and a closed tab; exported to and imported from CSV. The stored
// list is read entry by entry: an entry the page cannot read is left out,
// and the stored text it came in is set aside, never written over.
import { csvRows, csvText, separatorOf } from './csv.mjs';
import {
  COLUMNS,
  CSV_FORMATS,
  INPUT_COLUMNS,
  flightRow,
  isFlightsHeader,
  rowFlight,
} from './flights-csv.mjs';
import { ESTIMATES } from './estimates.mjs';

const STORE_KEY = 'trovel.flights';
// The stored texts set aside, under this prefix and 1, 2, ...
const ASIDE_PREFIX = 'trovel.flights.unreadable.';
// How long an import works before it lets the page answer again, in ms.
const SLICE_MS = 15;

// A flight: { id, time (ISO text), caseFile, caso, g, ..., titulo (as typed,
// numbers with a decimal point), heights: { Hi1: number|null, ... },
// u: { Hi1: number|null, ... } }.
export class FlightLog {
  #storage;
  #flights;
  #leftOut;
  #listUnreadable;
  // A stored text to set aside that the storage refused so far; no list is
  // written until it is aside.
  #pending = null;

  constructor(storage, flights = [], { leftOut = 0, listUnreadable = false } = {}) {
    this.#storage = storage;
    this.#flights = flights;
    this.#leftOut = leftOut;
    this.#listUnreadable = listUnreadable;
  }

  // The stored list. When it holds anything the page cannot read, the stored
  // text is set aside and the good flights alone are written back.
  static open(storage) {
    const text = readItem(storage, STORE_KEY);
    const { flights, leftOut, readable } = storedFlights(text);
    const log = new FlightLog(storage, flights, { leftOut, listUnreadable: !readable });
    if (leftOut > 0 || !readable) {
      log.#pending = text;
      try {
        log.#save(flights);
      } catch {
        // The storage refused: the text stays pending, and the next save tries again.
      }
    }
    return log;
  }

  // The kept flights, oldest first, or the latest `last` of them.
  list(last = this.#flights.length) {
    return this.#flights.slice(Math.max(0, this.#flights.length - last)).map((f) => structuredClone(f));
  }

  get count() {
    return this.#flights.length;
  }

  // How many stored entries were left out when the list was opened, and
  // whether the stored text was no list at all.
  get leftOut() {
    return this.#leftOut;
  }

  get listUnreadable() {
    return this.#listUnreadable;
  }

  // The stored texts set aside, oldest first: [{ key, text }], key null for
  // one the storage has not taken yet.
  unreadable() {
    const aside = asideKeys(this.#storage).map((key) => ({ key, text: this.#storage.getItem(key) }));
    return this.#pending === null ? aside : [...aside, { key: null, text: this.#pending }];
  }

  // Forgets a text set aside (key null: the pending one, which the next save
  // then writes over).
  discardUnreadable(key) {
    if (key === null) this.#pending = null;
    else this.#storage.removeItem(key);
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

  // The CSV's bytes for the spreadsheets of a language of the page: UTF-8
  // with a byte-order mark, a header row.
  csvBytes(language) {
    const { separator, decimal } = CSV_FORMATS[language] ?? CSV_FORMATS.pt;
    const rows = [COLUMNS, ...this.#flights.map((f) => flightRow(f, decimal))];
    return new TextEncoder().encode('\uFEFF' + csvText(rows, separator));
  }

  // Adds the flights of a CSV in either language's format, read in slices so
  // that the page answers meanwhile; onProgress(fraction read) after each.
  // Returns { found (new flights in the file), duplicates (already kept),
  // refused: [{ line, key, params }], failure: null, 'notFlightsCsv',
  // 'storageFull' or 'storageRefused' }. On a failure nothing is added.
  async importCsv(text, onProgress = () => {}) {
    const rows = filledRows(csvRows(text, separatorOf(text)));
    const header = rows.next().value?.cells;
    if (!header || !isFlightsHeader(header))
      return { found: 0, duplicates: 0, refused: [], failure: 'notFlightsCsv' };
    const read = await this.#newFlights(rows, header.length, (end) => onProgress(end / text.length));
    onProgress(1);
    const json = [...this.#flights.map((f) => JSON.stringify(f)), ...read.json];
    let failure = null;
    try {
      this.#save([...this.#flights, ...read.flights], `[${json.join(',')}]`);
    } catch (e) {
      failure = isStorageFull(e) ? 'storageFull' : 'storageRefused';
    }
    return { found: read.flights.length, duplicates: read.duplicates, refused: read.refused, failure };
  }

  // The flights of the rows that are not kept yet, each also as JSON (made
  // here, in slices, so that the end only joins the texts); the rows refused
  // and how many were kept already. Lets the page answer every SLICE_MS,
  // calling onSlice(how far into the text).
  async #newFlights(rows, width, onSlice) {
    const seen = new Set(this.#flights.map(flightKey));
    const read = { flights: [], json: [], duplicates: 0, refused: [] };
    let sliceStart = performance.now();
    for (const { cells, line, end } of rows) {
      const row = rowFlight(cells, width);
      if (row.refused) read.refused.push({ line, ...row.refused });
      else if (seen.has(flightKey(row.flight))) read.duplicates += 1;
      else {
        const flight = { ...row.flight, id: newId() };
        seen.add(flightKey(flight));
        read.flights.push(flight);
        read.json.push(JSON.stringify(flight));
      }
      if (performance.now() - sliceStart > SLICE_MS) {
        onSlice(end);
        await nextTask();
        sliceStart = performance.now();
      }
    }
    return read;
  }

  // The list changes only once the storage holds it (as `json`), and is
  // never written before a pending text is set aside.
  #save(flights, json = JSON.stringify(flights)) {
    if (this.#pending !== null) {
      this.#setAside(this.#pending);
      this.#pending = null;
    }
    this.#storage.setItem(STORE_KEY, json);
    this.#flights = flights;
  }

  // Puts a flight that remove took out back at `index`, under its own id; a
  // flight listed already stays listed once. Throws, changing nothing, when
  // the storage refuses it.
  restore(flight, index) {
    if (this.#flights.some((f) => f.id === flight.id)) return;
    this.#save(this.#flights.toSpliced(index, 0, structuredClone(flight)));
  }

  // Keeps a text under the next free aside key, unless it is already aside.
  #setAside(text) {
    const keys = asideKeys(this.#storage);
    if (keys.some((k) => this.#storage.getItem(k) === text)) return;
    const last = keys.length > 0 ? asideNumber(keys.at(-1)) : 0;
    this.#storage.setItem(`${ASIDE_PREFIX}${last + 1}`, text);
  }
}

function readItem(storage, key) {
  try {
    return storage.getItem(key);
  } catch {
    return null;
  }
}

// The flights of a stored text, how many entries were left out, and whether
// the text was a list at all.
function storedFlights(text) {
  if (text === null) return { flights: [], leftOut: 0, readable: true };
  let entries;
  try {
    entries = JSON.parse(text);
  } catch {
    entries = null;
  }
  if (!Array.isArray(entries)) return { flights: [], leftOut: 0, readable: false };
  const flights = entries.map(storedFlight).filter((f) => f !== null);
  return { flights, leftOut: entries.length - flights.length, readable: true };
}

const isRecord = (x) => typeof x === 'object' && x !== null && !Array.isArray(x);

// A stored entry as a flight, or null when it has not a flight's shape.
// Fields this page does not know stay as they are.
function storedFlight(entry) {
  if (!isRecord(entry) || typeof entry.time !== 'string') return null;
  if (!INPUT_COLUMNS.every((c) => typeof entry[c] === 'string')) return null;
  const heights = estimates(entry.heights);
  const uncertainties = estimates(entry.u ?? {});
  if (!heights || !uncertainties) return null;
  return { ...entry, heights, u: uncertainties, id: typeof entry.id === 'string' ? entry.id : newId() };
}

// { Hi1: number|null, ... } from a stored record of them, or null.
function estimates(record) {
  if (!isRecord(record)) return null;
  const values = ESTIMATES.map((name) => record[name] ?? null);
  if (!values.every((value) => value === null || Number.isFinite(value))) return null;
  return Object.fromEntries(ESTIMATES.map((name, index) => [name, values[index]]));
}

function* filledRows(rows) {
  for (const row of rows) if (row.cells.some((c) => c !== '')) yield row;
}

// Two flights are the same when they were kept at the same time from the same inputs.
function flightKey(flight) {
  return JSON.stringify([flight.time, ...INPUT_COLUMNS.map((column) => flight[column])]);
}

function asideKeys(storage) {
  const keys = [];
  for (let i = 0; i < storage.length; i += 1) {
    const key = storage.key(i);
    if (key?.startsWith(ASIDE_PREFIX)) keys.push(key);
  }
  return keys.sort((a, b) => asideNumber(a) - asideNumber(b));
}

function asideNumber(key) {
  return Number(key.slice(ASIDE_PREFIX.length)) || 0;
}

function isStorageFull(error) {
  return ['QuotaExceededError', 'NS_ERROR_DOM_QUOTA_REACHED'].includes(error?.name) || error?.code === 22;
}

function nextTask() {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

function newId() {
  return `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 12)}`;
}
