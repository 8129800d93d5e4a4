// Which of the five heights the page can back. An input outside the range in
// which it still describes a flight makes the heights computed from it no
// result (or, for g, a doubtful one): the program computes them all the same,
// and the page marks them and leaves them out of its reading.

// The value must lie strictly between `low` and `high` (no upper end when
// `high` is missing), or from `low` to `high` with `closed`. The heights that
// use the input: the methods of a `family` (the core's facts() tell each
// method's), or those named in `methods`. `warning` names the form's text,
// `doubt` the text shown at each height that uses the input.
export const LIMITS = [
  { input: 'alfa', low: 0, high: 90, family: 'angle', warning: 'warnElevation', doubt: 'doubtElevation' },
  { input: 'LO', low: 0, family: 'angle', warning: 'warnDistancePositive', doubt: 'doubtDistance' },
  {
    input: 'g',
    low: 9.7,
    high: 9.9,
    closed: true,
    family: 'time',
    warning: 'warnGravity',
    doubt: 'doubtGravity',
  },
  { input: 'tH', low: 0, methods: ['Hi2', 'HC'], warning: 'warnTimePositive', doubt: 'doubtTime' },
  { input: 'tI', low: 0, methods: ['Hi1', 'HC'], warning: 'warnTimePositive', doubt: 'doubtTime' },
];

const auto = (x) => ({ n: x, digits: 'auto' });

export function withinLimit(limit, value) {
  const high = limit.high ?? Infinity;
  return limit.closed ? value >= limit.low && value <= high : value > limit.low && value < high;
}

// inputs: { g, tH, tI, LO, alfa } as the program read them (an input left
// out is not judged); heights: { Hi1, ... } of the methods that ran;
// methods: the core's facts().methods ({ name, family }, in the report's
// order). Returns { reasons: [{ methods, key, params }], byMethod: { name:
// [reason, ...] } }, each reason naming only methods that ran.
export function doubtsOf(inputs, heights, methods) {
  const ran = methods.map((method) => method.name).filter((name) => name in heights);
  const usingInput = (limit) =>
    limit.methods ?? methods.filter((method) => method.family === limit.family).map((method) => method.name);
  const reasons = [];
  for (const limit of LIMITS) {
    const value = inputs[limit.input];
    if (!(limit.input in inputs) || withinLimit(limit, value)) continue;
    const named = usingInput(limit).filter((name) => ran.includes(name));
    const params = { name: limit.input, value: auto(value), low: auto(limit.low), high: auto(limit.high) };
    if (named.length > 0) reasons.push({ methods: named, key: limit.doubt, params });
  }
  for (const name of ran.filter((method) => !Number.isFinite(heights[method])))
    reasons.push({ methods: [name], key: 'doubtNotFinite', params: { name } });

  const byMethod = {};
  for (const name of ran) {
    const own = reasons.filter((reason) => reason.methods.includes(name));
    if (own.length > 0) byMethod[name] = own;
  }
  return { reasons, byMethod };
}
