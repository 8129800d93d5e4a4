// The program compiled to WebAssembly, for the page and for Node: bytes in,
// bytes out. createTrovel() loads the module (trovel-core.js beside this
// file); run() makes one whole run on a folder given as an object of file
// name -> Uint8Array. File names cross as strings of one character per byte
// (code points 0 to 255), the bytes the program itself sees; so do the texts
// of the core's JSON answers (a case name, a file name in a failure). The
// Node command, trovel-command.mjs beside it, runs it on the current folder.

// What a host's lookUp() found, as trovel-core.cpp numbers it.
export const kMissing = 0;
export const kFile = 1;
export const kFolder = 2;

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

function writeArguments(request, args) {
  request.number(args.length);
  for (const argument of args) request.block(bytesOfText(argument));
}

// A run's answer, as trovel-core.cpp writes it.
function readRunAnswer(bytes) {
  const reader = new BlockReader(bytes);
  const status = reader.number();
  const stdout = reader.block();
  const stderr = reader.block();
  const files = Array.from({ length: reader.number() }, () => ({
    name: reader.block(),
    written: reader.number() === 1,
    bytes: reader.block(),
  }));
  const commands = Array.from({ length: reader.number() }, () =>
    Array.from({ length: reader.number() }, () => textOfBytes(reader.block())),
  );
  const result = JSON.parse(textOfBytes(reader.block()));
  return { status, stdout, stderr, files, commands, result };
}

// The keys of the settings beside the precisions: an object with none of
// them is taken for the precisions alone, as analyze() and run() took them
// before there were other settings.
const SETTING_KEYS = ['precisions', 'recovery', 'wind', 'eyeHeight'];

const isGiven = (value) => value !== undefined && value !== null;

// The recovery device's number for the core: 0 for none given, else its
// place in the facts' recoveryDevices from 1.
function recoveryNumber(recovery, devices) {
  if (!isGiven(recovery)) return 0;
  const index = devices.indexOf(recovery);
  if (index < 0) throw new RangeError(`recovery: ${recovery} is none of ${devices.join(', ')}`);
  return index + 1;
}

// A length or a speed the user gave (at least 0), or NaN for none given.
function measureOf(what, value) {
  if (!isGiven(value)) return NaN;
  if (!(Number.isFinite(value) && value >= 0)) throw new RangeError(`${what}: ${value} is not a measure`);
  return value;
}

// The wind's speed at 10 m for the core. Its direction is checked but not
// passed: the model errors are known by where the impact point lies seen
// from the observer, which the case file's azimuths already tell.
function windSpeedOf(wind) {
  if (!isGiven(wind)) return NaN;
  if (isGiven(wind.from) && !Number.isFinite(wind.from)) {
    throw new RangeError(`wind.from: ${wind.from} is not a direction in degrees`);
  }
  return measureOf('wind.speed', wind.speed);
}

class Trovel {
  #core;
  #facts = null;
  constructor(core) {
    this.#core = core;
  }

  // The facts the page shows beside the results, from the core: { indexFile,
  // caseFile: [{ name, kind: 'text' (with its length) or 'number' }] in the
  // case file's order, methods: [{ name, family: 'time' or 'angle' }] in the
  // report's order, precisions: each instrument's default standard
  // uncertainty { elevation, azimuth, time, distance (relative), g },
  // thresholds: { slowedDescent, agreement } }.
  facts() {
    this.#facts ??= this.#json('_trovel_facts', new Uint8Array(0));
    return this.#facts;
  }

  // One whole run. Returns { folder (every file after the run), stdout,
  // stderr, status, commands, result }; commands holds the words of each
  // command the run would start, the interpreter and "/c" first: ['cmd.exe',
  // '/c', 'Notepad', 'Trovel_1p1_dados.txt']; result is the run's own account
  // (see runOnHost), its analysis for `settings` (as analyze() takes them),
  // or for the instruments' `precisions` alone when no settings are given.
  // The folder's names are files; a name that begins some of them followed
  // by a slash is a folder, and so is the current folder.
  run({ folder, args = [], stdin = new Uint8Array(0), precisions = {}, settings = { precisions } }) {
    const request = new BlockWriter();
    const names = Object.keys(folder);
    request.number(names.length);
    for (const name of names) {
      request.block(bytesOfText(name));
      request.block(folder[name]);
    }
    request.block(stdin);
    writeArguments(request, args);
    const numbers = this.#settingNumbers(settings);
    const answer = readRunAnswer(this.#call('_trovel_run_folder', null, request.bytes(), ...numbers));
    const after = {};
    for (const [name, bytes] of Object.entries(folder)) after[name] = new Uint8Array(bytes);
    for (const file of answer.files) after[textOfBytes(file.name)] = file.bytes;
    return {
      folder: after,
      stdout: answer.stdout,
      stderr: answer.stderr,
      status: answer.status,
      commands: answer.commands,
      result: answer.result,
    };
  }

  // The analysis of the case file `caseBytes` (as the program reads it):
  // each estimate's uncertainty, how much it counts in the best estimate and
  // why, and the best estimate with its 90 % interval, { failure, estimates,
  // recovery, spread, best: { height, low, high (m above the launch point),
  // flag, conditions } } (src/analysis/analysis-json.h). settings: {
  // precisions (each instrument's, as in facts()), recovery: 'parachute' |
  // 'streamer' | 'none' (as seen), wind: { speed (m/s at 10 m), from
  // (degrees, where it blows from) }, eyeHeight (m) }, each optional; a
  // plain precisions object stands for { precisions }. A setting that is
  // none of these throws a RangeError. `name` is the file's name, which a
  // failure report shows.
  analyze(caseBytes, settings = {}, name = 'caso.txt') {
    const numbers = this.#settingNumbers(settings);
    const answer = this.#call('_trovel_analyze', null, this.#caseRequest(caseBytes, name), ...numbers);
    return JSON.parse(textOfBytes(answer));
  }

  // The case file `caseBytes` called `name` as the program reads it, with its
  // own reader: { values: { caso, g, tH, tI, LO, alfa, LI, gama, lambda,
  // titulo } (texts without their trailing blanks) or null, failure: as in a
  // run's result, or null }.
  readCase(caseBytes, name = 'caso.txt') {
    return this.#json('_trovel_read_case', this.#caseRequest(caseBytes, name));
  }

  // The run on any host { lookUp(nameBytes), exists(nameBytes),
  // readInput(buffer), inputIsConsole(), environmentVariable(nameBytes): the
  // value's bytes or null }; every file the run named that exists comes back,
  // with the name as bytes and whether the run wrote it; commands as run()
  // gives them, the interpreter taken from the host's COMSPEC. result: {
  // status, heights: the five methods in the report's order, each { name,
  // value (full precision, or null), missing: null, 'failed' (its arithmetic
  // raised the run's failure) or 'notReached' }, with x, y and OH2 for HB
  // and HC; failure: null or { kind,
  // number ('M6103'), statement ('OPEN', 'CLOSE', 'READ', 'WRITE', 'MATH' or
  // null), file, message, line and quantity (of a failed read, else null) };
  // recovery: tI / (2 tH) or null; analysis: { estimates, spread, best } as
  // analyze() gives them for `settings`, or null when the case was not read }.
  runOnHost(host, args, settings = {}) {
    const request = new BlockWriter();
    writeArguments(request, args);
    const numbers = this.#settingNumbers(settings);
    return readRunAnswer(this.#call('_trovel_run', host, request.bytes(), ...numbers));
  }

  // False when the program that a command's first word `name` names is
  // certainly missing from `host` (as runOnHost takes it), looked up on the
  // host's PATH as the native program looks before it starts a command.
  programMayExist(host, name) {
    return this.#json('_trovel_program_may_exist', bytesOfText(name), host);
  }

  // The settings as the eight numbers the core takes (settingsOf in
  // src/app/memory-entry.h): the five precisions, the defaults filling the
  // gaps, the recovery device's number, the wind's speed and the eye height.
  #settingNumbers(settings) {
    const given = SETTING_KEYS.some((key) => key in settings) ? settings : { precisions: settings };
    const facts = this.facts();
    const p = { ...facts.precisions, ...given.precisions };
    return [
      p.elevation,
      p.azimuth,
      p.time,
      p.distance,
      p.g,
      recoveryNumber(given.recovery, facts.recoveryDevices),
      windSpeedOf(given.wind),
      measureOf('eyeHeight', given.eyeHeight),
    ];
  }

  #caseRequest(caseBytes, name) {
    const request = new BlockWriter();
    request.block(bytesOfText(name));
    request.block(caseBytes);
    return request.bytes();
  }

  #json(exported, bytes, host = null) {
    return JSON.parse(textOfBytes(this.#call(exported, host, bytes)));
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
