// Translates each source with the WebAssembly module and with the native
// binary, and checks that the two agree byte for byte: the assembly file, the
// console text after the file names (progress marks left out) and the status.
// Usage: node module_matches_native.mjs VASK MODULE SOURCE...
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { runNative } from './native.mjs';

const [vask, modulePath, ...sources] = process.argv.slice(2);
const createVask = createRequire(import.meta.url)(resolve(modulePath));
const translator = await createVask();

// Where two byte strings first differ, or -1.
function firstDifference(a, b) {
  const length = Math.min(a.length, b.length);
  for (let i = 0; i < length; i++) if (a[i] !== b[i]) return i;
  return a.length === b.length ? -1 : length;
}

let failures = 0;
for (const source of sources) {
  const native = runNative(vask, source);
  const run = translator.translate(readFileSync(source), { bytes: true });
  const problems = [];
  const at = firstDifference(Buffer.from(run.assembly), native.assembly);
  if (at >= 0) problems.push(`assembly differs at byte ${at} (${run.assembly.length} bytes, native ${native.assembly.length})`);
  const consoleText = Buffer.from(run.console).toString('latin1');
  if (consoleText !== native.console) problems.push(`console ${JSON.stringify(consoleText)}, native ${JSON.stringify(native.console)}`);
  if (run.status !== native.status) problems.push(`status ${run.status}, native ${native.status}`);
  if (problems.length) {
    failures++;
    console.log(`FAIL ${source}: ${problems.join('; ')}`);
  }
}
console.log(`${sources.length - failures} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
