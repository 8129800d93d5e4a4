// Numbers as a person reads them: with the language's decimal mark, and with
// a power of ten once fixed digits would run past a phone's width or round a
// number that is not zero to zero. A number that is none is said in words.

// From this size on, a number is written as 7,786 × 10⁶.
const LARGE = 1e6;
const EXPONENT_DIGITS = 4;
// `digits: 'auto'` writes up to this many significant digits, as typed.
const AUTO_DIGITS = 7;
const SUPERSCRIPT = {
  '-': '⁻',
  0: '⁰',
  1: '¹',
  2: '²',
  3: '³',
  4: '⁴',
  5: '⁵',
  6: '⁶',
  7: '⁷',
  8: '⁸',
  9: '⁹',
};

// `digits`: the decimals of the fixed form, or 'auto'; `words`: { infinite,
// undefined } for what is no finite number.
export function formatNumber(x, locale, digits, words) {
  if (Number.isNaN(x)) return words.undefined;
  if (!Number.isFinite(x)) return x > 0 ? words.infinite : `-${words.infinite}`;
  const tiny = digits === 'auto' ? 1e-3 : 0.5 * 10 ** -digits;
  if (Math.abs(x) >= LARGE || (x !== 0 && Math.abs(x) < tiny)) return withExponent(x, locale);
  const options =
    digits === 'auto'
      ? { maximumSignificantDigits: AUTO_DIGITS }
      : { minimumFractionDigits: digits, maximumFractionDigits: digits };
  // A zero is written without a sign, as the program's report writes it.
  return new Intl.NumberFormat(locale, { ...options, signDisplay: x === 0 ? 'never' : 'auto' }).format(x);
}

// 4 significant digits and the power of ten, rounded first so that 9999999
// becomes 1 × 10⁷ and not 10 × 10⁶.
function withExponent(x, locale) {
  const [mantissa, exponent] = x.toExponential(EXPONENT_DIGITS - 1).split('e');
  const digits = new Intl.NumberFormat(locale, { maximumSignificantDigits: EXPONENT_DIGITS }).format(
    Number(mantissa),
  );
  const power = String(Number(exponent)).replace(/./g, (c) => SUPERSCRIPT[c]);
  return `${digits} × 10${power}`;
}
