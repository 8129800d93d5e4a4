// The view of a CSV import and of the kept flights' status line: the file
// control, the progress while the file is read, then what the import did:
// how many flights it added, how many were kept already, and each row it
// refused, with its line and why.

// Rows refused beyond these are counted, not listed.
const REFUSED_LISTED = 100;

export class ImportView {
  #input;
  #status;
  #progress;
  #refused;

  // root: the kept flights' section.
  constructor(root) {
    this.#input = root.querySelector('#import-csv');
    this.#status = root.querySelector('#flights-status');
    this.#progress = root.querySelector('#import-progress');
    this.#refused = root.querySelector('#import-refused');
  }

  // handler(file): a CSV file chosen to import.
  onFile(handler) {
    this.#input.addEventListener('change', () => {
      const file = this.#input.files[0];
      if (file) handler(file);
      this.#input.value = '';
    });
  }

  // The status says once that the file is being read (a screen reader reads
  // it out); the bar alone follows the reading. One import at a time: the
  // file control waits for the end.
  start(t) {
    this.#input.disabled = true;
    this.#status.textContent = t('importReading');
    this.#refused.hidden = true;
    this.progress(0);
  }

  progress(fraction) {
    this.#progress.hidden = false;
    this.#progress.value = fraction;
  }

  // result: what FlightLog.importCsv returns.
  finish(t, { found, duplicates, refused, failure }) {
    this.#progress.hidden = true;
    const failures = {
      notFlightsCsv: () => t('importFailed'),
      storageFull: () => t.count('importStorageFull', found),
      storageRefused: () => t('importStorageRefused'),
      fileUnreadable: () => t('importFileUnreadable'),
    };
    const summary = [
      t.count('imported', found),
      duplicates > 0 ? t.count('importDuplicates', duplicates) : '',
      refused.length > 0 ? t.count('importRefused', refused.length) : '',
    ];
    this.#status.textContent = failure ? failures[failure]() : summary.filter(Boolean).join(' ');
    this.#showRefused(failure ? [] : refused, t);
    this.#input.disabled = false;
  }

  // A word in the kept flights' status line, such as a flight put back.
  say(text) {
    this.#status.textContent = text;
  }

  #showRefused(refused, t) {
    const listed = refused
      .slice(0, REFUSED_LISTED)
      .map((row) => t(row.key, { line: row.line, ...row.params }));
    if (refused.length > REFUSED_LISTED) listed.push(t.count('refusedMore', refused.length - REFUSED_LISTED));
    this.#refused.replaceChildren(
      ...listed.map((text) => Object.assign(document.createElement('li'), { textContent: text })),
    );
    this.#refused.hidden = listed.length === 0;
  }
}
