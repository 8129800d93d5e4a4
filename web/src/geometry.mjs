// The flight's geometry drawn to scale from the form: a plan view (north up)
// and a side view along the observer's line of sight, as SVG elements. Only
// what has finite coordinates is drawn; a point whose label is left out is
// named in a note below the figure.
import { numberValue } from './case-file.mjs';
import { placeLabels, textBox } from './figure-labels.mjs';

const SVG = 'http://www.w3.org/2000/svg';
const W = 360;
const H = 260;
const PAD = 34;
const COLOR = { ground: '#1a1a1a', sight: '#1a1a1a', B: '#1f5fa8', C: '#1e7a45', A: '#b0302a' };
const FONT = "system-ui, 'DejaVu Sans', Arial, sans-serif";
const LABEL_SIZE = 17;
const SCALE_SIZE = 15;

const rad = (deg) => (deg * Math.PI) / 180;
// The decimals a typed angle shows, at most two.
const decimals = (x) => Math.min(2, (String(x).split('.')[1] ?? '').length);

// Points of the plan in metres, east and north of L; a point whose inputs are
// not numbers, or too large for its place to be one, is left out.
export function planPoints(flight) {
  const pts = allPlanPoints(flight);
  return Object.fromEntries(
    Object.entries(pts).filter(([, p]) => Number.isFinite(p.e) && Number.isFinite(p.n)),
  );
}

function allPlanPoints(flight) {
  const v = (k) => numberValue(flight[k]);
  const at = (azimuth, d) => ({ e: d * Math.sin(rad(azimuth)), n: d * Math.cos(rad(azimuth)) });
  const pts = { L: { e: 0, n: 0 } };
  if (Number.isFinite(v('gama')) && Number.isFinite(v('LO'))) pts.O = at(v('gama'), v('LO'));
  if (Number.isFinite(v('lambda')) && Number.isFinite(v('LI'))) {
    pts.I = at(v('lambda'), v('LI'));
    pts.B = at(v('lambda'), v('LI') / 2);
    const f = v('tH') / v('tI');
    if (Number.isFinite(f)) pts.C = at(v('lambda'), v('LI') * f);
  }
  return pts;
}

function el(name, attrs = {}, text) {
  const node = document.createElementNS(SVG, name);
  for (const [k, val] of Object.entries(attrs)) node.setAttribute(k, String(val));
  if (text !== undefined) node.textContent = text;
  return node;
}

// A round length (1, 2 or 5 times a power of ten) near a quarter of `span`.
function scaleLength(span) {
  const target = span / 4;
  const p = 10 ** Math.floor(Math.log10(target));
  return [1, 2, 5, 10]
    .map((k) => k * p)
    .reduce((a, b) => (Math.abs(b - target) < Math.abs(a - target) ? b : a));
}

function frame(title, desc) {
  const svg = el('svg', { viewBox: `0 0 ${W} ${H}`, role: 'img', class: 'figure' });
  svg.append(el('title', {}, title), el('desc', {}, desc));
  svg.append(el('rect', { x: 0, y: 0, width: W, height: H, fill: '#ffffff' }));
  return svg;
}

// Draws the scale bar and returns the box of its text.
function scaleBar(svg, metres, pxPerMetre, t) {
  const length = metres * pxPerMetre;
  const y = H - 12;
  const text = `${t.number(metres, 'auto')} m`;
  svg.append(
    el('path', {
      d: `M10,${y - 5}V${y}H${10 + length}V${y - 5}`,
      fill: 'none',
      stroke: '#1a1a1a',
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
  for (const p of [...points].reverse())
    svg.append(el('circle', { cx: p.x, cy: p.y, r: 4.5, fill: p.color }));
  const measure = (text, size) => textWidth(text, size, 'bold');
  const placed = placeLabels(points, { width: W, height: H, taken, measure });
  for (const { point, x, y } of placed.labels)
    svg.append(
      el('text', { x, y, 'font-size': point.size, 'font-weight': 'bold', fill: point.color }, point.name),
    );
  const notes = placed.onTop.map((g) => t('figOnTop', { at: g.at, list: g.names }));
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
  const pts = planPoints(flight);
  const list = Object.values(pts);
  const [e0, e1] = extent(list.map((p) => p.e));
  const [n0, n1] = extent(list.map((p) => p.n));
  // Points so far apart that their distance is no number cannot share a scale.
  if (!Number.isFinite(e1 - e0) || !Number.isFinite(n1 - n0)) return svg;
  const span = Math.max(e1 - e0, n1 - n0, 1);
  const s = Math.min(
    (W - 2 * PAD) / Math.max(e1 - e0, 1e-9),
    (H - 2 * PAD - 30) / Math.max(n1 - n0, 1e-9),
    1e6,
  );
  const cx = (W - (e1 - e0) * s) / 2 - e0 * s;
  const cy = 14 + (H - 16 - (n1 - n0) * s) / 2 + n1 * s;
  const xy = (p) => [cx + p.e * s, cy - p.n * s];
  const [lx, ly] = xy(pts.L);

  for (const name of ['O', 'I']) {
    if (!pts[name]) continue;
    const [x, y] = xy(pts[name]);
    svg.append(el('line', { x1: lx, y1: ly, x2: x, y2: y, stroke: '#1a1a1a', 'stroke-width': 2 }));
  }
  if (pts.O) {
    const [ox, oy] = xy(pts.O);
    for (const name of ['B', 'C']) {
      if (!pts[name]) continue;
      const [x, y] = xy(pts[name]);
      const dashed = { stroke: COLOR[name], 'stroke-width': 1.5, 'stroke-dasharray': '6 4' };
      svg.append(el('line', { x1: ox, y1: oy, x2: x, y2: y, ...dashed }));
    }
  }
  taken.push(scaleBar(svg, scaleLength(span), s, t));
  const points = [
    ['L', 'L', '#1a1a1a'],
    ['O', 'O', '#1a1a1a'],
    ['I', 'I', '#1a1a1a'],
    ['B', 'HB', COLOR.B],
    ['C', 'HC', COLOR.C],
  ]
    .filter(([key]) => pts[key])
    .map(([key, name, color]) => {
      const [x, y] = xy(pts[key]);
      return { name, x, y, color, size: LABEL_SIZE };
    });
  return withNote(svg, dotsAndLabels(svg, points, taken, t));
}

// Draws the north arrow in the top right corner and returns its box.
function northArrow(svg) {
  svg.append(
    el('path', {
      d: `M${W - 22},52V22M${W - 28},30L${W - 22},20L${W - 16},30`,
      stroke: '#1a1a1a',
      'stroke-width': 2,
      fill: 'none',
    }),
    el('text', { x: W - 22, y: 68, 'font-size': 17, 'font-weight': 'bold', 'text-anchor': 'middle' }, 'N'),
  );
  return { x0: W - 34, y0: 16, x1: W - 10, y1: 74 };
}

// Ground distances from O to the points under the apogee of methods A, B, C.
export function sideDistances(flight) {
  const pts = planPoints(flight);
  if (!pts.O) return {};
  const d = (p) => Math.hypot(p.e - pts.O.e, p.n - pts.O.n);
  const out = { A: d(pts.L) };
  for (const name of ['B', 'C']) if (pts[name]) out[name] = d(pts[name]);
  return out;
}

export function sideView(flight, t) {
  const svg = frame(t('figSide'), t('figSideDesc'));
  const taken = [heading(svg, t('figSide'))];
  const alfa = numberValue(flight.alfa);
  const dist = sideDistances(flight);
  const tan = Math.tan(rad(alfa));
  const names = Object.keys(dist).filter((n) => Number.isFinite(dist[n]));
  if (!Number.isFinite(tan) || names.length === 0 || !(alfa > 0 && alfa < 90)) return svg;
  const far = Math.max(...names.map((n) => dist[n]), 1e-9);
  const top = far * tan;
  if (!Number.isFinite(top)) return svg;
  const s = Math.min((W - 2 * PAD - 30) / far, (H - 2 * PAD - 30) / top);
  const ox = PAD;
  const gy = H - PAD - 8;
  const angle = `alfa ${t.number(alfa, decimals(alfa))}°`;
  svg.append(
    el('line', { x1: 8, y1: gy, x2: W - 8, y2: gy, stroke: '#1a1a1a', 'stroke-width': 2 }),
    el('line', {
      x1: ox,
      y1: gy,
      x2: ox + far * s * 1.08,
      y2: gy - top * s * 1.08,
      stroke: '#1a1a1a',
      'stroke-width': 1.5,
      'stroke-dasharray': '7 4',
    }),
    el('path', {
      d: `M${ox + 34},${gy} A34,34 0 0 0 ${ox + 34 * Math.cos(rad(alfa))},${gy - 34 * Math.sin(rad(alfa))}`,
      fill: 'none',
      stroke: COLOR.A,
      'stroke-width': 2,
    }),
    el('text', { x: ox + 40, y: gy - 7, 'font-size': SCALE_SIZE, fill: COLOR.A }, angle),
  );
  taken.push(textBox(ox + 40, gy - 7, textWidth(angle, SCALE_SIZE), SCALE_SIZE));
  const points = [{ name: 'O', x: ox, y: gy, color: '#1a1a1a', size: LABEL_SIZE, prefer: ['S', 'SW'] }];
  for (const n of names) {
    const x = ox + dist[n] * s;
    const y = gy - dist[n] * tan * s;
    svg.append(el('line', { x1: x, y1: gy, x2: x, y2: y, stroke: COLOR[n], 'stroke-width': 2 }));
    const prefer = n === 'A' ? ['W', 'NW'] : [];
    points.push({ name: `H${n}`, x, y, color: COLOR[n], size: LABEL_SIZE, prefer });
  }
  taken.push(scaleBar(svg, scaleLength(Math.max(far, top)), s, t));
  return withNote(svg, dotsAndLabels(svg, points, taken, t));
}
