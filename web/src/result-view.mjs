// The result of a tap on Calcular: the five heights with their uncertainty,
// a failure with the guide's advice, the five read together, the program's
// report, the button that keeps the flight, and a status line saying when
// the result is not the form's.
import { decodeCp1252 } from './cp1252.mjs';
import { heightItem } from './height-item.mjs';

// The failures that a stray repeat count (an asterisk in a value) causes:
// one advice for them all.
const REPEAT_FAILURES = ['F6502', 'F6503', 'F6101', 'F6100', 'F6302', 'F6303'];

export class ResultView {
  #root;
  #heading;
  #status;
  #announce;
  #failure;
  #failureAdvice;
  #failureText;
  #heights;
  #reading;
  #readingList;
  #keep;
  #keepStatus;
  #report;

  // root: the result's section; report: the ReportBox of the program's report.
  constructor(root, report) {
    const find = (id) => root.querySelector(`#${id}`);
    this.#root = root;
    this.#heading = find('result-heading');
    this.#status = find('result-status');
    this.#announce = find('announce');
    this.#failure = find('failure');
    this.#failureAdvice = find('failure-advice');
    this.#failureText = find('failure-text');
    this.#heights = find('heights');
    this.#reading = find('reading');
    this.#readingList = find('reading-list');
    this.#keep = find('keep');
    this.#keepStatus = find('keep-status');
    this.#report = report;
  }

  // outcome: what outcomeOf gives for the run to show.
  show(outcome, t) {
    const { methods, heights, failure } = outcome;
    this.#showHeights(outcome, t);
    this.#showFailure(failure, t);
    this.#announceResult(methods, heights, failure, t);
    this.#showReading(outcome.reading, t);
    if (outcome.report) this.#report.show(decodeCp1252(outcome.report).replaceAll('\r\n', '\n'));
    else this.#report.hide();
    this.#keep.disabled = failure !== null;
    this.#keepStatus.textContent = '';
  }

  // No result to show: `text` says why.
  clear(text) {
    this.#heights.replaceChildren();
    this.#failure.hidden = true;
    this.#reading.hidden = true;
    this.#report.hide();
    this.#keep.disabled = true;
    this.#status.textContent = text;
  }

  // The status line under the heading.
  say(text) {
    this.#status.textContent = text;
  }

  // Marks the result as one of other measurements than the form's, or not.
  markStale(stale) {
    this.#root.classList.toggle('stale', stale);
  }

  // Whether the flight was kept; a kept one cannot be kept again.
  showKept(kept, t) {
    if (kept) this.#keep.disabled = true;
    this.#keepStatus.textContent = t(kept ? 'kept' : 'keepFailed');
  }

  // The heading and the heights come into sight wherever they lie (below the
  // form on a phone, above a scrolled view on a laptop), and the focus goes
  // to the heading for screen readers.
  bringIntoView() {
    const heading = this.#heading.getBoundingClientRect();
    const heights = this.#heights.getBoundingClientRect();
    if (heading.top < 0 || heights.bottom > window.innerHeight) this.#root.scrollIntoView({ block: 'start' });
    this.#heading.focus({ preventScroll: true });
  }

  // The times of a tap in ms, read by web/measure.mjs: the run with its
  // analysis (runMs), that and the page's values taken from it (analyzedMs),
  // everything up to the result on the page (ms); then data-runs counts the
  // tap, which the tests wait for.
  recordTap({ runMs, analyzedMs, ms }) {
    Object.assign(this.#root.dataset, { runMs, analyzedMs, ms });
    this.#root.dataset.runs = String(Number(this.#root.dataset.runs ?? 0) + 1);
  }

  onKeep(handler) {
    this.#keep.addEventListener('click', () => handler());
  }

  #showHeights({ methods, heights, analysis, slowedDescent, doubts }, t) {
    const item = (name) =>
      heightItem(t, name, {
        height: heights[name],
        u: analysis.uncertainties[name],
        parachute: slowedDescent,
        doubts: doubts.byMethod[name],
      });
    this.#heights.replaceChildren(...methods.map(item));
  }

  #showFailure(failure, t) {
    this.#failure.hidden = failure === null;
    if (!failure) return;
    const adviceKey = REPEAT_FAILURES.includes(failure.code) ? 'advice_repeat' : `advice_${failure.code}`;
    this.#failureText.textContent = failure.text;
    this.#failureAdvice.textContent = t(adviceKey) === adviceKey ? t('failureNoAdvice') : t(adviceKey);
  }

  // A short line for screen readers; the whole result stays for reading.
  #announceResult(methods, heights, failure, t) {
    const reached = methods.filter((name) => Number.isFinite(heights[name]));
    this.#announce.textContent = failure
      ? `${t('failureHeading')}: ${failure.code ?? ''}`
      : t('announceResult', {
          list: reached.map((name) => `${name} ${t.number(heights[name])} m`).join(', '),
        });
  }

  // sentences: [{ key, params }] of the texts to read, none when the run failed.
  #showReading(sentences, t) {
    this.#reading.hidden = sentences.length === 0;
    const item = ({ key, params }) =>
      Object.assign(document.createElement('li'), { textContent: t(key, params) });
    this.#readingList.replaceChildren(...sentences.map(item));
  }
}
