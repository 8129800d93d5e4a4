// The program compiled to WebAssembly as a Node command, run on the current
// folder as the native program runs (`node trovel-command.mjs [arguments]`):
// it reads the files the run asks for, writes back every file the run wrote,
// copies standard output and error, passes arguments and standard input
// through, afterwards starts each command the run would have started (the
// core gives its words, cut as the native program cuts them, and looks its
// program up) and exits with the run's status.
//
// Each argument passes as bytes, one byte for each character up to U+00FF
// (the program's names are bytes of code page 1252). Node decodes the
// arguments as UTF-8 before this module sees them, so an argument that is not
// UTF-8, or that holds a character beyond U+00FF, cannot pass as it was: the
// command refuses it with status 2 before the run.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { isatty } from 'node:tty';
import { createTrovel, kFile, kFolder, kMissing } from './trovel.mjs';

const kUsageStatus = 2;

// Why the argument cannot pass as bytes, or null when it can. Node has
// turned each byte sequence that is not UTF-8 into U+FFFD (a U+FFFD typed as
// such reads the same, and could not pass either).
function argumentProblem(argument) {
  for (const character of argument) {
    if (character === '\uFFFD') {
      return 'is not valid UTF-8: Node passes arguments as UTF-8 text and loses any other bytes';
    }
    const code = character.codePointAt(0);
    if (code > 0xff) {
      const hex = code.toString(16).toUpperCase().padStart(4, '0');
      return `holds U+${hex}: only characters up to U+00FF pass, each as one byte`;
    }
  }
  return null;
}

// The one-line refusal of the first argument that cannot pass, or null.
function argumentsRefusal(args) {
  for (const [index, argument] of args.entries()) {
    const problem = argumentProblem(argument);
    if (problem !== null) return `trovel: argument ${index + 1} ${problem}\n`;
  }
  return null;
}

function nodeHost() {
  return {
    lookUp(nameBytes) {
      const name = Buffer.from(nameBytes);
      let status;
      try {
        status = fs.statSync(name);
      } catch {
        return { kind: kMissing };
      }
      if (status.isDirectory()) return { kind: kFolder };
      return { kind: kFile, bytes: fs.readFileSync(name) };
    },
    // Only a name the system says is not there counts as missing, as the
    // native look-up of a program counts it.
    exists(nameBytes) {
      try {
        fs.statSync(Buffer.from(nameBytes));
        return true;
      } catch (error) {
        return error.code !== 'ENOENT' && error.code !== 'ENOTDIR';
      }
    },
    environmentVariable(nameBytes) {
      const value = process.env[Buffer.from(nameBytes).toString()];
      return value === undefined ? null : Buffer.from(value);
    },
    readInput(buffer) {
      for (;;) {
        try {
          return fs.readSync(0, buffer, 0, buffer.length, null);
        } catch (error) {
          if (error.code === 'EAGAIN') continue;
          return 0; // a closed or unreadable standard input reads as its end
        }
      }
    },
    inputIsConsole: () => isatty(0),
  };
}

function writeAllTo(descriptor, bytes) {
  for (let offset = 0; offset < bytes.length;) {
    try {
      offset += fs.writeSync(descriptor, bytes, offset);
    } catch (error) {
      if (error.code !== 'EAGAIN') return;
    }
  }
}

// Starts a command the run would have started, given as its words (one
// character a byte, the program first), when the core's look-up does not
// find its program missing; a program that cannot start is passed over. Node
// passes arguments as UTF-8 text, so arguments holding other bytes (a name
// in code page 1252) go through GNU xargs, which reads them from a file as
// they are and leaves standard input to the program.
function startCommand(trovel, host, [program, ...rest]) {
  if (!trovel.programMayExist(host, program)) return;
  const path = Buffer.from(program, 'latin1').toString();
  if (rest.every((word) => /^[\x00-\x7f]*$/.test(word))) {
    spawnSync(path, rest, { stdio: 'inherit' });
    return;
  }
  const folder = fs.mkdtempSync(join(tmpdir(), 'trovel-command-'));
  const list = join(folder, 'arguments');
  fs.writeFileSync(
    list,
    Buffer.concat(rest.flatMap((word) => [Buffer.from(word, 'latin1'), Buffer.from([0])])),
  );
  spawnSync('xargs', ['-0', '-a', list, path], { stdio: 'inherit' });
  fs.rmSync(folder, { recursive: true, force: true });
}

async function runAsCommand(args) {
  const refusal = argumentsRefusal(args);
  if (refusal !== null) {
    writeAllTo(2, Buffer.from(refusal));
    return kUsageStatus;
  }
  const trovel = await createTrovel();
  const host = nodeHost();
  const run = trovel.runOnHost(host, args);
  for (const file of run.files) {
    if (file.written) fs.writeFileSync(Buffer.from(file.name), file.bytes);
  }
  writeAllTo(1, run.stdout);
  writeAllTo(2, run.stderr);
  for (const words of run.commands) startCommand(trovel, host, words);
  return run.status;
}

process.exitCode = await runAsCommand(process.argv.slice(2));
