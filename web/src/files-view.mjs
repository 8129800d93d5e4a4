// The files of the flight: the index file, the case file and the report to
// download; a case file to open, or its text to paste; a line saying whether
// the files are ready for trovel.exe, and a status line.
export class FilesView {
  #intro;
  #status;
  #downloadCase;
  #downloadIndex;
  #downloadReport;
  #openCase;
  #paste;
  #pasteUse;

  // root: the files' section.
  constructor(root) {
    const find = (id) => root.querySelector(`#${id}`);
    this.#intro = find('files-intro');
    this.#status = find('files-status');
    this.#downloadCase = find('download-case');
    this.#downloadIndex = find('download-index');
    this.#downloadReport = find('download-report');
    this.#openCase = find('open-case');
    this.#paste = find('paste');
    this.#pasteUse = find('paste-use');
  }

  // The files are ready for trovel.exe only under names it can use;
  // `names` are those it refuses.
  showRefusedNames(names, t) {
    const intro = ['filesIntro', 'filesIntroRefused'][names.length] ?? 'filesIntroRefusedMany';
    this.#intro.textContent = t(intro, { names });
    this.#intro.classList.toggle('warning', names.length > 0);
  }

  say(text) {
    this.#status.textContent = text;
  }

  // Whether there is a report to download.
  reportReady(ready) {
    this.#downloadReport.disabled = !ready;
  }

  onDownloadCase(handler) {
    this.#downloadCase.addEventListener('click', () => handler());
  }

  onDownloadIndex(handler) {
    this.#downloadIndex.addEventListener('click', () => handler());
  }

  onDownloadReport(handler) {
    this.#downloadReport.addEventListener('click', () => handler());
  }

  // handler(bytes, name, place): a file opened as a case file; `place` is
  // the row of its control, for the undo bar to follow.
  onCaseOpened(handler) {
    const place = this.#openCase.closest('.actions');
    this.#openCase.addEventListener('change', async () => {
      const file = this.#openCase.files[0];
      if (file) handler(new Uint8Array(await file.arrayBuffer()), file.name, place);
      this.#openCase.value = '';
    });
  }

  // handler(text, place): the pasted text to use as a case file.
  onCasePasted(handler) {
    const place = this.#pasteUse.closest('.actions');
    this.#pasteUse.addEventListener('click', () => handler(this.#paste.value, place));
  }
}
