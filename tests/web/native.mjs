// The native binary's run on a source, as the command line shows it.
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

// What the native binary makes of a source: its assembly, console text and
// status; and with -W (options.warned), what it writes to standard error.
export function runNative(vask, source, options = {}) {
  const work = mkdtempSync(join(tmpdir(), 'vask-web-native-'));
  try {
    copyFileSync(source, join(work, 't.v'));
    const args = options.warned ? ['-q', '-W', 't'] : ['t'];
    const run = spawnSync(resolve(vask), args, { cwd: work, env: { ...process.env, LC_ALL: 'C' } });
    const assemblyFile = join(work, 'T.ASM');
    const stdout = run.stdout.toString('latin1');
    const stderr = run.stderr.toString('latin1').replace(/^\.*/, '');
    return {
      assembly: existsSync(assemblyFile) ? readFileSync(assemblyFile) : Buffer.alloc(0),
      console: run.status === 0 ? stdout.slice(stdout.lastIndexOf('\n\nprocessed') + 1) : stderr,
      status: run.status,
      stderr,
    };
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}
