// The view of what the stored list held that the page could not read: what
// was left out when the list was opened, and each stored text set aside, to
// download as it was and then, if the user wants, to discard.

export class AsideView {
  #host;
  #onDownload = () => {};
  #onDiscard = () => {};
  #downloaded = new Set();

  // host: the element this view fills.
  constructor(host) {
    this.#host = host;
  }

  // handler(value, number): the download of a value { key, text } of
  // FlightLog.unreadable(), the `number`th shown, tapped.
  onDownload(handler) {
    this.#onDownload = handler;
  }

  // handler(value): the value's discard tapped, once it was downloaded.
  onDiscard(handler) {
    this.#onDiscard = handler;
  }

  // Shows the values set aside, and what happened at opening while any is
  // left; nothing when none is.
  show(t, { leftOut, listUnreadable, values }) {
    this.#host.hidden = values.length === 0;
    if (values.length === 0) {
      this.#host.replaceChildren();
      return;
    }
    const notice = listUnreadable
      ? t('flightsListUnreadable')
      : leftOut > 0
        ? t.count('flightsLeftOut', leftOut)
        : '';
    const aside = document.createElement('div');
    aside.className = 'aside';
    aside.append(
      paragraph('', t('flightsAside')),
      ...values.map((value, index) => this.#buttons(t, value, index + 1)),
    );
    this.#host.replaceChildren(...(notice ? [paragraph('notice', notice)] : []), aside);
  }

  #buttons(t, value, number) {
    const row = Object.assign(document.createElement('div'), { className: 'actions' });
    const download = button(t('downloadAside'), `aside-download-${number}`);
    const discard = button(t('discardAside'), `aside-discard-${number}`);
    // Discarding is offered once the text is safe in a file.
    discard.disabled = !this.#downloaded.has(value.key);
    download.addEventListener('click', () => {
      this.#onDownload(value, number);
      this.#downloaded.add(value.key);
      discard.disabled = false;
    });
    discard.addEventListener('click', () => this.#onDiscard(value));
    row.append(download, discard);
    return row;
  }
}

function paragraph(className, text) {
  return Object.assign(document.createElement('p'), { className, textContent: text });
}

function button(text, id) {
  return Object.assign(document.createElement('button'), {
    type: 'button',
    className: 'secondary small',
    id,
    textContent: text,
  });
}
