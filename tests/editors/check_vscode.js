// Checks the VS Code extension folder: its package.json, language
// configuration and example tasks agree with each other and with the
// grammar, and its problem matchers, applied the way VS Code applies them,
// find the file, line and number of real vask errors in a terminal, and
// the file, line and severity of a real warning.
// Usage: node check_vscode.js VASK default|gnu
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const extension = path.join(__dirname, '..', '..', 'editors', 'vscode');
const failures = [];
const fail = (text) => failures.push(text);
const readJson = (name) => JSON.parse(fs.readFileSync(path.join(extension, name), 'utf8'));

// The parts of the extension that must point at each other.
function checkManifest() {
  const manifest = readJson('package.json');
  const language = manifest.contributes.languages.find((l) => l.id === 'vask');
  if (!language) return fail('package.json: no language vask');
  if (language.extensions) fail('package.json: claims file extensions (.v is opt-in)');
  const configuration = readJson(language.configuration);
  if (configuration.comments.lineComment !== '\\') fail('language-configuration.json: the line comment is not \\');
  const grammar = manifest.contributes.grammars.find((g) => g.language === 'vask');
  const rules = readJson(grammar.path);
  if (rules.scopeName !== grammar.scopeName) fail('package.json: the grammar scope differs from the grammar file');
  const names = manifest.contributes.problemMatchers.map((m) => '$' + m.name);
  for (const task of readJson('tasks.json').tasks) {
    for (const m of [].concat(task.problemMatcher)) {
      if (!names.includes(m)) fail(`tasks.json: ${task.label} uses ${m}, which package.json does not define`);
    }
  }
  return manifest.contributes.problemMatchers;
}

// The problems a matcher finds in terminal lines, as VS Code finds them:
// a window of as many lines as the matcher has patterns, each pattern
// matching its line; a problem needs a file, a message and a line (or kind file).
function findProblems(matcher, lines) {
  const patterns = [].concat(matcher.pattern);
  const problems = [];
  for (let i = 0; i + patterns.length <= lines.length; i++) {
    const data = {};
    const fits = patterns.every((p, k) => {
      const m = new RegExp(p.regexp).exec(lines[i + k]);
      if (!m) return false;
      for (const key of ['file', 'line', 'severity', 'code', 'message']) {
        if (p[key] !== undefined && m[p[key]] !== undefined && data[key] === undefined) data[key] = m[p[key]].trim();
      }
      return true;
    });
    const kind = patterns[0].kind;
    if (fits && data.file && data.message && (data.line || kind === 'file')) problems.push(data);
  }
  return problems;
}

// The terminal lines of a vask run in a pseudo-terminal, as a VS Code task sees them.
function runInTerminal(dir, args) {
  const command = args.map((a) => `'${a}'`).join(' ');
  let out;
  try {
    out = execFileSync('script', ['-qec', command, '/dev/null'], { cwd: dir, encoding: 'latin1' });
  } catch (e) {
    out = e.stdout;
  }
  return out.replace(/\r/g, '').split('\n');
}

// Compares the problems of one matcher on one run with those expected.
function expectProblems(matchers, name, lines, expected) {
  const matcher = matchers.find((m) => m.name === name);
  const got = findProblems(matcher, lines);
  const show = (ps) => JSON.stringify(ps);
  const same = got.length === expected.length && expected.every((e, i) =>
    Object.keys(e).every((k) => (k === 'match' ? e.match(got[i].file) : got[i][k] === e[k])));
  if (!same) fail(`$${name}: expected ${show(expected.map((e) => ({ ...e, match: undefined })))}, got ${show(got)}\n  output:\n    ${lines.join('\n    ')}`);
}

function main() {
  const [vask, form] = process.argv.slice(2);
  const matchers = checkManifest();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vask-vscode-'));
  fs.writeFileSync(path.join(dir, 'prog.v'), ' ax=bx;\n\\ a comment\n ax=bx,cx;\n');
  fs.writeFileSync(path.join(dir, 'warn.v'), '\\ a comment\n\tax**bx;\n');
  // The file names a matcher reports must lead to the source, prog.v.
  const theSource = (file) => path.resolve(dir, file) === path.join(dir, 'prog.v');
  const theSourceIgnoringCase = (file) => path.resolve(dir, file).toLowerCase() === path.join(dir, 'prog.v').toLowerCase();
  if (form === 'default') {
    const lines = runInTerminal(dir, [vask, 'prog.v']);
    expectProblems(matchers, 'vask', lines,
      [{ match: theSourceIgnoringCase, line: '3', code: '02', message: 'syntax error' }]);
    expectProblems(matchers, 'vask-gnu', lines, []);
    // The warning that ends a run under -Werror is an error.
    const theWarnedIgnoringCase = (file) => path.resolve(dir, file).toLowerCase() === path.join(dir, 'warn.v').toLowerCase();
    expectProblems(matchers, 'vask', runInTerminal(dir, [vask, '-Werror', 'warn.v']),
      [{ match: theWarnedIgnoringCase, line: '2', code: undefined }]);
  } else {
    const lines = runInTerminal(dir, [vask, '-X', 'gnu', 'prog.v']);
    expectProblems(matchers, 'vask-gnu', lines,
      [{ match: theSource, line: '3', severity: 'error', code: '02', message: 'syntax error' }]);
    expectProblems(matchers, 'vask-gnu-file', lines, []);
    const theWarned = (file) => path.resolve(dir, file) === path.join(dir, 'warn.v');
    const warning = { match: theWarned, line: '2', severity: 'warning', code: undefined };
    expectProblems(matchers, 'vask-gnu', runInTerminal(dir, [vask, '-W', '-X', 'gnu', 'warn.v']), [warning]);
    expectProblems(matchers, 'vask-vc', runInTerminal(dir, [vask, '-W', '-X', 'vc', 'warn.v']), [warning]);
    const ended = { match: theWarned, line: '2', severity: 'error', code: undefined };
    expectProblems(matchers, 'vask-gnu', runInTerminal(dir, [vask, '-Werror', '-X', 'gnu', 'warn.v']), [ended]);
    expectProblems(matchers, 'vask-vc', runInTerminal(dir, [vask, '-Werror', '-X', 'vc', 'warn.v']), [ended]);
    const missing = runInTerminal(dir, [vask, '-X', 'gnu', 'absent.v']);
    expectProblems(matchers, 'vask-gnu-file', missing,
      [{ match: (f) => /absent\.v$/i.test(f), code: '00' }]);
    expectProblems(matchers, 'vask-gnu', missing, []);
  }
  fs.rmSync(dir, { recursive: true, force: true });
  for (const f of failures) console.log(`FAIL: ${f}`);
  process.exit(failures.length === 0 ? 0 : 1);
}

main();
