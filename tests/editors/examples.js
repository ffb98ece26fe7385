// The sources the editor checks run over: every example of docs/notation.md
// (each table statement as an indented line, each vask block as it stands)
// and every file of examples/. An example that shows an error is marked so.
'use strict';
const fs = require('fs');
const path = require('path');

const root = path.join(__dirname, '..', '..');

// The examples of docs/notation.md as {name, lines, error}.
function notationExamples() {
  const file = path.join(root, 'docs', 'notation.md');
  const text = fs.readFileSync(file, 'utf8').split('\n');
  const examples = [];
  let block = null;
  let inStatementTable = false;
  text.forEach((line, index) => {
    const name = `docs/notation.md:${index + 1}`;
    if (block) {
      if (line.startsWith('```')) { examples.push(block); block = null; } else block.lines.push(line);
      return;
    }
    if (line === '```error' && examples.length > 0) examples[examples.length - 1].error = true;
    if (line === '```vask') { block = { name: `docs/notation.md:${index + 2}`, lines: [] }; return; }
    if (line.startsWith('| Statement |')) { inStatementTable = true; return; }
    if (!line.startsWith('|')) { inStatementTable = false; return; }
    const cell = /^\| `((?:[^`])+)` \| (`error)?/.exec(line);
    if (inStatementTable && cell) {
      examples.push({ name, lines: ['\t' + cell[1].replaceAll('\\|', '|')], error: cell[2] !== undefined });
    }
  });
  return examples;
}

// The files of examples/ as {name, lines}.
function exampleFiles() {
  const dir = path.join(root, 'examples');
  return fs.readdirSync(dir).filter((f) => f.endsWith('.v')).sort().map((f) => ({
    name: `examples/${f}`,
    lines: fs.readFileSync(path.join(dir, f), 'utf8').replace(/\n$/, '').split('\n'),
  }));
}

module.exports = { notationExamples, exampleFiles };
