// The page around its sections: the document's language and title, every
// fixed text (an element's data-t names its text), the language switch, the
// mark that the page is ready, and the word that it works offline.
import { keepSymbolsMarked } from './symbols.mjs';

export class PageView {
  #document;
  #language;
  #offline;

  constructor(document) {
    this.#document = document;
    this.#language = document.getElementById('language');
    this.#offline = document.getElementById('offline-status');
  }

  // The view of `document`, whose quantity names stay marked from now on.
  static attach(document) {
    const view = new PageView(document);
    keepSymbolsMarked(document.body);
    return view;
  }

  onLanguage(handler) {
    this.#language.addEventListener('click', () => handler());
  }

  translate(t) {
    const document = this.#document;
    document.documentElement.lang = t('lang');
    document.title = t('pageTitle');
    for (const node of document.querySelectorAll('[data-t]')) node.textContent = t(node.dataset.t);
    this.#language.textContent = t('switchLanguage');
    this.#language.setAttribute('aria-label', t('switchLanguageLabel'));
    this.#language.lang = t.language === 'pt' ? 'en' : 'pt-BR';
  }

  // The page can compute (`ready`), or never will: its core did not load.
  ready(ready) {
    this.#document.body.dataset.ready = ready ? 'yes' : 'no';
  }

  offlineReady(t) {
    this.#offline.dataset.t = 'offlineReady';
    this.#offline.textContent = t('offlineReady');
  }
}
