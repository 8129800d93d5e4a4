// The program's own core, compiled to WebAssembly, run on a folder in memory
// that holds the index file and the case file of the form.
import { indexFileBytes, INDEX_FILE_NAME } from './case-file.mjs';
import { byteText } from './cp1252.mjs';

export class Calculator {
  #trovel;

  // trovel: what createTrovel() of the core's wrapper (trovel.mjs) gives.
  constructor(trovel) {
    this.#trovel = trovel;
  }

  // The facts the core states for the page: the names, the case file's
  // layout, the defaults and the thresholds (trovel.mjs, facts()).
  facts() {
    return this.#trovel.facts();
  }

  // One run on the flight's index file and the case file `caseBytes`, with
  // the analysis for the instruments' `precisions`: { report (the bytes of
  // the file the run wrote, or null), stderr (text), result (the run's own
  // account: trovel.mjs, runOnHost), inputs (the case file's values as the
  // program reads them, or null when it cannot) }.
  run(flight, precisions, caseBytes) {
    const name = caseFileName(flight.caseFile);
    const folder = { [INDEX_FILE_NAME]: indexFileBytes(flight).bytes, [name]: caseBytes };
    const out = this.#trovel.run({ folder, precisions });
    return {
      report: writtenFile(folder, out.folder),
      stderr: new TextDecoder('latin1').decode(out.stderr),
      result: out.result,
      inputs: this.#trovel.readCase(caseBytes, name).values,
    };
  }

  // The case file `caseBytes` as the program reads it when the index file
  // names it `caseFile` (as typed): trovel.mjs, readCase().
  readCase(caseBytes, caseFile) {
    return this.#trovel.readCase(caseBytes, caseFileName(caseFile));
  }
}

// The case file's name as the index file holds it, in code page 1252.
function caseFileName(caseFile) {
  return byteText(String(caseFile ?? '').trim());
}

// The file the run wrote: a new one, or one whose bytes changed (the case
// name may equal an input file's name).
function writtenFile(before, after) {
  const same = (a, b) => a.length === b.length && a.every((x, i) => x === b[i]);
  const names = Object.keys(after);
  const name = names.find((n) => !(n in before)) ?? names.find((n) => !same(before[n], after[n]));
  return name === undefined ? null : after[name];
}
