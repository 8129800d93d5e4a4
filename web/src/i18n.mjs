// The page's texts: one table per language, Portuguese by default.
import { EN } from './texts-en.mjs';
import { PT } from './texts-pt.mjs';

export const LANGUAGES = { pt: PT, en: EN };

// A function giving the text of a key with its {params} filled in, and
// numbers written with the language's decimal mark.
export function translator(language) {
  const table = LANGUAGES[language] ?? PT;
  const t = (key, params = {}) =>
    (table[key] ?? key).replace(/\{(\w+)\}/g, (_, name) => {
      const value = params[name];
      return typeof value === 'object' && value !== null
        ? t.number(value.n, value.digits)
        : String(value ?? '');
    });
  t.language = language in LANGUAGES ? language : 'pt';
  t.number = (x, digits = 1) =>
    new Intl.NumberFormat(table.lang, {
      minimumFractionDigits: digits,
      maximumFractionDigits: digits,
    }).format(x);
  // A text with a count {n}: the key's form for exactly one (key_one), else
  // its form for any other number (key_other); both languages agree on that.
  t.count = (key, n, params = {}) =>
    t(`${key}_${n === 1 ? 'one' : 'other'}`, { ...params, n: { n, digits: 0 } });
  return t;
}
