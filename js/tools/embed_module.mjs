// SPDX-License-Identifier: MIT
// Writes the package's module.js, which holds the WebAssembly module's bytes in Base64:
//   node embed_module.mjs quorbel.wasm module.js
// A module carried in the package's JavaScript loads the same way in Node.js, browsers, workers and
// bundlers, with no file to fetch beside it.
import { readFileSync, writeFileSync } from 'node:fs';

const [input, output] = process.argv.slice(2);
const base64 = readFileSync(input).toString('base64');
writeFileSync(
  output,
  `// SPDX-License-Identifier: MIT
// The quorbel engine compiled to WebAssembly, in Base64; written by the build from quorbel.wasm.
const base64 = '${base64}';

/** The module's bytes. */
export function moduleBytes() {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let at = 0; at < text.length; ++at) {
    bytes[at] = text.charCodeAt(at);
  }
  return bytes;
}
`,
);
