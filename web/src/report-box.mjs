// The program's report in a box that keeps each line whole: lines wider than
// the box scroll sideways, which a hint says, or wrap at the person's choice.
// Copied, either way, they are the report's own lines.
export class ReportBox {
  #block;
  #pre;
  #hint;
  #wrap;

  // `block` holds the others; `wrap` is a checkbox inside its label.
  constructor({ block, pre, hint, wrap }) {
    this.#block = block;
    this.#pre = pre;
    this.#hint = hint;
    this.#wrap = wrap;
  }

  // A report box that follows its wrap choice and its own width.
  static attach(elements) {
    const box = new ReportBox(elements);
    box.#wrap.addEventListener('change', () => box.#fit());
    new ResizeObserver(() => box.#fit()).observe(box.#pre);
    return box;
  }

  show(text) {
    this.#pre.textContent = text;
    this.#block.hidden = false;
    this.#fit();
  }

  hide() {
    this.#block.hidden = true;
    this.#pre.textContent = '';
  }

  // The hint shows while lines hide to the right; the wrap choice while there
  // is something to wrap, or it is chosen.
  #fit() {
    this.#pre.classList.toggle('wrapped', this.#wrap.checked);
    const overflows = this.#pre.scrollWidth > this.#pre.clientWidth;
    this.#hint.hidden = !overflows;
    this.#wrap.closest('label').hidden = !overflows && !this.#wrap.checked;
  }
}
