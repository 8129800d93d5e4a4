// The bar that offers, for some seconds, to undo the last action that
// replaced the form or deleted a flight. Its message is announced to screen
// readers; its button is next in keyboard order after the place the action
// came from, and on the screen it keeps clear of that place, so that a tap
// meant for that place cannot land on the bar.
const SHOWN_MS = 10000;
const CLEARANCE_PX = 48;

export class UndoBar {
  #bar;
  #message;
  #button;
  #announce;
  #undo = null;
  #place = null;
  #timer = 0;
  // A pointer over the bar or keyboard focus in it holds the time still.
  #held = false;

  // `bar` holds `message` and `button`; `announce` is a live region that
  // stays where it is.
  constructor({ bar, message, button, announce }) {
    this.#bar = bar;
    this.#message = message;
    this.#button = button;
    this.#announce = announce;
  }

  // An undo bar listening to its button and to what holds it open.
  static attach(elements) {
    const bar = new UndoBar(elements);
    bar.#listen();
    return bar;
  }

  // Shows `message` and the undo button after `place`; a tap calls `undo`
  // once, which may return the element to take the focus back. A later
  // offer replaces this one.
  offer(message, undo, place) {
    this.#undo = undo;
    this.#place = place;
    this.#message.textContent = message;
    this.#announce.textContent = message;
    if (place.nextElementSibling !== this.#bar) place.after(this.#bar);
    this.#bar.hidden = false;
    this.#keepClear();
    // The action took the focused control away: the focus goes to the undo.
    if (!document.activeElement || document.activeElement === document.body)
      this.#button.focus({ preventScroll: true });
    this.#wait();
  }

  // Whether the bar shows, offering `undo`.
  isOffering(undo) {
    return !this.#bar.hidden && undo !== null && this.#undo === undo;
  }

  #listen() {
    this.#button.addEventListener('click', () => this.#take());
    for (const change of ['scroll', 'resize'])
      window.addEventListener(change, () => this.#keepClear(), { passive: true });
    const hold = (held) => {
      this.#held = held;
      this.#wait();
    };
    this.#bar.addEventListener('pointerenter', () => hold(true));
    this.#bar.addEventListener('pointerleave', () => hold(false));
    this.#bar.addEventListener('focusin', (e) => hold(e.target.matches(':focus-visible')));
    this.#bar.addEventListener('focusout', () => hold(false));
  }

  // Undoes; when that hides the bar (it may offer again) while it had the
  // focus, the focus goes where the undo says.
  #take() {
    const undo = this.#undo;
    const hadFocus = this.#bar.contains(document.activeElement);
    this.#hide();
    const focusBack = undo?.();
    if (hadFocus && this.#bar.hidden) focusBack?.focus();
  }

  // At the bottom of the screen unless its place shows there, then at the top.
  #keepClear() {
    if (this.#bar.hidden) return;
    this.#bar.classList.remove('at-top');
    const bottomBarTop = this.#bar.getBoundingClientRect().top;
    const place = this.#place.getBoundingClientRect();
    const covered = place.top < window.innerHeight && place.bottom + CLEARANCE_PX > bottomBarTop;
    this.#bar.classList.toggle('at-top', covered);
  }

  #wait() {
    clearTimeout(this.#timer);
    if (!this.#held && !this.#bar.hidden) this.#timer = setTimeout(() => this.#hide(), SHOWN_MS);
  }

  #hide() {
    clearTimeout(this.#timer);
    this.#bar.hidden = true;
    this.#held = false;
    this.#undo = null;
    this.#place = null;
    this.#announce.textContent = '';
  }
}
