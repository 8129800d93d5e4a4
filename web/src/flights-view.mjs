// The list of kept flights: the latest of them, each with its time, its
// title, its five heights and a button that deletes it; a word when there
// is none, or when older ones are left out of the list; the CSV export.
import { flightName } from './form-flight.mjs';
import { keptWhen } from './flight-time.mjs';
import { ESTIMATES } from './estimates.mjs';

export class FlightsView {
  #empty;
  #hidden;
  #list;
  #export;
  #onDelete = () => {};

  // root: the kept flights' section.
  constructor(root) {
    this.#empty = root.querySelector('#flights-empty');
    this.#hidden = root.querySelector('#flights-hidden');
    this.#list = root.querySelector('#flights-list');
    this.#export = root.querySelector('#export-csv');
  }

  // flights: the kept flights to list, oldest first; hidden: how many older
  // ones stay kept without a place in the list.
  show(flights, hidden, t) {
    this.#empty.hidden = flights.length > 0;
    this.#list.hidden = flights.length === 0;
    this.#list.replaceChildren(...flights.map((flight) => this.#item(flight, t)));
    this.#hidden.hidden = hidden === 0;
    this.#hidden.textContent = t.count('flightsHidden', hidden);
  }

  // The delete button of the flight at `position` in the list, if any.
  deleteButton(position) {
    return this.#list.children[position]?.querySelector('button') ?? null;
  }

  // handler(flight, place): a flight's delete button tapped; `place` is the
  // list, for the undo bar to follow.
  onDelete(handler) {
    this.#onDelete = handler;
  }

  onExport(handler) {
    this.#export.addEventListener('click', () => handler());
  }

  #item(flight, t) {
    const item = document.createElement('li');
    item.className = 'flight';
    const head = document.createElement('p');
    head.className = 'flight-head';
    head.append(
      Object.assign(document.createElement('strong'), {
        textContent: keptWhen(flight.time, new Date(), t('lang')),
      }),
      ` ${flightName(flight)}`,
    );
    const remove = Object.assign(document.createElement('button'), {
      type: 'button',
      className: 'secondary small',
      textContent: t('deleteFlight'),
    });
    remove.setAttribute('aria-label', t('deleteFlightLabel', { name: flightName(flight) }));
    remove.addEventListener('click', () => this.#onDelete(flight, this.#list));
    item.append(head, heightCells(flight, t), remove);
    return item;
  }
}

// The five heights of a kept flight, each a name over its value.
function heightCells(flight, t) {
  const cells = document.createElement('dl');
  cells.className = 'flight-heights';
  for (const name of ESTIMATES) {
    const height = flight.heights?.[name];
    const cell = document.createElement('div');
    cell.append(
      Object.assign(document.createElement('dt'), { textContent: name }),
      Object.assign(document.createElement('dd'), {
        textContent: Number.isFinite(height) ? t.number(height) : '–',
      }),
    );
    cells.append(cell);
  }
  return cells;
}
