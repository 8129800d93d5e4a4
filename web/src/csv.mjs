// Values separated for spreadsheets: by a comma, or by a semicolon where
// the comma is the decimal mark. A field holding the separator, a quote or
// a line end goes between double quotes, a quote inside doubled.

export function csvText(rows, separator) {
  const needsQuotes = new RegExp(`["${separator}\\r\\n]`);
  const field = (value) => {
    const text = value === null || value === undefined ? '' : String(value);
    return needsQuotes.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
  };
  return rows.map((row) => row.map(field).join(separator) + '\r\n').join('');
}

// The separator of a CSV text, told by its first line (the header row):
// a semicolon when one comes before any comma.
export function separatorOf(text) {
  const firstLine = text.slice(0, text.search(/[\r\n]|$/));
  const semicolon = firstLine.indexOf(';');
  const comma = firstLine.indexOf(',');
  return semicolon >= 0 && (comma < 0 || semicolon < comma) ? ';' : ',';
}

// The rows of a CSV text one by one (a byte-order mark and the last line end
// allowed): { cells, line (where the row starts, from 1), end (how far into
// the text it reaches) }. A generator, so that a long text can be read in slices.
export function* csvRows(text, separator) {
  const start = text.charCodeAt(0) === 0xfeff ? 1 : 0;
  const plain = new RegExp(`[^${separator}\\r\\n]*`, 'y');
  let at = start;
  let line = 1;
  while (at < text.length) {
    const first = line;
    const cells = [];
    for (;;) {
      let cell = '';
      if (text[at] === '"') [cell, at, line] = quotedField(text, at, line);
      // Up to the next separator or line end; after a closing quote, what
      // follows belongs to the same field, as spreadsheets read it.
      plain.lastIndex = at;
      const rest = plain.exec(text)[0];
      cells.push(cell + rest);
      at += rest.length;
      if (text[at] !== separator) break;
      at += 1;
    }
    if (text[at] === '\r' && text[at + 1] === '\n') at += 1;
    if (at < text.length) ((at += 1), (line += 1));
    yield { cells, line: first, end: at };
  }
}

// A field between double quotes from `at`: [its text, where it ends, the
// line number there (a quoted field may hold line ends)].
function quotedField(text, at, line) {
  let value = '';
  let from = at + 1;
  for (;;) {
    const quote = text.indexOf('"', from);
    const end = quote < 0 ? text.length : quote;
    const part = text.slice(from, end);
    value += part;
    line += (part.match(/\r\n|\r|\n/g) ?? []).length;
    if (quote < 0) return [value, end, line];
    if (text[quote + 1] !== '"') return [value, quote + 1, line];
    value += '"';
    from = quote + 2;
  }
}

// A spreadsheet runs a cell that begins with one of these as a formula.
const FORMULA_START = '[=+\\-@\\t\\r]';
const RUNS = new RegExp(`^'*${FORMULA_START}`);
const GUARDED = new RegExp(`^''*${FORMULA_START}`);

// A text for a cell that a spreadsheet shows and never runs: an apostrophe
// before it when it begins (after any apostrophes of its own) with a
// formula's first character. unguardFormula takes exactly that apostrophe
// off, so a text that itself begins with an apostrophe comes back whole.
export function guardFormula(text) {
  return RUNS.test(text) ? `'${text}` : text;
}

export function unguardFormula(cell) {
  return GUARDED.test(cell) ? cell.slice(1) : cell;
}

// The text of a CSV file (a Blob), read chunk by chunk so that the page
// answers meanwhile: UTF-8, else code page 1252, as spreadsheets set up for
// Portuguese on Windows save it. A byte-order mark stays at the start.
export async function csvFileText(file) {
  try {
    return await decodedText(file, new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }));
  } catch (error) {
    if (!(error instanceof TypeError)) throw error;
    return decodedText(file, new TextDecoder('windows-1252'));
  }
}

async function decodedText(file, decoder) {
  const parts = [];
  const reader = file.stream().getReader();
  for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read())
    parts.push(decoder.decode(chunk.value, { stream: true }));
  parts.push(decoder.decode());
  return parts.join('');
}
