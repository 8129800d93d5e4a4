// File names that trovel.exe cannot use on Windows: a character Windows
// refuses in a name, or the name of a device, which the program (or Windows
// beneath it) connects in place of a file.

// Characters Windows refuses in a file's name; the program's OPEN failure
// F6412 lists the same.
const FORBIDDEN = [':', '*', '?', '"', '<', '>', '|'];

// The device names. `program`: trovel.exe's own device table holds it (the
// part before the last dot, with or without an extension, except that a name
// with an extension whose first letter is E, L or U is a file). `windows`:
// Windows itself reserves it (the part before the first dot, with any
// extension). `kind` names the text that says what the device is.
const DEVICES = [
  { name: 'CON', kind: 'deviceConsole', program: true, windows: true },
  { name: 'USER', kind: 'deviceConsole', program: true, windows: false },
  { name: 'ERR', kind: 'deviceError', program: true, windows: false },
  { name: 'NUL', kind: 'deviceNull', program: true, windows: true },
  { name: 'PRN', kind: 'devicePrinter', program: true, windows: true },
  { name: 'AUX', kind: 'deviceSerial', program: true, windows: true },
  { name: 'LINE', kind: 'deviceSerial', program: true, windows: false },
  ...ports('LPT', 'devicePrinter'),
  ...ports('COM', 'deviceSerial'),
];

// Ports 1 to 9 (and ¹ ² ³, which Windows also reserves); trovel.exe knows 1 to 4.
function ports(prefix, kind) {
  return [...'123456789¹²³'].map((digit) => ({
    name: prefix + digit,
    kind,
    program: '1234'.includes(digit),
    windows: true,
  }));
}

// What is wrong with the name for trovel.exe on Windows, as a warning's
// { key, params }, or null when nothing is.
export function refusedName(name) {
  const char = [...name].find((c) => FORBIDDEN.includes(c));
  if (char) return { key: 'warnNameCharacter', params: { char, chars: FORBIDDEN.join(' ') } };
  const device = DEVICES.find(
    (d) => (d.program && programDevice(name, d)) || (d.windows && windowsDevice(name, d)),
  );
  if (!device) return null;
  return { key: 'warnDevice', params: { name, device: device.name, kind: { key: device.kind } } };
}

const same = (a, b) => a.toUpperCase() === b.toUpperCase();

function programDevice(name, device) {
  const dot = name.lastIndexOf('.');
  const hasExtension = dot >= 0 && dot + 1 < name.length;
  if (hasExtension && 'ELU'.includes(name[0].toUpperCase())) return false;
  return same(dot >= 0 ? name.slice(0, dot) : name, device.name);
}

function windowsDevice(name, device) {
  return same(name.split('.')[0].trimEnd(), device.name);
}
