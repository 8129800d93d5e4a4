// The form of the flight: a field for each value of the case file and for
// the case file's name, each with its hint and its warning; the word about
// a remembered form; the buttons Calcular and Exemplo.
import { CASE_FIELDS } from './case-file.mjs';
import { FORM_KEYS } from './form-flight.mjs';

export class FormView {
  #form;
  #status;
  #example;
  // Each field's input and warning, by key.
  #fields = new Map();

  // root: the form's section, whose field list is still empty.
  constructor(root) {
    this.#form = root.querySelector('#flight');
    this.#status = root.querySelector('#form-status');
    this.#example = root.querySelector('#example');
  }

  // The view of `root` with its fields built.
  static attach(root) {
    const view = new FormView(root);
    const host = root.querySelector('#fields');
    for (const key of FORM_KEYS) {
      const row = fieldRow(key);
      host.append(row);
      view.#fields.set(key, { input: row.querySelector('input'), warning: row.querySelector('.warning') });
    }
    return view;
  }

  // The text of each field, by key.
  flight() {
    return Object.fromEntries(FORM_KEYS.map((key) => [key, this.#fields.get(key).input.value]));
  }

  fill(flight) {
    for (const [key, { input }] of this.#fields) input.value = flight[key] ?? '';
  }

  // warnings: what flightWarnings gives; each field shows its own.
  showWarnings(warnings, t) {
    const byField = {};
    for (const warning of warnings) (byField[warning.field] ??= []).push(t(warning.key, warning.params));
    for (const [key, { input, warning }] of this.#fields) {
      const text = (byField[key] ?? []).join(' ');
      warning.textContent = text;
      input.setAttribute('aria-invalid', text ? 'true' : 'false');
    }
  }

  // Says that the remembered form could not be read, in each language.
  sayRememberedUnreadable(t) {
    this.#status.dataset.t = 'formKeptBad';
    this.#status.textContent = t('formKeptBad');
  }

  onInput(handler) {
    this.#form.addEventListener('input', () => handler());
  }

  onCompute(handler) {
    this.#form.addEventListener('submit', (event) => {
      event.preventDefault();
      handler();
    });
  }

  // handler(place): `place` is the row of buttons, for the undo bar to follow.
  onExample(handler) {
    this.#example.addEventListener('click', () => handler(this.#example.closest('.actions')));
  }
}

// A field's row: its label with the unit, the input, the hint and the warning.
function fieldRow(key) {
  const field = CASE_FIELDS.find((caseField) => caseField.key === key) ?? { key, kind: 'text' };
  const unit = field.unit ? ` <span class="unit">(${field.unit})</span>` : '';
  const row = document.createElement('div');
  row.className = 'field';
  row.innerHTML = `<label for="f-${key}"><span data-t="label_${key}"></span>${unit}</label>
    <input id="f-${key}" name="${key}" autocomplete="off" spellcheck="false" aria-describedby="h-${key} w-${key}">
    <p class="hint" id="h-${key}" data-t="hint_${key}"></p>
    <p class="warning" id="w-${key}"></p>`;
  const input = row.querySelector('input');
  if (field.kind === 'number') Object.assign(input, { inputMode: 'decimal', enterKeyHint: 'next' });
  return row;
}
