// The program's own core, compiled to WebAssembly, run on a folder in memory
// that holds the index file and the case file of the form.
import { caseFileBytes, indexFileBytes, INDEX_FILE_NAME } from './case-file.mjs';
import { encodeCp1252 } from './cp1252.mjs';
import { createTrovel } from './trovel.mjs';

export class Calculator {
  #trovel;

  constructor(trovel) {
    this.#trovel = trovel;
  }

  static async load() {
    return new Calculator(await createTrovel());
  }

  // One run on the flight's two files, or on the flight's index file and the
  // given case file bytes (a file that was opened): { caseBytes, indexBytes,
  // report (the bytes of the file the run wrote, or null), stderr (text), status }.
  run(flight, caseBytes = caseFileBytes(flight).bytes) {
    const indexBytes = indexFileBytes(flight).bytes;
    const folder = { [INDEX_FILE_NAME]: indexBytes, [caseFileNameOf(flight)]: caseBytes };
    const out = this.#trovel.run({ folder });
    return {
      caseBytes,
      indexBytes,
      report: writtenFile(folder, out.folder),
      stderr: new TextDecoder('latin1').decode(out.stderr),
      status: out.status,
    };
  }

  // The uncertainty of each estimate of the flight's case file (or of the
  // given bytes), or null where this build has no analysis or it failed: the
  // heights stand without it.
  analyze(flight, precisions, caseBytes = caseFileBytes(flight).bytes) {
    if (typeof this.#trovel.analyze !== 'function') return null;
    try {
      const result = this.#trovel.analyze(caseBytes, precisions, caseFileNameOf(flight));
      return result && Array.isArray(result.estimates) ? result : null;
    } catch {
      return null;
    }
  }
}

// The case file's name as the core takes names: one character a byte, the
// bytes of code page 1252 that the index file holds.
function caseFileNameOf(flight) {
  return String.fromCharCode(...encodeCp1252(String(flight.caseFile ?? '').trim()).bytes);
}

// The file the run wrote: a new one, or one whose bytes changed (the case
// name may equal an input file's name).
function writtenFile(before, after) {
  const same = (a, b) => a.length === b.length && a.every((x, i) => x === b[i]);
  const names = Object.keys(after);
  const name = names.find((n) => !(n in before)) ?? names.find((n) => !same(before[n], after[n]));
  return name === undefined ? null : after[name];
}
