// Translates each source with the WebAssembly module and with the native
// binary, and checks that the two agree byte for byte: the assembly file, the
// console text after the file names (progress marks left out) and the status;
// and the page's run (line map and warnings) against vask -q -W: the same
// assembly, a source line for each of its lines, the same warnings.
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

// What differs between the page's run (line map and warnings) and vask -q -W.
function pageRunProblems(source, plain) {
  const warned = runNative(vask, source, { warned: true });
  const run = translator.translate(readFileSync(source), { lineMap: true, warnings: true, bytes: true });
  const problems = [];
  const assembly = Buffer.from(run.assembly);
  if (!assembly.equals(plain.assembly)) problems.push(`with the line map, assembly differs at byte ${firstDifference(assembly, plain.assembly)}`);
  const lines = assembly.toString('latin1').split('\n').length - (assembly.at(-1) === 10 || !assembly.length ? 1 : 0);
  if (run.origins.length !== lines) problems.push(`${run.origins.length} origins for ${lines} lines`);
  const told = run.warnings.map((w) => Buffer.from(w.text).toString('latin1')).join('') +
    (run.status ? Buffer.from(run.console).toString('latin1') : '');
  if (told !== warned.stderr) problems.push(`warnings ${JSON.stringify(told)}, native ${JSON.stringify(warned.stderr)}`);
  return problems;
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
  problems.push(...pageRunProblems(source, native));
  if (problems.length) {
    failures++;
    console.log(`FAIL ${source}: ${problems.join('; ')}`);
  }
}
console.log(`${sources.length - failures} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
