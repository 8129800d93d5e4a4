// The form as this device remembers it between visits.

// The remembered form for the given field keys from its stored text (JSON):
// { form (each key's text, '' for a key it lacks), unreadable: false }, or
// { form: null, unreadable } when nothing is stored (false) or the text is
// no object of texts (true), so that the page shows its default instead.
export function rememberedForm(text, keys) {
  if (text === null) return { form: null, unreadable: false };
  let stored;
  try {
    stored = JSON.parse(text);
  } catch {
    return { form: null, unreadable: true };
  }
  const usable =
    typeof stored === 'object' &&
    stored !== null &&
    !Array.isArray(stored) &&
    keys.every((key) => stored[key] === undefined || typeof stored[key] === 'string');
  if (!usable) return { form: null, unreadable: true };
  return { form: Object.fromEntries(keys.map((key) => [key, stored[key] ?? ''])), unreadable: false };
}
