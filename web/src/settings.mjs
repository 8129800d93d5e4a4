// What the page remembers on this device between visits: the language, the
// form and the precisions, each as a text. A browser that refuses its
// storage (full, or disabled) only makes the page forget.
const KEYS = { language: 'trovel.language', form: 'trovel.form', precisions: 'trovel.precisions' };

export class Settings {
  #storage;

  constructor(storage) {
    this.#storage = storage;
  }

  // The remembered text of a setting (a name of KEYS), or null when none is.
  recall(name) {
    try {
      return this.#storage.getItem(KEYS[name]);
    } catch {
      return null;
    }
  }

  remember(name, text) {
    try {
      this.#storage.setItem(KEYS[name], text);
    } catch {}
  }
}
