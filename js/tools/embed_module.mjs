// SPDX-License-Identifier: MIT
// Writes the package's module.js, which holds the WebAssembly modules' bytes in Base64:
//   node embed_module.mjs quorbel.wasm quorbel-without-simd.wasm module.js
// Modules carried in the package's JavaScript load the same way in Node.js, browsers, workers and
// bundlers, with no file to fetch beside them.
import { readFileSync, writeFileSync } from 'node:fs';

const [withSimd, withoutSimd, output] = process.argv.slice(2);
const base64 = (file) => readFileSync(file).toString('base64');
writeFileSync(
  output,
  `// SPDX-License-Identifier: MIT
// The quorbel engine compiled to WebAssembly, in Base64, with SIMD128 and without; written by the
// build from quorbel.wasm and quorbel-without-simd.wasm.
const withSimd = '${base64(withSimd)}';
const withoutSimd = '${base64(withoutSimd)}';

// A function that gives a v128 (i8x16.splat of 0, then i8x16.popcnt), which only a host with SIMD
// takes as valid.
const simdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);

/** Whether this host runs WebAssembly's SIMD. */
export const hasSimd = WebAssembly.validate(simdProbe);

/** The bytes of the module for this host, or of the one that simd asks for. */
export function moduleBytes(simd = hasSimd) {
  const text = atob(simd ? withSimd : withoutSimd);
  const bytes = new Uint8Array(text.length);
  for (let at = 0; at < text.length; ++at) {
    bytes[at] = text.charCodeAt(at);
  }
  return bytes;
}
`,
);
