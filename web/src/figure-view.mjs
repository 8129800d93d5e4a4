// The flight's geometry drawn to scale from the form: the plan and the side view.
import { planView, sideView } from './geometry.mjs';

export class FigureView {
  #plan;
  #side;

  // root: the figure's section.
  constructor(root) {
    this.#plan = root.querySelector('#plan');
    this.#side = root.querySelector('#side');
  }

  draw(flight, t) {
    this.#plan.replaceChildren(planView(flight, t));
    this.#side.replaceChildren(sideView(flight, t));
  }
}
