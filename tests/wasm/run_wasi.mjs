// SPDX-License-Identifier: MIT
// Runs a WASI program as ctest runs a cross build's programs: `node run_wasi.mjs PROGRAM.wasm ARG...`,
// with this process's environment and standard streams, the current folder readable, and the
// program's exit status as this process's.
import { readFile } from 'node:fs/promises';
import process from 'node:process';
import { WASI } from 'node:wasi';

const [program, ...args] = process.argv.slice(2);
const wasi = new WASI({
  version: 'preview1',
  args: [program, ...args],
  env: process.env,
  preopens: { '.': '.', '/': '/' },
  returnOnExit: true,
});
const module = await WebAssembly.compile(await readFile(program));
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
process.exitCode = wasi.start(instance);
