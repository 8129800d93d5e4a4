// The page's texts: one table per language, Portuguese by default.
import { formatNumber } from './number-format.mjs';
import { EN } from './texts-en.mjs';
import { PT } from './texts-pt.mjs';

export const LANGUAGES = { pt: PT, en: EN };

// A function giving the text of a key with its {params} filled in. A param
// may be a number { n, digits }, written with the language's decimal mark; a
// list of names, joined as the language joins them ("HA, HB e HC"); or
// another text { key, params }.
export function translator(language) {
  const table = LANGUAGES[language] ?? PT;
  const t = (key, params = {}) =>
    (table[key] ?? key).replace(/\{(\w+)\}/g, (_, name) => paramText(params[name]));
  const paramText = (value) => {
    if (Array.isArray(value)) return joined(value.map(String), table.and);
    if (typeof value !== 'object' || value === null) return String(value ?? '');
    return 'key' in value ? t(value.key, value.params) : t.number(value.n, value.digits);
  };
  t.language = language in LANGUAGES ? language : 'pt';
  t.number = (x, digits = 1) =>
    formatNumber(x, table.lang, digits, { infinite: table.numberInfinite, undefined: table.numberUndefined });
  // A text with a count {n}: the key's form for exactly one (key_one), else
  // its form for any other number (key_other); both languages agree on that.
  t.count = (key, n, params = {}) =>
    t(`${key}_${n === 1 ? 'one' : 'other'}`, { ...params, n: { n, digits: 0 } });
  return t;
}

function joined(items, and) {
  return items.length < 2 ? (items[0] ?? '') : `${items.slice(0, -1).join(', ')} ${and} ${items.at(-1)}`;
}
