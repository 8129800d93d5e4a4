// The kept flights as the page offers them: a result kept, a flight deleted
// with the undo bar's offer to put it back, the CSV exported and imported,
// and what the storage held that the page could not read, to download and
// discard. It reaches the page through its views alone.
import { csvFileText } from './csv.mjs';
import { flightName, keptForm } from './form-flight.mjs';
import { ESTIMATES } from './estimates.mjs';

// The list shows the latest flights only, so that a long history imported
// from a CSV does not hold the page up; the others stay kept and exported.
const FLIGHTS_SHOWN = 100;

export class KeptFlightsController {
  #log;
  #views;
  #saveFile;
  #t;
  // The flights deleted while the undo bar offers them back, with their places.
  #deleted = { flights: [], undo: null };

  // log: the FlightLog; views: { flights, aside, imports, undoBar };
  // saveFile(name, bytes, type): hands a file to the browser.
  constructor({ log, views, saveFile }) {
    this.#log = log;
    this.#views = views;
    this.#saveFile = saveFile;
  }

  bind() {
    const { flights, aside, imports } = this.#views;
    flights.onDelete((flight, place) => this.#delete(flight, place));
    flights.onExport(() => this.#export());
    imports.onFile((file) => this.#importCsv(file));
    aside.onDownload(({ text }, number) =>
      this.#saveFile(`trovel-voos-ilegiveis-${number}.txt`, new TextEncoder().encode(text)),
    );
    aside.onDiscard(({ key }) => {
      this.#log.discardUnreadable(key);
      this.#show();
    });
  }

  // Shows the list in the language of `t`, which what is said later uses too.
  translate(t) {
    this.#t = t;
    this.#show();
  }

  // Keeps the form's `flight` with its result (an outcome of outcome.mjs that
  // did not fail); false, keeping nothing, when the storage refuses it.
  keep(flight, { heights, analysis }) {
    const byEstimate = (values) => Object.fromEntries(ESTIMATES.map((name) => [name, values[name] ?? null]));
    try {
      this.#log.add({
        ...keptForm(flight),
        time: new Date().toISOString(),
        heights: byEstimate(heights),
        u: byEstimate(analysis.uncertainties),
      });
    } catch {
      return false;
    }
    this.#show();
    return true;
  }

  // Shows the latest flights and what was set aside; returns how many older
  // flights the list leaves out.
  #show() {
    const log = this.#log;
    const shown = log.list(FLIGHTS_SHOWN);
    const hidden = log.count - shown.length;
    this.#views.flights.show(shown, hidden, this.#t);
    const aside = { leftOut: log.leftOut, listUnreadable: log.listUnreadable, values: log.unreadable() };
    this.#views.aside.show(this.#t, aside);
    return hidden;
  }

  // Deletes a kept flight and offers to put it back in its place. Flights
  // deleted while that offer stands (a double tap deletes the next flight
  // too, come up under the finger) come back with it.
  #delete(flight, place) {
    const index = this.#log.list().findIndex((kept) => kept.id === flight.id);
    this.#log.remove(flight.id);
    this.#show();
    const undoBar = this.#views.undoBar;
    const earlier = undoBar.isOffering(this.#deleted.undo) ? this.#deleted.flights : [];
    const flights = [...earlier, { flight, index }];
    this.#deleted = { flights, undo: () => this.#restore(flights) };
    const message =
      flights.length === 1
        ? this.#t('undoDelete', { name: flightName(flight) })
        : this.#t('undoDeleteMany', { n: flights.length });
    undoBar.offer(message, this.#deleted.undo, place);
  }

  // Puts deleted flights back, the last deleted first; returns the first
  // one's delete button, to take the focus.
  #restore(deleted) {
    try {
      for (const { flight, index } of deleted.toReversed()) this.#log.restore(flight, index);
    } catch {
      this.#views.imports.say(this.#t('keepFailed'));
      return null;
    }
    const hidden = this.#show();
    const [{ flight: first, index }] = deleted;
    this.#views.imports.say(
      deleted.length === 1
        ? this.#t('flightRestored', { name: flightName(first) })
        : this.#t('flightsRestored', { n: deleted.length }),
    );
    // The list shows the latest flights only: count the place from there.
    return this.#views.flights.deleteButton(index - hidden);
  }

  #export() {
    const name = `trovel-voos-${new Date().toISOString().slice(0, 10)}.csv`;
    this.#saveFile(name, this.#log.csvBytes(this.#t.language), 'text/csv');
  }

  // Reads a CSV in slices, showing its progress.
  async #importCsv(file) {
    const imports = this.#views.imports;
    imports.start(this.#t);
    let result;
    try {
      const text = await csvFileText(file);
      result = await this.#log.importCsv(text, (fraction) => imports.progress(fraction));
    } catch {
      // The browser could not read the file (moved, or no longer allowed).
      result = { found: 0, duplicates: 0, refused: [], failure: 'fileUnreadable' };
    }
    // The list is drawn in a task of its own, after the storage has taken
    // it; then the import says how it ended.
    await new Promise((done) => setTimeout(done, 0));
    this.#show();
    imports.finish(this.#t, result);
  }
}
