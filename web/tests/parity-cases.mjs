// The cases the WebAssembly build must run exactly as the native program:
// each is a folder (file name -> bytes, names one character a byte), the
// command-line arguments and standard input.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const INDEX = 'Trovel_1p1_dados.txt';
const bytes = (text) => Buffer.from(text, 'latin1');

// The report's worked example as a user types it, with tI as given (title in code page 1252).
function workedExampleCase(tI = '10') {
  return (
    'Voo01_saida.txt      caso\r\n9.81                 g\r\n4                    tH\r\n' +
    `${tI}                   tI\r\n100                  LO\r\n30                   alfa\r\n` +
    '50                   LI\r\n10                   gama\r\n250                  lambda\r\n' +
    "'Lan\xE7amento de teste 1, motor B6-4'   titulo\r\n"
  );
}

const CASO1 =
  'relatorio1.txt   caso\n9.81     g\n5.0      tH\n11.5     tI\n60       LO\n' +
  "52.5     alfa\n25       LI\n30       gama\n120      lambda\n'Voo 3 do modelo X-1, campo norte'   titulo\n";

function withFirstLine(data, line) {
  return line + data.slice(data.indexOf('\r'));
}

function folder(files) {
  return Object.fromEntries(Object.entries(files).map(([name, text]) => [name, bytes(text)]));
}

// The worked examples, the bundled example, and every case of the end-to-end
// tests of the native program, failures included.
export function namedCases(root) {
  const example = Object.fromEntries(
    [INDEX, 'caso1.txt'].map((name) => [name, readFileSync(join(root, 'examples', name))]),
  );
  const cases = [
    ['worked example of the report', { [INDEX]: 'caso.txt\r\n', 'caso.txt': workedExampleCase() }],
    ['worked example of the case file', { [INDEX]: 'caso1.txt   arquivo do caso\nsegunda linha ignorada\n', 'caso1.txt': CASO1 }],
    ['zero tI: 46 lines and the report of divide by zero', { [INDEX]: 'caso.txt\r\n', 'caso.txt': workedExampleCase('0') }],
    ['missing index file', {}],
    ['empty index file', { [INDEX]: '' }],
    ['index file of blank lines', { [INDEX]: '\r\n   \r\n\n' }],
    ['missing case file', { [INDEX]: 'caso1.txt\n' }],
    ['report replaces a longer file', { [INDEX]: 'caso.txt\r\n', 'caso.txt': workedExampleCase(), 'Voo01_saida.txt': '#'.repeat(10000) }],
    ['report named like the case file', { [INDEX]: 'Voo01_saida.txt\r\n', 'Voo01_saida.txt': workedExampleCase() }],
    ['report in a missing folder', { [INDEX]: 'caso.txt\r\n', 'caso.txt': withFirstLine(workedExampleCase(), "'nada/r.txt'") }],
    ['report in an existing folder', { [INDEX]: 'caso.txt\r\n', 'caso.txt': withFirstLine(workedExampleCase(), "'sub/r.txt'"), 'sub/outro.txt': 'x' }],
    ['case file named by a folder', { [INDEX]: 'sub\r\n', 'sub/caso.txt': workedExampleCase() }],
    ['report named by a folder', { [INDEX]: 'caso.txt\r\n', 'caso.txt': withFirstLine(workedExampleCase(), 'saida'), 'saida/x.txt': '' }],
    ['report on the null device', { [INDEX]: 'caso.txt\r\n', 'caso.txt': withFirstLine(workedExampleCase(), 'NUL') }],
    ['unquoted name ends at its blank; unreadable value', { [INDEX]: '  caso 1.txt   \r\n', caso: 'r.txt\r\n9.81m/s2\r\n' }],
    ['quoted name with a blank', { [INDEX]: "'meu caso.txt'\r\n", 'meu caso.txt': workedExampleCase() }],
    ['only the first line of the index file counts', { [INDEX]: 'caso1.txt\ncaso2.txt\n', 'caso1.txt': CASO1, 'caso2.txt': '' }],
    ['case file with a first line of commentary', { [INDEX]: 'caso1.txt\n', 'caso1.txt': `caso do dia\n${CASO1}` }],
    ['two values on one line', { [INDEX]: 'caso1.txt\n', 'caso1.txt': CASO1.replace('9.81     g\n5.0      tH\n', '9.81 5.0\n5.0      tH\n') }],
    ['decimal comma', { [INDEX]: 'caso1.txt\n', 'caso1.txt': CASO1.replace('9.81', '9,81') }],
    ['unquoted title', { [INDEX]: 'caso1.txt\n', 'caso1.txt': CASO1.replace("'Voo 3 do modelo X-1, campo norte'", 'Voo de teste 3') }],
    ['title longer than 90', { [INDEX]: 'caso1.txt\n', 'caso1.txt': CASO1.replace('campo norte', 'x'.repeat(120)) }],
    ['fewer than ten values', { [INDEX]: 'caso1.txt\n', 'caso1.txt': 'r.txt\n9.81\n5\n' }],
    ['number too large', { [INDEX]: 'caso1.txt\n', 'caso1.txt': CASO1.replace('60       LO', '1e400    LO') }],
    ['quoted number', { [INDEX]: 'caso1.txt\n', 'caso1.txt': CASO1.replace('9.81', "'9.81'") }],
    ['last line without a line end', { [INDEX]: 'caso1.txt', 'caso1.txt': CASO1.trimEnd() }],
  ].map(([name, files]) => ({ name, folder: folder(files), args: [], stdin: Buffer.alloc(0) }));

  const blankName = { [INDEX]: 'caso.txt\r\n', 'caso.txt': withFirstLine(workedExampleCase(), ',') };
  cases.push(
    { name: 'bundled example', folder: example, args: [], stdin: Buffer.alloc(0) },
    { name: 'blank report name answered by the first argument', folder: folder(blankName), args: ['saida.txt'], stdin: Buffer.alloc(0) },
    { name: 'blank report name answered on standard input', folder: folder(blankName), args: [], stdin: bytes('  resposta.txt  \r\n') },
    { name: 'blank report name and no answer', folder: folder(blankName), args: [], stdin: Buffer.alloc(0) },
    { name: 'blank index value answered after a blank line', folder: folder({ [INDEX]: ',\r\n', 'c.txt': CASO1 }), args: [], stdin: bytes('\n c.txt\n') },
  );
  return cases;
}

// A small generator of its own, so that a seed gives the same cases everywhere.
function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    next,
    below: (n) => Math.floor(next() * n),
    pick: (list) => list[Math.floor(next() * list.length)],
    chance: (p) => next() < p,
  };
}

// A real value in one of the reader's forms, now and then an odd or a wrong one.
function realText(random, low, high) {
  const value = low + random.next() * (high - low);
  const forms = [
    () => String(Math.round(value)),
    () => value.toFixed(random.below(6)),
    () => value.toExponential(random.below(8)).replace('e', random.pick(['E', 'e', 'D', 'd'])),
    () => `${Math.round(value)}.`,
    () => `+${value.toFixed(2)}`,
  ];
  const odd = [
    () => '0', () => '-0', () => `-${value.toFixed(3)}`, () => '1e308', () => '1D309', () => '4.9E-324',
    () => ',', () => `2*${value.toFixed(1)}`, () => '9,81', () => 'abc', () => "'7'", () => '(1,2)', () => '.5', () => '90',
  ];
  return random.chance(0.04) ? random.pick(odd)() : random.pick(forms)();
}

function nameText(random, k) {
  if (random.chance(0.6)) return `r${k}.txt`;
  return random.pick([
    () => `'rel ${k}.txt'`, () => ',',
    () => 'caso.txt', () => "'nada/r.txt'", () => `R${k}\xE9.TXT`, () => 'NUL',
  ])();
}

function titleText(random) {
  const length = random.pick([0, 5, 30, 89, 90, 91, 140]);
  let text = '';
  for (let i = 0; i < length; i++) {
    text += random.chance(0.1) ? String.fromCharCode(0xc0 + random.below(64)) : String.fromCharCode(0x20 + random.below(95));
  }
  const quote = random.pick(["'", '"']);
  if (random.chance(0.2)) return text.split(/[ ,/]/)[0] || 'x';
  return quote + text.replaceAll(quote, quote + quote) + quote;
}

// `count` cases from `seed`: cases of the worked example's shape with values
// of every form, comments, line ends and blank lines varied, a few of them
// failing on purpose.
export function generatedCases(count, seed) {
  const random = generator(seed);
  const ranges = [[9.7, 9.9], [0.5, 12], [0, 30], [1, 500], [0, 90], [0, 400], [-360, 360], [-360, 360]];
  const cases = [];
  for (let k = 0; k < count; k++) {
    const end = random.pick(['\r\n', '\n']);
    const values = [nameText(random, k), ...ranges.map(([low, high]) => realText(random, low, high)), titleText(random)];
    let text = '';
    for (const value of values) {
      if (random.chance(0.05)) text += end;
      text += value;
      if (random.chance(0.6)) text += random.pick(['   comentario', ' , c', ' / c', '\tx']);
      text += end;
    }
    if (random.chance(0.1)) text = text.slice(0, -end.length);
    const caseName = random.chance(0.1) ? "'caso k.txt'" : 'caso.txt';
    const files = { [INDEX]: `${caseName}${end}`, [caseName.replaceAll("'", '')]: text };
    if (random.chance(0.03)) delete files[INDEX];
    cases.push({
      name: `generated ${seed}/${k}`,
      folder: folder(files),
      args: random.chance(0.1) ? ['argumento.txt'] : [],
      stdin: random.chance(0.1) ? bytes('resposta.txt\n') : Buffer.alloc(0),
    });
  }
  return cases;
}
