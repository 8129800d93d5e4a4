// The settings of the instruments' precisions, folded away under their
// heading: a field for each precision, with its warning.
import { PRECISIONS, precisionField } from './precisions.mjs';

export class PrecisionsView {
  #details;
  // Each precision's input and warning, by key.
  #fields = new Map();

  // root: the precisions' section, whose field list is still empty.
  constructor(root) {
    this.#details = root.querySelector('details');
  }

  // The view of `root` with its fields built.
  static attach(root) {
    const view = new PrecisionsView(root);
    const host = root.querySelector('#precision-fields');
    for (const { key } of PRECISIONS) {
      const row = fieldRow(key);
      host.append(row);
      view.#fields.set(key, { input: row.querySelector('input'), warning: row.querySelector('.warning') });
    }
    return view;
  }

  // values: the precisions in the analysis' units, by key.
  show(values) {
    for (const [key, { input }] of this.#fields) input.value = precisionField(key, values[key]);
  }

  // warnings: { key: { key, params } of its text } for the fields that have one.
  showWarnings(warnings, t) {
    for (const [key, { input, warning }] of this.#fields) {
      const shown = warnings[key];
      warning.textContent = shown ? t(shown.key, shown.params) : '';
      input.setAttribute('aria-invalid', shown ? 'true' : 'false');
    }
  }

  // Unfolds the settings, so that what they say is in sight.
  open() {
    this.#details.open = true;
  }

  // handler(key, typed): a precision's field changed to `typed`.
  onTyped(handler) {
    for (const [key, { input }] of this.#fields)
      input.addEventListener('input', () => handler(key, input.value));
  }
}

function fieldRow(key) {
  const row = document.createElement('div');
  row.className = 'field';
  row.innerHTML = `<label for="p-${key}" data-t="prec_${key}"></label>
    <input id="p-${key}" inputmode="decimal" autocomplete="off" aria-describedby="pw-${key}">
    <p class="warning" id="pw-${key}"></p>`;
  return row;
}
