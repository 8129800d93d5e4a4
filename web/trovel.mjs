// The program compiled to WebAssembly, for the page and for Node: bytes in,
// bytes out. createTrovel() loads the module (trovel-core.js beside this
// file); run() makes one whole run on a folder given as an object of file
// name -> Uint8Array. File names cross as strings of one character per byte
// (code points 0 to 255), the bytes the program itself sees. The Node
// command, trovel-command.mjs beside it, runs it on the current folder.

// What a host's lookUp() found, as trovel-core.cpp numbers it.
export const kMissing = 0;
export const kFile = 1;
export const kFolder = 2;
const kDefaultPrecisions = { elevation: 0.5, azimuth: 2, time: 0.2, distance: 0.01, g: 0.01 };

// The factory emscripten made: a global where the page loaded trovel-core.js
// as a classic script, else loaded here.
async function coreFactory() {
  if (typeof globalThis.createTrovelCore === 'function') return globalThis.createTrovelCore;
  if (typeof process !== 'undefined' && process.versions?.node) {
    const { createRequire } = await import('node:module');
    return createRequire(import.meta.url)('./trovel-core.js');
  }
  await new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = new URL('./trovel-core.js', import.meta.url).href;
    script.onload = resolve;
    script.onerror = () => reject(new Error('trovel-core.js did not load'));
    document.head.append(script);
  });
  return globalThis.createTrovelCore;
}

function textOfBytes(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) {
    text += String.fromCharCode(...bytes.subarray(i, i + 8192));
  }
  return text;
}

function bytesOfText(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    if (code > 255) throw new RangeError(`not a byte: ${text[i]} in ${text}`);
    bytes[i] = code;
  }
  return bytes;
}

// Length-prefixed blocks, as trovel-core.cpp reads and writes them.
class BlockWriter {
  #parts = [];
  #size = 0;
  number(value) {
    const bytes = new Uint8Array(4);
    new DataView(bytes.buffer).setUint32(0, value, true);
    this.#push(bytes);
  }
  block(bytes) {
    this.number(bytes.length);
    this.#push(bytes);
  }
  #push(bytes) {
    this.#parts.push(bytes);
    this.#size += bytes.length;
  }
  bytes() {
    const all = new Uint8Array(this.#size);
    let offset = 0;
    for (const part of this.#parts) {
      all.set(part, offset);
      offset += part.length;
    }
    return all;
  }
}

class BlockReader {
  #bytes;
  #view;
  #offset = 0;
  constructor(bytes) {
    this.#bytes = bytes;
    this.#view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  }
  number() {
    const value = this.#view.getUint32(this.#offset, true);
    this.#offset += 4;
    return value;
  }
  block() {
    const size = this.number();
    const bytes = this.#bytes.slice(this.#offset, this.#offset + size);
    this.#offset += size;
    return bytes;
  }
}

// A folder given as an object: its names are files; a name that begins some
// of them followed by a slash is a folder, and so is the current folder.
function folderHost(folder, stdin) {
  let position = 0;
  return {
    lookUp(nameBytes) {
      const name = textOfBytes(nameBytes);
      if (Object.hasOwn(folder, name)) return { kind: kFile, bytes: folder[name] };
      if (name === '.' || Object.keys(folder).some((key) => key.startsWith(`${name}/`))) {
        return { kind: kFolder };
      }
      return { kind: kMissing };
    },
    readInput(buffer) {
      const count = Math.min(buffer.length, stdin.length - position);
      buffer.set(stdin.subarray(position, position + count));
      position += count;
      return count;
    },
    inputIsConsole: () => false,
  };
}

class Trovel {
  #core;
  constructor(core) {
    this.#core = core;
  }

  // One whole run. Returns { folder (every file after the run), stdout, stderr, status, commands }.
  run({ folder, args = [], stdin = new Uint8Array(0) }) {
    const answer = this.runOnHost(folderHost(folder, stdin), args);
    const after = {};
    for (const [name, bytes] of Object.entries(folder)) after[name] = new Uint8Array(bytes);
    for (const file of answer.files) after[textOfBytes(file.name)] = file.bytes;
    return {
      folder: after,
      stdout: answer.stdout,
      stderr: answer.stderr,
      status: answer.status,
      commands: answer.commands,
    };
  }

  // The uncertainty of each estimate of the case file `caseBytes` (as the
  // program reads it), for the instruments' `precisions`; `name` is the file's
  // name, which a failure report shows.
  analyze(caseBytes, precisions = {}, name = 'caso.txt') {
    const p = { ...kDefaultPrecisions, ...precisions };
    const request = new BlockWriter();
    request.block(bytesOfText(name));
    request.block(caseBytes);
    const answer = this.#call('_trovel_analyze', null, request.bytes(), p.elevation, p.azimuth, p.time, p.distance, p.g);
    return JSON.parse(textOfBytes(answer));
  }

  // The run on any host { lookUp(nameBytes), readInput(buffer), inputIsConsole() };
  // every file the run named that exists comes back, with the name as bytes
  // and whether the run wrote it.
  runOnHost(host, args) {
    const request = new BlockWriter();
    request.number(args.length);
    for (const argument of args) request.block(bytesOfText(argument));
    const reader = new BlockReader(this.#call('_trovel_run', host, request.bytes()));
    const status = reader.number();
    const stdout = reader.block();
    const stderr = reader.block();
    const files = Array.from({ length: reader.number() }, () => ({
      name: reader.block(),
      written: reader.number() === 1,
      bytes: reader.block(),
    }));
    const commands = Array.from({ length: reader.number() }, () => textOfBytes(reader.block()));
    return { status, stdout, stderr, files, commands };
  }

  // Calls an exported function with one block of bytes, and returns its answer block.
  #call(exported, host, bytes, ...numbers) {
    const core = this.#core;
    core.trovelHost = host;
    const request = core._malloc(Math.max(bytes.length, 1));
    core.HEAPU8.set(bytes, request);
    let answer = 0;
    try {
      answer = core[exported](request, bytes.length, ...numbers);
    } finally {
      core._free(request);
      core.trovelHost = null;
    }
    const size = new DataView(core.HEAPU8.buffer).getUint32(answer, true);
    const copy = core.HEAPU8.slice(answer + 4, answer + 4 + size);
    core._free(answer);
    return copy;
  }
}

export async function createTrovel() {
  const factory = await coreFactory();
  return new Trovel(await factory());
}
