// Where the figure's point labels go: beside each point, on the first side
// where the label covers no other label, no point and no fixed text, and
// stays inside the figure. A point that lies on an earlier one gets no label
// of its own, nor does one with no free side; both are returned so that the
// legend can name them.

// A text's box around its baseline, as a share of the font size: enough for
// the tallest letters and the descenders.
const ASCENT = 0.95;
const DESCENT = 0.25;
// Points nearer than this (in the figure's units) lie on each other: their dots touch.
const COINCIDE = 9;
const DOT = 5;
const GAP = 4;
const MARGIN = 2;

// The sides tried, in this order unless a point prefers others first: each
// gives the start of the baseline for a label w wide and s high.
const SIDES = {
  NE: (x, y, w, s) => [x + GAP, y - GAP - DESCENT * s],
  E: (x, y, w, s) => [x + DOT + GAP, y + 0.35 * s],
  SE: (x, y, w, s) => [x + GAP, y + GAP + ASCENT * s],
  NW: (x, y, w, s) => [x - GAP - w, y - GAP - DESCENT * s],
  W: (x, y, w, s) => [x - DOT - GAP - w, y + 0.35 * s],
  SW: (x, y, w, s) => [x - GAP - w, y + GAP + ASCENT * s],
  N: (x, y, w, s) => [x - w / 2, y - DOT - GAP - DESCENT * s],
  S: (x, y, w, s) => [x - w / 2, y + DOT + GAP + ASCENT * s],
};

// The box of a text whose baseline starts at (x, y).
export function textBox(x, y, width, size) {
  return { x0: x, y0: y - ASCENT * size, x1: x + width, y1: y + DESCENT * size };
}

const overlap = (a, b) =>
  a.x0 < b.x1 + MARGIN && b.x0 < a.x1 + MARGIN && a.y0 < b.y1 + MARGIN && b.y0 < a.y1 + MARGIN;

// points: [{ name, x, y, size, prefer? (sides to try first) }] by precedence;
// frame: { width, height }; taken: boxes of the fixed texts; measure(text,
// size): a label's width. Returns { labels: [{ point, x, y }], onTop: [{ at,
// names }], noRoom: [names] }.
export function placeLabels(points, { width, height, taken = [], measure }) {
  const dots = points.map((p) => ({ x0: p.x - DOT, y0: p.y - DOT, x1: p.x + DOT, y1: p.y + DOT }));
  const labels = [];
  const inside = (b) => b.x0 >= MARGIN && b.y0 >= MARGIN && b.x1 <= width - MARGIN && b.y1 <= height - MARGIN;
  // Free for the label of the point at `index`: no other label, text or dot there.
  const free = (box, index) =>
    inside(box) &&
    ![...taken, ...labels.map((label) => label.box)].some((other) => overlap(other, box)) &&
    !dots.some((dot, dotIndex) => dotIndex !== index && overlap(dot, box));
  const result = { labels: [], onTop: [], noRoom: [] };
  const merged = new Set();
  points.forEach((point, index) => {
    const under = points
      .slice(0, index)
      .find(
        (earlier) => !merged.has(earlier) && Math.hypot(earlier.x - point.x, earlier.y - point.y) < COINCIDE,
      );
    if (under) {
      merged.add(point);
      const group = result.onTop.find((onTop) => onTop.at === under.name);
      if (group) group.names.push(point.name);
      else result.onTop.push({ at: under.name, names: [point.name] });
      return;
    }
    const labelWidth = measure(point.name, point.size);
    const sides = [...new Set([...(point.prefer ?? []), ...Object.keys(SIDES)])];
    const placed = sides
      .map((side) => SIDES[side](point.x, point.y, labelWidth, point.size))
      .map(([x, y]) => ({ point, x, y, box: textBox(x, y, labelWidth, point.size) }))
      .find((label) => free(label.box, index));
    if (placed) labels.push(placed);
    else result.noRoom.push(point.name);
  });
  result.labels = labels.map(({ point, x, y }) => ({ point, x, y }));
  return result;
}
