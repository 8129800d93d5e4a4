// The page's controller: it holds the state of the run (the language, the
// calculator and the core's facts, the last result and the precisions in
// use), answers what the views raise and tells them what to show. It reaches
// the page through the views alone; the kept flights have a controller of
// their own.
import { EXAMPLE, INDEX_FILE_NAME, caseFileBytes, indexFileBytes } from './case-file.mjs';
import { readingNote } from './case-check.mjs';
import { FORM_KEYS, sameForm } from './form-flight.mjs';
import { translator } from './i18n.mjs';
import { KeptFlightsController } from './kept-flights-controller.mjs';
import { caseFromFile, caseFromText, caseValues } from './opened-case.mjs';
import { outcomeOf } from './outcome.mjs';
import { precisionNumber, rememberedPrecisions, typedPrecision } from './precisions.mjs';
import { rememberedForm } from './remembered-form.mjs';
import { flightWarnings } from './warnings.mjs';

// Where a case file's text comes from: the word once it is read, and the undo's message.
const CASE_SOURCES = {
  file: { read: 'caseRead', undo: 'undoCaseFile' },
  paste: { read: 'caseReadPasted', undo: 'undoPaste' },
};

export class PageController {
  #views;
  #settings;
  #saveFile;
  #loadCalculator;
  #keptFlights;
  #t;
  #calculator = null;
  // The loading of the core, done once it has loaded or could not.
  #coreLoading = null;
  // The core's facts() once it has loaded: the names, defaults and thresholds it states.
  #facts = null;
  // The last tap on Calcular: { flight (the form then), caseBytes (the case
  // file it ran on), outcome (of outcome.mjs) }, or null.
  #last = null;
  // The precisions in use (the analysis' units) and the warning shown at
  // each precision field ({ key, params } of its text, or none).
  #precisions;
  #precisionWarnings = {};

  // views: what main.mjs attaches; settings: a Settings; log: the FlightLog;
  // saveFile(name, bytes, type): hands a file to the browser;
  // loadCalculator(): the promise of the core's Calculator (core.mjs).
  constructor({ views, settings, log, saveFile, loadCalculator }) {
    this.#views = views;
    this.#settings = settings;
    this.#saveFile = saveFile;
    this.#loadCalculator = loadCalculator;
    this.#keptFlights = new KeptFlightsController({ log, views, saveFile });
  }

  // Shows the remembered form and precisions in the remembered language,
  // then loads the core; the page is ready once it did, or could not.
  async start() {
    this.#t = translator(this.#settings.recall('language') ?? 'pt');
    this.#startPrecisions();
    this.#startForm();
    this.#bind();
    this.#translate();
    this.#coreLoading = this.#loadCore();
    await this.#coreLoading;
  }

  async #loadCore() {
    try {
      const calculator = await this.#loadCalculator();
      this.#facts = calculator.facts();
      this.#calculator = calculator;
    } catch {
      this.#views.result.say(this.#t('coreMissing'));
    }
    this.#views.page.ready(this.#calculator !== null);
  }

  offlineReady() {
    this.#views.page.offlineReady(this.#t);
  }

  // A remembered precision that cannot be used is said at its field, in sight.
  #startPrecisions() {
    const { values, bad } = rememberedPrecisions(this.#settings.recall('precisions'));
    this.#precisions = values;
    for (const key of bad)
      this.#precisionWarnings[key] = {
        key: 'precKeptBad',
        params: { value: precisionNumber(key, values[key]) },
      };
    this.#views.precisions.show(values);
    if (bad.length > 0) this.#views.precisions.open();
  }

  #startForm() {
    const { form, unreadable } = rememberedForm(this.#settings.recall('form'), FORM_KEYS);
    this.#fillForm(form ?? EXAMPLE);
    if (unreadable) this.#views.form.sayRememberedUnreadable(this.#t);
  }

  #bind() {
    const { page, form, precisions, result, files } = this.#views;
    page.onLanguage(() => this.#switchLanguage());
    form.onInput(() => this.#formChanged());
    form.onCompute(() => this.#compute());
    form.onExample((place) => this.#replaceForm(EXAMPLE, 'undoExample', place));
    precisions.onTyped((key, typed) => this.#precisionTyped(key, typed));
    result.onKeep(() => this.#keep());
    files.onDownloadCase(() => this.#downloadCase());
    files.onDownloadIndex(() => this.#saveFile(INDEX_FILE_NAME, indexFileBytes(form.flight()).bytes));
    files.onDownloadReport(() => this.#downloadReport());
    files.onCaseOpened((bytes, name, place) => this.#takeCaseFile(caseFromFile(bytes), name, 'file', place));
    files.onCasePasted((text, place) => this.#takeCaseFile(caseFromText(text), '', 'paste', place));
    this.#keptFlights.bind();
  }

  #switchLanguage() {
    const next = this.#t.language === 'pt' ? 'en' : 'pt';
    this.#settings.remember('language', next);
    this.#t = translator(next);
    this.#translate();
  }

  #translate() {
    this.#views.page.translate(this.#t);
    this.#formChanged();
    this.#views.precisions.showWarnings(this.#precisionWarnings, this.#t);
    this.#keptFlights.translate(this.#t);
    if (this.#last) this.#showResult();
  }

  #fillForm(flight) {
    this.#views.form.fill(flight);
    this.#formChanged();
  }

  // Puts `flight` in the form and offers to undo that; the undo is offered
  // in turn, so that no tap loses what the form held. A flight the form
  // holds already changes nothing.
  #replaceForm(flight, messageKey, place) {
    const before = this.#views.form.flight();
    if (sameForm(flight, before)) return;
    this.#fillForm(flight);
    const undo = () => this.#replaceForm(before, 'undoRestored', place);
    this.#views.undoBar.offer(this.#t(messageKey), undo, place);
  }

  // The form remembered, its warnings and its figure shown, the result marked.
  #formChanged() {
    const { form, files, figure } = this.#views;
    const flight = form.flight();
    this.#settings.remember('form', JSON.stringify(flight));
    const warnings = flightWarnings(flight);
    form.showWarnings(warnings, this.#t);
    files.showRefusedNames(
      warnings.filter((warning) => warning.refusedName).map((warning) => warning.refusedName),
      this.#t,
    );
    figure.draw(flight, this.#t);
    this.#markStale(flight);
  }

  // A result of other measurements than the form's says so, until the next
  // tap on compute.
  #markStale(flight) {
    const last = this.#last;
    const stale = last !== null && !sameForm(last.flight, flight);
    this.#views.result.markStale(stale);
    if (last) this.#views.result.say(stale ? this.#t('resultStale') : '');
  }

  // A precision typed: a good one is used and remembered; for any other the
  // field says which value the computation goes on with.
  #precisionTyped(key, typed) {
    const checked = typedPrecision(key, typed);
    if ('value' in checked) {
      this.#precisions = { ...this.#precisions, [key]: checked.value };
      delete this.#precisionWarnings[key];
    } else {
      const value = precisionNumber(key, this.#precisions[key]);
      this.#precisionWarnings[key] = { key: checked.warning, params: { ...checked.params, value } };
    }
    this.#views.precisions.showWarnings(this.#precisionWarnings, this.#t);
    this.#settings.remember('precisions', JSON.stringify(this.#precisions));
    // The uncertainties shown follow the precisions at once: the same case
    // file runs again with them.
    if (this.#last && this.#calculator) this.#runAndShow(this.#last.flight, this.#last.caseBytes);
  }

  #compute() {
    if (!this.#calculator) return;
    const started = performance.now();
    const flight = this.#views.form.flight();
    const ran = this.#runAndShow(flight, caseFileBytes(flight).bytes);
    if (!ran) return;
    this.#views.result.bringIntoView();
    this.#views.result.recordTap({ ...ran, ms: performance.now() - started });
  }

  // Runs the program on `caseBytes` for the form's `flight` and shows what
  // it gave; returns the times in ms of the run (with its analysis) and of
  // the values the page takes from it, or null when the core broke down.
  #runAndShow(flight, caseBytes) {
    const started = performance.now();
    let run;
    try {
      run = this.#calculator.run(flight, this.#precisions, caseBytes);
    } catch {
      // The core itself broke down: say so rather than show an old result.
      this.#last = null;
      this.#views.result.clear(this.#t('coreFailed'));
      this.#views.files.reportReady(false);
      return null;
    }
    const runMs = performance.now() - started;
    this.#last = { flight, caseBytes, outcome: outcomeOf(run, this.#facts) };
    const analyzedMs = performance.now() - started;
    this.#showResult();
    return { runMs, analyzedMs };
  }

  #showResult() {
    const { outcome } = this.#last;
    this.#views.result.show(outcome, this.#t);
    this.#views.files.reportReady(outcome.report !== null);
    this.#markStale(this.#views.form.flight());
  }

  #keep() {
    const last = this.#last;
    if (!last || last.outcome.failure) return;
    this.#views.result.showKept(this.#keptFlights.keep(last.flight, last.outcome), this.#t);
  }

  #downloadCase() {
    const flight = this.#views.form.flight();
    this.#saveFile(flight.caseFile.trim() || 'caso.txt', caseFileBytes(flight).bytes);
  }

  #downloadReport() {
    const last = this.#last;
    if (last?.outcome.report) this.#saveFile(last.flight.caso.trim() || 'relatorio.txt', last.outcome.report);
  }

  // Fills the form from a case file's text `opened` from `source`
  // (CASE_SOURCES) as the program reads it, or says why it is refused and
  // leaves the form as it was; where the program stops at the file or reads
  // it otherwise than the page's own case file, says so. `name`: the file's
  // name, if any; `place`: where the undo bar goes.
  async #takeCaseFile(opened, name, source, place) {
    const files = this.#views.files;
    await this.#coreLoading;
    const read = this.#caseFlight(opened, name || this.#views.form.flight().caseFile);
    if (read.refused) {
      files.say(`${this.#t(read.refused, read.params)} ${this.#t('formUnchanged')}`);
      return;
    }
    this.#replaceForm(read.flight, CASE_SOURCES[source].undo, place);
    files.say(this.#t(CASE_SOURCES[source].read));
    const note = readingNote(this.#calculator, read.flight, opened.text, read.refusal);
    if (note) files.say(this.#t(note.key, note.params));
  }

  // The flight of an opened case file that the index file names `caseFile`:
  // { flight, refusal (the program's first failure on it) }, or { refused, params }.
  #caseFlight(opened, caseFile) {
    if (opened.refused) return opened;
    if (!this.#calculator) return { refused: 'coreMissing' };
    const readCase = (bytes) => this.#calculator.readCase(bytes, caseFile);
    const read = caseValues(opened.text, readCase, this.#facts.caseFile);
    return read.refused ? read : { flight: { ...read.values, caseFile }, refusal: read.refusal };
  }
}
