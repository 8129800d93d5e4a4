// The view of a CSV import: its progress while the file is read, then what
// it did: how many flights it added, how many were kept already, and each
// row it refused, with its line and why.

// Rows refused beyond these are counted, not listed.
const REFUSED_LISTED = 100;

export class ImportView {
  #status;
  #progress;
  #refused;

  // The status line, the progress bar and the list of refused rows.
  constructor({ status, progress, refused }) {
    this.#status = status;
    this.#progress = progress;
    this.#refused = refused;
  }

  // The status says once that the file is being read (a screen reader reads
  // it out); the bar alone follows the reading.
  start(t) {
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
    const listed = failure
      ? []
      : refused.slice(0, REFUSED_LISTED).map((r) => t(r.key, { line: r.line, ...r.params }));
    if (refused.length > REFUSED_LISTED && !failure)
      listed.push(t.count('refusedMore', refused.length - REFUSED_LISTED));
    this.#refused.replaceChildren(
      ...listed.map((text) => Object.assign(document.createElement('li'), { textContent: text })),
    );
    this.#refused.hidden = listed.length === 0;
  }
}
