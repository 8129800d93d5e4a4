// The flight's geometry drawn to scale from the form: a plan view (north up)
// and a side view along the observer's line of sight, as SVG elements. Only
// what has finite coordinates is drawn; a point whose label is left out is
// named in a note below the figure.
import { numberValue } from './case-file.mjs';
import { placeLabels, textBox } from './figure-labels.mjs';

const SVG = 'http://www.w3.org/2000/svg';
// The size of each drawing, in the units of its viewBox.
const FIGURE_WIDTH = 360;
const FIGURE_HEIGHT = 260;
const PAD = 34;
const INK = '#1a1a1a';
const COLOR = { ground: INK, sight: INK, B: '#1f5fa8', C: '#1e7a45', A: '#b0302a' };
const FONT = "system-ui, 'DejaVu Sans', Arial, sans-serif";
const LABEL_SIZE = 17;
const SCALE_SIZE = 15;

const rad = (deg) => (deg * Math.PI) / 180;
// The decimals a typed angle shows, at most two.
const decimals = (x) => Math.min(2, (String(x).split('.')[1] ?? '').length);

// Points of the plan in metres, east and north of L: { L, O, I, B, C } of
// { east, north }; a point whose inputs are not numbers, or too large for its
// place to be one, is left out.
export function planPoints(flight) {
  const points = allPlanPoints(flight);
  return Object.fromEntries(
    Object.entries(points).filter(([, point]) => Number.isFinite(point.east) && Number.isFinite(point.north)),
  );
}

function allPlanPoints(flight) {
  const value = (key) => numberValue(flight[key]);
  const at = (azimuth, distance) => ({
    east: distance * Math.sin(rad(azimuth)),
    north: distance * Math.cos(rad(azimuth)),
  });
  const points = { L: { east: 0, north: 0 } };
  if (Number.isFinite(value('gama')) && Number.isFinite(value('LO')))
    points.O = at(value('gama'), value('LO'));
  if (Number.isFinite(value('lambda')) && Number.isFinite(value('LI'))) {
    points.I = at(value('lambda'), value('LI'));
    points.B = at(value('lambda'), value('LI') / 2);
    // Method C puts the apogee over the impact line at the share tH / tI of LI.
    const share = value('tH') / value('tI');
    if (Number.isFinite(share)) points.C = at(value('lambda'), value('LI') * share);
  }
  return points;
}

function el(name, attrs = {}, text) {
  const node = document.createElementNS(SVG, name);
  for (const [attr, attrValue] of Object.entries(attrs)) node.setAttribute(attr, String(attrValue));
  if (text !== undefined) node.textContent = text;
  return node;
}

// A round length (1, 2 or 5 times a power of ten) near a quarter of `span`.
function scaleLength(span) {
  const target = span / 4;
  const power = 10 ** Math.floor(Math.log10(target));
  return [1, 2, 5, 10]
    .map((step) => step * power)
    .reduce((a, b) => (Math.abs(b - target) < Math.abs(a - target) ? b : a));
}

function frame(title, desc) {
  const svg = el('svg', { viewBox: `0 0 ${FIGURE_WIDTH} ${FIGURE_HEIGHT}`, role: 'img', class: 'figure' });
  svg.append(el('title', {}, title), el('desc', {}, desc));
  svg.append(el('rect', { x: 0, y: 0, width: FIGURE_WIDTH, height: FIGURE_HEIGHT, fill: '#ffffff' }));
  return svg;
}

// Draws the scale bar and returns the box of its text.
function scaleBar(svg, metres, pxPerMetre, t) {
  const length = metres * pxPerMetre;
  const y = FIGURE_HEIGHT - 12;
  const text = `${t.number(metres, 'auto')} m`;
  svg.append(
    el('path', {
      d: `M10,${y - 5}V${y}H${10 + length}V${y - 5}`,
      fill: 'none',
      stroke: INK,
      'stroke-width': 2,
    }),
    el('text', { x: 16 + length, y: y + 2, 'font-size': SCALE_SIZE }, text),
  );
  return textBox(16 + length, y + 2, textWidth(text, SCALE_SIZE), SCALE_SIZE);
}

// Draws the title and returns its box.
function heading(svg, text) {
  svg.append(el('text', { x: 10, y: 22, 'font-size': LABEL_SIZE, 'font-weight': 'bold' }, text));
  return textBox(10, 22, textWidth(text, LABEL_SIZE, 'bold'), LABEL_SIZE);
}

// A text's width as the browser draws it, or a generous guess where it cannot measure.
function textWidth(text, size, weight = 'normal') {
  const context = document.createElement('canvas').getContext?.('2d');
  if (!context) return 0.8 * size * text.length;
  context.font = `${weight} ${size}px ${FONT}`;
  return context.measureText(text).width * 1.05 + 1;
}

// Draws each point's dot and the labels that have room, and returns the note
// naming the points left without one (empty when none is).
function dotsAndLabels(svg, points, taken, t) {
  // Drawn last, the dot of the first point stays on top of those that lie on it.
  for (const point of [...points].reverse())
    svg.append(el('circle', { cx: point.x, cy: point.y, r: 4.5, fill: point.color }));
  const measure = (text, size) => textWidth(text, size, 'bold');
  const placed = placeLabels(points, { width: FIGURE_WIDTH, height: FIGURE_HEIGHT, taken, measure });
  for (const { point, x, y } of placed.labels)
    svg.append(
      el('text', { x, y, 'font-size': point.size, 'font-weight': 'bold', fill: point.color }, point.name),
    );
  const notes = placed.onTop.map((group) => t('figOnTop', { at: group.at, list: group.names }));
  if (placed.noRoom.length > 0) notes.push(t('figNoRoom', { list: placed.noRoom }));
  return notes.join(' ');
}

// The figure with its note below it, when there is one.
function withNote(svg, note) {
  const fragment = document.createDocumentFragment();
  fragment.append(svg);
  if (note)
    fragment.append(
      Object.assign(document.createElement('p'), { className: 'figure-note', textContent: note }),
    );
  return fragment;
}

// The finite extent of some numbers, never empty.
function extent(values) {
  const finite = values.filter(Number.isFinite);
  return finite.length ? [Math.min(...finite), Math.max(...finite)] : [0, 0];
}

export function planView(flight, t) {
  const svg = frame(t('figPlan'), t('figPlanDesc'));
  const taken = [heading(svg, t('figPlan')), northArrow(svg)];
  const points = planPoints(flight);
  const toFigure = planScale(Object.values(points));
  if (!toFigure) return svg;
  const [launchX, launchY] = toFigure.xy(points.L);
  for (const name of ['O', 'I']) {
    if (!points[name]) continue;
    const [x, y] = toFigure.xy(points[name]);
    svg.append(el('line', { x1: launchX, y1: launchY, x2: x, y2: y, stroke: INK, 'stroke-width': 2 }));
  }
  if (points.O) sightsToApogees(svg, points, toFigure.xy);
  taken.push(scaleBar(svg, scaleLength(toFigure.span), toFigure.pxPerMetre, t));
  const labelled = [
    ['L', 'L', INK],
    ['O', 'O', INK],
    ['I', 'I', INK],
    ['B', 'HB', COLOR.B],
    ['C', 'HC', COLOR.C],
  ]
    .filter(([key]) => points[key])
    .map(([key, name, color]) => {
      const [x, y] = toFigure.xy(points[key]);
      return { name, x, y, color, size: LABEL_SIZE };
    });
  return withNote(svg, dotsAndLabels(svg, labelled, taken, t));
}

// How the plan's points fit the figure: { xy(point) (its place in the
// figure), pxPerMetre, span (the larger side, in metres) }, or null when
// the points lie so far apart that their distance is no number.
function planScale(points) {
  const [west, east] = extent(points.map((point) => point.east));
  const [south, north] = extent(points.map((point) => point.north));
  if (!Number.isFinite(east - west) || !Number.isFinite(north - south)) return null;
  const pxPerMetre = Math.min(
    (FIGURE_WIDTH - 2 * PAD) / Math.max(east - west, 1e-9),
    (FIGURE_HEIGHT - 2 * PAD - 30) / Math.max(north - south, 1e-9),
    1e6,
  );
  const originX = (FIGURE_WIDTH - (east - west) * pxPerMetre) / 2 - west * pxPerMetre;
  const originY = 14 + (FIGURE_HEIGHT - 16 - (north - south) * pxPerMetre) / 2 + north * pxPerMetre;
  return {
    xy: (point) => [originX + point.east * pxPerMetre, originY - point.north * pxPerMetre],
    pxPerMetre,
    span: Math.max(east - west, north - south, 1),
  };
}

// The observer's dashed lines of sight to the points under the apogees of B and C.
function sightsToApogees(svg, points, xy) {
  const [observerX, observerY] = xy(points.O);
  for (const name of ['B', 'C']) {
    if (!points[name]) continue;
    const [x, y] = xy(points[name]);
    const dashed = { stroke: COLOR[name], 'stroke-width': 1.5, 'stroke-dasharray': '6 4' };
    svg.append(el('line', { x1: observerX, y1: observerY, x2: x, y2: y, ...dashed }));
  }
}

// Draws the north arrow in the top right corner and returns its box.
function northArrow(svg) {
  const x = FIGURE_WIDTH - 22;
  svg.append(
    el('path', {
      d: `M${x},52V22M${x - 6},30L${x},20L${x + 6},30`,
      stroke: INK,
      'stroke-width': 2,
      fill: 'none',
    }),
    el('text', { x, y: 68, 'font-size': 17, 'font-weight': 'bold', 'text-anchor': 'middle' }, 'N'),
  );
  return { x0: FIGURE_WIDTH - 34, y0: 16, x1: FIGURE_WIDTH - 10, y1: 74 };
}

// Ground distances from O to the points under the apogee of methods A, B, C.
export function sideDistances(flight) {
  const points = planPoints(flight);
  if (!points.O) return {};
  const fromO = (point) => Math.hypot(point.east - points.O.east, point.north - points.O.north);
  const distances = { A: fromO(points.L) };
  for (const name of ['B', 'C']) if (points[name]) distances[name] = fromO(points[name]);
  return distances;
}

export function sideView(flight, t) {
  const svg = frame(t('figSide'), t('figSideDesc'));
  const taken = [heading(svg, t('figSide'))];
  const alfa = numberValue(flight.alfa);
  const distances = sideDistances(flight);
  const tan = Math.tan(rad(alfa));
  const names = Object.keys(distances).filter((name) => Number.isFinite(distances[name]));
  if (!Number.isFinite(tan) || names.length === 0 || !(alfa > 0 && alfa < 90)) return svg;
  const far = Math.max(...names.map((name) => distances[name]), 1e-9);
  const top = far * tan;
  if (!Number.isFinite(top)) return svg;
  const pxPerMetre = Math.min((FIGURE_WIDTH - 2 * PAD - 30) / far, (FIGURE_HEIGHT - 2 * PAD - 30) / top);
  const observerX = PAD;
  const groundY = FIGURE_HEIGHT - PAD - 8;
  const reach = [far * pxPerMetre, top * pxPerMetre];
  taken.push(groundAndSight(svg, { observerX, groundY, alfa, reach }, t));
  const points = [{ name: 'O', x: observerX, y: groundY, color: INK, size: LABEL_SIZE, prefer: ['S', 'SW'] }];
  for (const name of names) {
    const x = observerX + distances[name] * pxPerMetre;
    const y = groundY - distances[name] * tan * pxPerMetre;
    svg.append(el('line', { x1: x, y1: groundY, x2: x, y2: y, stroke: COLOR[name], 'stroke-width': 2 }));
    const prefer = name === 'A' ? ['W', 'NW'] : [];
    points.push({ name: `H${name}`, x, y, color: COLOR[name], size: LABEL_SIZE, prefer });
  }
  taken.push(scaleBar(svg, scaleLength(Math.max(far, top)), pxPerMetre, t));
  return withNote(svg, dotsAndLabels(svg, points, taken, t));
}

// Draws the ground, the observer's dashed line of sight at the elevation
// alfa a little past `reach` (px across and up), and the angle with its
// text; returns the text's box.
function groundAndSight(svg, { observerX, groundY, alfa, reach }, t) {
  const angle = `alfa ${t.number(alfa, decimals(alfa))}°`;
  const arcEnd = [observerX + 34 * Math.cos(rad(alfa)), groundY - 34 * Math.sin(rad(alfa))];
  svg.append(
    el('line', { x1: 8, y1: groundY, x2: FIGURE_WIDTH - 8, y2: groundY, stroke: INK, 'stroke-width': 2 }),
    el('line', {
      x1: observerX,
      y1: groundY,
      x2: observerX + reach[0] * 1.08,
      y2: groundY - reach[1] * 1.08,
      stroke: INK,
      'stroke-width': 1.5,
      'stroke-dasharray': '7 4',
    }),
    el('path', {
      d: `M${observerX + 34},${groundY} A34,34 0 0 0 ${arcEnd[0]},${arcEnd[1]}`,
      fill: 'none',
      stroke: COLOR.A,
      'stroke-width': 2,
    }),
    el('text', { x: observerX + 40, y: groundY - 7, 'font-size': SCALE_SIZE, fill: COLOR.A }, angle),
  );
  return textBox(observerX + 40, groundY - 7, textWidth(angle, SCALE_SIZE), SCALE_SIZE);
}
