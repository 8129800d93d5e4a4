// Code page 1252, the bytes of the files that trovel.exe reads and writes.
// Bytes 0x80-0x9F hold typographic signs; the rest is Latin-1.

const HIGH = '€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ';

const toByte = new Map([...HIGH].map((ch, i) => [ch, 0x80 + i]));

// Bytes of the text in code page 1252; a character the code page lacks
// becomes "?" and is counted in `missing`.
export function encodeCp1252(text) {
  const bytes = [];
  let missing = 0;
  for (const ch of text) {
    const code = ch.codePointAt(0);
    if (toByte.has(ch)) bytes.push(toByte.get(ch));
    else if (code < 0x80 || (code >= 0xa0 && code <= 0xff)) bytes.push(code);
    else {
      bytes.push(0x3f);
      missing += 1;
    }
  }
  return { bytes: Uint8Array.from(bytes), missing };
}

export function decodeCp1252(bytes) {
  let text = '';
  for (const byte of bytes)
    text += byte >= 0x80 && byte < 0xa0 ? HIGH[byte - 0x80] : String.fromCharCode(byte);
  return text;
}

// The text of a file saved either in UTF-8 (with or without a byte-order
// mark) or in code page 1252: bytes that are not valid UTF-8 are read as 1252.
export function decodeTextFile(bytes) {
  try {
    const text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    return text.charCodeAt(0) === 0xfeff ? text.slice(1) : text;
  } catch {
    return decodeCp1252(bytes);
  }
}

// The core takes and gives names and texts as strings of one character a
// byte (code points 0 to 255): a text as the core takes it, in code page
// 1252, and one the core gave, read as code page 1252.
export function byteText(text) {
  return String.fromCharCode(...encodeCp1252(text).bytes);
}

export function fromByteText(text) {
  return decodeCp1252(Uint8Array.from(text, (ch) => ch.charCodeAt(0)));
}
