// The page: the form, the result, the figure, the files and the day's flights.
import {
  CASE_FIELDS,
  EXAMPLE,
  INDEX_FILE_NAME,
  NUMBER_KEYS,
  caseFileBytes,
  indexFileBytes,
  numberText,
} from './case-file.mjs';
import { AsideView } from './aside-view.mjs';
import { Calculator } from './core.mjs';
import { decodeCp1252, encodeCp1252 } from './cp1252.mjs';
import { csvFileText } from './csv.mjs';
import { keptWhen } from './flight-time.mjs';
import { FlightLog } from './flights.mjs';
import { planView, sideView } from './geometry.mjs';
import { heightItem } from './height-item.mjs';
import { translator } from './i18n.mjs';
import { ImportView } from './import-view.mjs';
import { caseFromFile, caseFromText } from './opened-case.mjs';
import {
  PRECISIONS,
  precisionField,
  precisionNumber,
  rememberedPrecisions,
  typedPrecision,
} from './precisions.mjs';
import { readFlight } from './reading.mjs';
import { rememberedForm } from './remembered-form.mjs';
import { ReportBox } from './report-box.mjs';
import { ESTIMATES, failureCode, reportHeights, reportValues } from './report.mjs';
import { keepSymbolsMarked } from './symbols.mjs';
import { doubtsOf } from './trust.mjs';
import { UndoBar } from './undo-bar.mjs';
import { flightWarnings } from './warnings.mjs';

const FORM_KEYS = [...CASE_FIELDS.map((f) => f.key), 'caseFile'];
const REPEAT_FAILURES = ['F6502', 'F6503', 'F6101', 'F6100', 'F6302', 'F6303'];
const KEY = { language: 'trovel.language', form: 'trovel.form', precisions: 'trovel.precisions' };
// Where a case file's text comes from: the word once it is read, the undo's
// message, and the control whose place the undo bar follows.
const CASE_SOURCES = {
  file: { read: 'caseRead', undo: 'undoCaseFile', control: 'open-case' },
  paste: { read: 'caseReadPasted', undo: 'undoPaste', control: 'paste-use' },
};
// The list shows the latest flights only, so that a long history imported
// from a CSV does not hold the page up; the others stay kept and exported.
const FLIGHTS_SHOWN = 100;

const $ = (id) => document.getElementById(id);

class Page {
  #storage;
  #t;
  #calculator = null;
  #log;
  #last = null;
  #undoBar = null;
  #reportBox = null;
  // The flights deleted while the undo bar offers them back, with their places.
  #deleted = { flights: [], undo: null };
  // The precisions in use (the analysis' units) and the warning shown at
  // each precision field ({ key, params } of its text, or none).
  #precisions;
  #precisionWarnings = {};
  #aside;
  #import;

  constructor(storage) {
    this.#storage = storage;
    this.#t = translator(recall(storage, KEY.language) ?? 'pt');
    this.#aside = new AsideView($('flights-aside'), {
      download: ({ text }, n) =>
        this.#download(`trovel-voos-ilegiveis-${n}.txt`, new TextEncoder().encode(text)),
      discard: ({ key }) => {
        this.#log.discardUnreadable(key);
        this.#showFlights();
      },
    });
    this.#import = new ImportView({
      status: $('flights-status'),
      progress: $('import-progress'),
      refused: $('import-refused'),
    });
  }

  async start() {
    this.#log = FlightLog.open(this.#storage);
    keepSymbolsMarked(document.body);
    this.#undoBar = UndoBar.attach({
      bar: $('undo-bar'),
      message: $('undo-message'),
      button: $('undo-button'),
      announce: $('undo-announce'),
    });
    this.#reportBox = ReportBox.attach({
      block: $('report-block'),
      pre: $('report'),
      hint: $('report-hint'),
      wrap: $('report-wrap'),
    });
    this.#buildFields();
    this.#buildPrecisions();
    const { form, unreadable } = rememberedForm(recall(this.#storage, KEY.form), FORM_KEYS);
    this.#fillForm(form ?? EXAMPLE);
    if (unreadable) $('form-status').dataset.t = 'formKeptBad';
    this.#wire();
    this.#translate();
    try {
      this.#calculator = await Calculator.load();
    } catch {
      $('result-status').textContent = this.#t('coreMissing');
    }
    document.body.dataset.ready = this.#calculator ? 'yes' : 'no';
  }

  // ---- the form ----

  #buildFields() {
    const host = $('fields');
    for (const key of FORM_KEYS) {
      const field = CASE_FIELDS.find((f) => f.key === key) ?? { key, kind: 'text' };
      const row = document.createElement('div');
      row.className = 'field';
      row.innerHTML = `<label for="f-${key}"><span data-t="label_${key}"></span>${field.unit ? ` <span class="unit">(${field.unit})</span>` : ''}</label>
        <input id="f-${key}" name="${key}" autocomplete="off" spellcheck="false" aria-describedby="h-${key} w-${key}">
        <p class="hint" id="h-${key}" data-t="hint_${key}"></p>
        <p class="warning" id="w-${key}"></p>`;
      const input = row.querySelector('input');
      if (field.kind === 'number') Object.assign(input, { inputMode: 'decimal', enterKeyHint: 'next' });
      host.append(row);
    }
  }

  // The precision fields, filled with the remembered precisions; a stored
  // value that cannot be used is said at its field, in sight.
  #buildPrecisions() {
    const { values, bad } = rememberedPrecisions(recall(this.#storage, KEY.precisions));
    this.#precisions = values;
    const host = $('precision-fields');
    for (const p of PRECISIONS) {
      const row = document.createElement('div');
      row.className = 'field';
      row.innerHTML = `<label for="p-${p.key}" data-t="prec_${p.key}"></label>
        <input id="p-${p.key}" inputmode="decimal" autocomplete="off" aria-describedby="pw-${p.key}">
        <p class="warning" id="pw-${p.key}"></p>`;
      row.querySelector('input').value = precisionField(p.key, values[p.key]);
      host.append(row);
    }
    for (const key of bad)
      this.#precisionWarnings[key] = {
        key: 'precKeptBad',
        params: { value: precisionNumber(key, values[key]) },
      };
    $('precisions').querySelector('details').open ||= bad.length > 0;
  }

  #showPrecisionWarnings() {
    for (const p of PRECISIONS) {
      const w = this.#precisionWarnings[p.key];
      $(`pw-${p.key}`).textContent = w ? this.#t(w.key, w.params) : '';
      $(`p-${p.key}`).setAttribute('aria-invalid', w ? 'true' : 'false');
    }
  }

  #flightFromForm() {
    return Object.fromEntries(FORM_KEYS.map((k) => [k, $(`f-${k}`).value]));
  }

  #fillForm(flight) {
    for (const k of FORM_KEYS) $(`f-${k}`).value = flight[k] ?? '';
    this.#formChanged();
  }

  // Puts `flight` in the form and offers to undo that; the undo is offered
  // in turn, so that no tap loses what the form held. A flight the form
  // holds already changes nothing.
  #replaceForm(flight, messageKey, place) {
    const before = this.#flightFromForm();
    if (FORM_KEYS.every((k) => (flight[k] ?? '') === before[k])) return;
    this.#fillForm(flight);
    this.#undoBar.offer(this.#t(messageKey), () => this.#replaceForm(before, 'undoRestored', place), place);
  }

  // A precision typed: a good one is used and remembered; for any other the
  // field says which value the computation goes on with.
  #precisionTyped(key) {
    const checked = typedPrecision(key, $(`p-${key}`).value);
    if ('value' in checked) {
      this.#precisions = { ...this.#precisions, [key]: checked.value };
      delete this.#precisionWarnings[key];
    } else {
      const value = precisionNumber(key, this.#precisions[key]);
      this.#precisionWarnings[key] = { key: checked.warning, params: { ...checked.params, value } };
    }
    this.#showPrecisionWarnings();
    remember(this.#storage, KEY.precisions, JSON.stringify(this.#precisions));
    // The uncertainties shown follow the precisions at once.
    if (this.#last && this.#calculator) {
      this.#last.analysis = this.#calculator.analyze(
        this.#last.flight,
        this.#precisions,
        this.#last.run.caseBytes,
      );
      this.#showResult();
    }
  }

  #formChanged() {
    const flight = this.#flightFromForm();
    remember(this.#storage, KEY.form, JSON.stringify(flight));
    this.#showWarnings(flight);
    this.#drawFigure(flight);
    this.#markStale(flight);
  }

  // A result of other measurements than the form's says so, until the next
  // tap on compute.
  #markStale(flight) {
    const last = this.#last;
    const stale = last !== null && FORM_KEYS.some((k) => last.flight[k] !== flight[k]);
    $('result').classList.toggle('stale', stale);
    if (last) $('result-status').textContent = stale ? this.#t('resultStale') : '';
  }

  #showWarnings(flight) {
    const warnings = flightWarnings(flight);
    const byField = {};
    for (const w of warnings) (byField[w.field] ??= []).push(this.#t(w.key, w.params));
    for (const k of FORM_KEYS) {
      const text = (byField[k] ?? []).join(' ');
      $(`w-${k}`).textContent = text;
      $(`f-${k}`).setAttribute('aria-invalid', text ? 'true' : 'false');
    }
    // The files are ready for trovel.exe only under names it can use.
    const names = warnings.filter((w) => w.refusedName).map((w) => w.refusedName);
    const intro = ['filesIntro', 'filesIntroRefused'][names.length] ?? 'filesIntroRefusedMany';
    $('files-intro').textContent = this.#t(intro, { names });
    $('files-intro').classList.toggle('warning', names.length > 0);
  }

  #drawFigure(flight) {
    $('plan').replaceChildren(planView(flight, this.#t));
    $('side').replaceChildren(sideView(flight, this.#t));
  }

  // ---- the result ----

  #compute() {
    if (!this.#calculator) return;
    const started = performance.now();
    const flight = this.#flightFromForm();
    let run;
    try {
      run = this.#calculator.run(flight);
    } catch {
      // The core itself broke down: say so rather than show an old result.
      this.#last = null;
      $('heights').replaceChildren();
      for (const id of ['failure', 'reading']) $(id).hidden = true;
      this.#reportBox.hide();
      $('keep').disabled = true;
      $('download-report').disabled = true;
      $('result-status').textContent = this.#t('coreFailed');
      return;
    }
    const ranMs = performance.now() - started;
    const heights = run.report ? reportHeights(run.report) : {};
    const analysis = this.#calculator.analyze(flight, this.#precisions, run.caseBytes);
    const analyzedMs = performance.now() - started;
    this.#last = { flight, run, heights, analysis };
    this.#showResult();
    this.#bringResultIntoView();
    // The times of this tap, read by web/measure.mjs: the run, the run and
    // the analysis, everything up to the result on the page.
    Object.assign($('result').dataset, { runMs: ranMs, analyzedMs, ms: performance.now() - started });
    $('result').dataset.runs = String(Number($('result').dataset.runs ?? 0) + 1);
  }

  // The result's heading and heights come into sight wherever they lie (below
  // the form on a phone, above a scrolled view on a laptop), and the focus
  // goes to the heading for screen readers.
  #bringResultIntoView() {
    const heading = $('result-heading').getBoundingClientRect();
    const heights = $('heights').getBoundingClientRect();
    if (heading.top < 0 || heights.bottom > window.innerHeight)
      $('result').scrollIntoView({ block: 'start' });
    $('result-heading').focus({ preventScroll: true });
  }

  #uncertainties() {
    const list = this.#last?.analysis?.estimates ?? [];
    return Object.fromEntries(list.filter((e) => Number.isFinite(e.u)).map((e) => [e.name, e.u]));
  }

  #shares() {
    const list = this.#last?.analysis?.estimates ?? [];
    return Object.fromEntries(list.filter((e) => e.shares).map((e) => [e.name, e.shares]));
  }

  // tI / (2 tH) from the analysis, else from the times as the report shows them.
  #recovery() {
    const r = this.#last?.analysis?.recovery;
    if (Number.isFinite(r)) return r;
    const { tH, tI } = this.#last?.run.report ? reportValues(this.#last.run.report) : {};
    return tH ? tI / (2 * tH) : null;
  }

  #showResult() {
    const t = this.#t;
    const last = this.#last;
    if (!last) return;
    const { run, heights } = last;
    const u = this.#uncertainties();
    const parachute = this.#recovery() > 1.3;
    // Judged on the inputs as the program read them, which its report repeats.
    const doubts = doubtsOf(run.report ? reportValues(run.report) : {}, heights);
    $('heights').replaceChildren(
      ...ESTIMATES.map((name) =>
        heightItem(t, name, { height: heights[name], u: u[name], parachute, doubts: doubts.byMethod[name] }),
      ),
    );

    const failed = run.status !== 0;
    $('failure').hidden = !failed;
    if (failed) {
      const code = failureCode(run.stderr);
      const adviceKey = REPEAT_FAILURES.includes(code) ? 'advice_repeat' : `advice_${code}`;
      $('failure-text').textContent = run.stderr.replaceAll('\r\n', '\n').replace(/^\n/, '');
      $('failure-advice').textContent = t(adviceKey) === adviceKey ? t('failureNoAdvice') : t(adviceKey);
    }

    // A short line for screen readers; the whole result stays for reading.
    $('announce').textContent = failed
      ? `${t('failureHeading')}: ${failureCode(run.stderr) ?? ''}`
      : t('announceResult', {
          list: ESTIMATES.filter((n) => Number.isFinite(heights[n]))
            .map((n) => `${n} ${t.number(heights[n])} m`)
            .join(', '),
        });

    const sentences = failed
      ? []
      : [
          ...readFlight(heights, this.#recovery(), u, this.#shares(), doubts),
          { key: 'readDecide', params: {} },
        ];
    $('reading').hidden = sentences.length === 0;
    $('reading-list').replaceChildren(
      ...sentences.map((s) =>
        Object.assign(document.createElement('li'), { textContent: t(s.key, s.params) }),
      ),
    );

    if (run.report) this.#reportBox.show(decodeCp1252(run.report).replaceAll('\r\n', '\n'));
    else this.#reportBox.hide();
    $('download-report').disabled = !run.report;
    $('keep').disabled = failed;
    $('keep-status').textContent = '';
    this.#markStale(this.#flightFromForm());
  }

  #keep() {
    const last = this.#last;
    if (!last || last.run.status !== 0) return;
    const flight = Object.fromEntries(
      FORM_KEYS.map((k) => [
        k,
        NUMBER_KEYS.includes(k) ? (numberText(last.flight[k]) ?? last.flight[k]) : last.flight[k],
      ]),
    );
    const u = this.#uncertainties();
    try {
      this.#log.add({
        ...flight,
        time: new Date().toISOString(),
        heights: Object.fromEntries(ESTIMATES.map((n) => [n, last.heights[n] ?? null])),
        u: Object.fromEntries(ESTIMATES.map((n) => [n, u[n] ?? null])),
      });
    } catch {
      $('keep-status').textContent = this.#t('keepFailed');
      return;
    }
    $('keep').disabled = true;
    $('keep-status').textContent = this.#t('kept');
    this.#showFlights();
  }

  // ---- the day's flights ----

  #showFlights() {
    const shown = this.#log.list(FLIGHTS_SHOWN);
    const hidden = this.#log.count - shown.length;
    $('flights-empty').hidden = shown.length > 0;
    $('flights-list').hidden = shown.length === 0;
    $('flights-list').replaceChildren(...shown.map((f) => this.#flightItem(f)));
    $('flights-hidden').hidden = hidden === 0;
    $('flights-hidden').textContent = this.#t.count('flightsHidden', hidden);
    this.#aside.show(this.#t, {
      leftOut: this.#log.leftOut,
      listUnreadable: this.#log.listUnreadable,
      values: this.#log.unreadable(),
    });
  }

  // One kept flight: its time and title, its five heights, a delete button.
  #flightItem(f) {
    const t = this.#t;
    const li = document.createElement('li');
    li.className = 'flight';
    const when = keptWhen(f.time, new Date(), t('lang'));
    const head = document.createElement('p');
    head.className = 'flight-head';
    head.append(
      Object.assign(document.createElement('strong'), { textContent: when }),
      ` ${f.titulo || f.caso}`,
    );
    const heights = document.createElement('dl');
    heights.className = 'flight-heights';
    for (const n of ESTIMATES) {
      const cell = document.createElement('div');
      const value = Number.isFinite(f.heights?.[n]) ? t.number(f.heights[n]) : '–';
      cell.append(
        Object.assign(document.createElement('dt'), { textContent: n }),
        Object.assign(document.createElement('dd'), { textContent: value }),
      );
      heights.append(cell);
    }
    const del = Object.assign(document.createElement('button'), {
      type: 'button',
      className: 'secondary small',
      textContent: t('deleteFlight'),
    });
    del.setAttribute('aria-label', t('deleteFlightLabel', { name: f.titulo || f.caso }));
    del.addEventListener('click', () => this.#deleteFlight(f));
    li.append(head, heights, del);
    return li;
  }

  // Deletes a kept flight and offers to put it back in its place. Flights
  // deleted while that offer stands (a double tap deletes the next flight
  // too, come up under the finger) come back with it.
  #deleteFlight(f) {
    const index = this.#log.list().findIndex((kept) => kept.id === f.id);
    this.#log.remove(f.id);
    this.#showFlights();
    const earlier = this.#undoBar.isOffering(this.#deleted.undo) ? this.#deleted.flights : [];
    const flights = [...earlier, { flight: f, index }];
    this.#deleted = { flights, undo: () => this.#restoreFlights(flights) };
    const message =
      flights.length === 1
        ? this.#t('undoDelete', { name: f.titulo || f.caso })
        : this.#t('undoDeleteMany', { n: flights.length });
    this.#undoBar.offer(message, this.#deleted.undo, $('flights-list'));
  }

  // Puts deleted flights back, the last deleted first; returns the first
  // one's delete button, to take the focus.
  #restoreFlights(flights) {
    try {
      for (const { flight, index } of flights.toReversed()) this.#log.restore(flight, index);
    } catch {
      $('flights-status').textContent = this.#t('keepFailed');
      return null;
    }
    this.#showFlights();
    const [{ flight: first, index }] = flights;
    $('flights-status').textContent =
      flights.length === 1
        ? this.#t('flightRestored', { name: first.titulo || first.caso })
        : this.#t('flightsRestored', { n: flights.length });
    // The list shows the latest flights only: count its place from there.
    const hidden = this.#log.count - $('flights-list').children.length;
    return $('flights-list').children[index - hidden]?.querySelector('button') ?? null;
  }

  // Reads a CSV in slices, showing its progress; one import at a time.
  async #importCsv(file) {
    $('import-csv').disabled = true;
    this.#import.start(this.#t);
    let result;
    try {
      const text = await csvFileText(file);
      result = await this.#log.importCsv(text, (fraction) => this.#import.progress(fraction));
    } catch {
      // The browser could not read the file (moved, or no longer allowed).
      result = { found: 0, duplicates: 0, refused: [], failure: 'fileUnreadable' };
    }
    // The list is drawn in a task of its own, after the storage has taken
    // it; then the import says how it ended.
    await new Promise((done) => setTimeout(done, 0));
    this.#showFlights();
    this.#import.finish(this.#t, result);
    $('import-csv').disabled = false;
  }

  // ---- files ----

  #download(name, bytes, type = 'text/plain') {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const a = Object.assign(document.createElement('a'), { href: url, download: name });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  // Fills the form from a case file read from `source` (CASE_SOURCES), or
  // says why it is refused and leaves the form as it was; where the program
  // reads the file (saved in code page 1252) differently from the page, says so.
  #takeCaseFile(read, name, source) {
    const t = this.#t;
    if (read.refused) {
      $('files-status').textContent = `${t(read.refused, read.params)} ${t('formUnchanged')}`;
      return;
    }
    const { text, values } = read;
    const flight = { ...values, caseFile: name || this.#flightFromForm().caseFile };
    const from = CASE_SOURCES[source];
    this.#replaceForm(flight, from.undo, $(from.control).closest('.actions'));
    $('files-status').textContent = t(from.read);
    if (!this.#calculator) return;
    const bytes = encodeCp1252(text).bytes;
    const mine = this.#calculator.run(flight);
    const original = this.#calculator.run(flight, bytes);
    if (original.status !== 0 && mine.status === 0) {
      const failure = original.stderr.trim().split(/\r?\n/)[0];
      $('files-status').textContent = this.#t('caseReadFails', { failure });
      return;
    }
    const line = differingLine(original.report, mine.report);
    if (line) $('files-status').textContent = this.#t('caseReadDiffers', { line });
  }

  offlineReady() {
    $('offline-status').dataset.t = 'offlineReady';
    $('offline-status').textContent = this.#t('offlineReady');
  }

  // ---- language ----

  #translate() {
    const t = this.#t;
    document.documentElement.lang = t('lang');
    document.title = t('pageTitle');
    for (const node of document.querySelectorAll('[data-t]')) node.textContent = t(node.dataset.t);
    $('language').textContent = t('switchLanguage');
    $('language').setAttribute('aria-label', t('switchLanguageLabel'));
    $('language').lang = t.language === 'pt' ? 'en' : 'pt-BR';
    this.#formChanged();
    this.#showPrecisionWarnings();
    this.#showFlights();
    if (this.#last) this.#showResult();
  }

  #wire() {
    $('flight').addEventListener('input', () => this.#formChanged());
    $('flight').addEventListener('submit', (e) => {
      e.preventDefault();
      this.#compute();
    });
    $('example').addEventListener('click', (e) =>
      this.#replaceForm(EXAMPLE, 'undoExample', e.currentTarget.closest('.actions')),
    );
    $('language').addEventListener('click', () => {
      const next = this.#t.language === 'pt' ? 'en' : 'pt';
      remember(this.#storage, KEY.language, next);
      this.#t = translator(next);
      this.#translate();
    });
    $('keep').addEventListener('click', () => this.#keep());
    $('precision-fields').addEventListener('input', (e) => this.#precisionTyped(e.target.id.slice(2)));
    $('download-case').addEventListener('click', () => {
      const flight = this.#flightFromForm();
      this.#download(flight.caseFile.trim() || 'caso.txt', caseFileBytes(flight).bytes);
    });
    $('download-index').addEventListener('click', () =>
      this.#download(INDEX_FILE_NAME, indexFileBytes(this.#flightFromForm()).bytes),
    );
    $('download-report').addEventListener('click', () => {
      if (this.#last?.run.report)
        this.#download(this.#last.flight.caso.trim() || 'relatorio.txt', this.#last.run.report);
    });
    $('export-csv').addEventListener('click', () =>
      this.#download(
        `trovel-voos-${new Date().toISOString().slice(0, 10)}.csv`,
        this.#log.csvBytes(this.#t.language),
        'text/csv',
      ),
    );
    $('import-csv').addEventListener('change', (e) => {
      const file = e.target.files[0];
      if (file) this.#importCsv(file);
      e.target.value = '';
    });
    $('open-case').addEventListener('change', async (e) => {
      const file = e.target.files[0];
      if (file) this.#takeCaseFile(caseFromFile(new Uint8Array(await file.arrayBuffer())), file.name, 'file');
      e.target.value = '';
    });
    $('paste-use').addEventListener('click', () =>
      this.#takeCaseFile(caseFromText($('paste').value), '', 'paste'),
    );
  }
}

// Remembers a setting; a browser that refuses (storage full or disabled)
// only forgets it.
function remember(storage, key, value) {
  try {
    storage.setItem(key, value);
  } catch {}
}

// A remembered setting, or null when none is (or the browser refuses).
function recall(storage, key) {
  try {
    return storage.getItem(key);
  } catch {
    return null;
  }
}

// The first report line (1-based) that differs between two reports, or 0.
function differingLine(a, b) {
  const la = a ? decodeCp1252(a).split('\r\n') : [];
  const lb = b ? decodeCp1252(b).split('\r\n') : [];
  for (let i = 0; i < Math.max(la.length, lb.length); i += 1) if (la[i] !== lb[i]) return i + 1;
  return 0;
}

// The service worker keeps the page for use without a network; browsers
// allow it only on http://localhost and https.
function registerServiceWorker(onReady) {
  const secure =
    location.protocol === 'https:' ||
    (location.protocol === 'http:' && ['localhost', '127.0.0.1'].includes(location.hostname));
  if (!secure || !('serviceWorker' in navigator)) return;
  const link = Object.assign(document.createElement('link'), {
    rel: 'manifest',
    href: 'manifest.webmanifest',
  });
  document.head.append(link);
  navigator.serviceWorker.register('sw.js').then(
    () => navigator.serviceWorker.ready.then(() => (document.body.dataset.offline = 'ready')).then(onReady),
    () => {},
  );
}

const page = new Page(localStorage);
page.start();
registerServiceWorker(() => page.offlineReady());
