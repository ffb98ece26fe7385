// Reads the table of highlighting cases shared by the TextMate, Vim and
// Emacs checks: cases.tsv, one case a row: the source (lines joined by ↵,
// ▸ before the character checked), the TextMate scope, the Vim syntax group
// and the Emacs face expected there ("none": no highlight at all).
'use strict';
const fs = require('fs');
const path = require('path');

// The cases of cases.tsv as {row, lines, line, column, scope, vim, emacs}; line and column 0-based.
function readCases() {
  const text = fs.readFileSync(path.join(__dirname, 'cases.tsv'), 'utf8');
  const cases = [];
  text.split('\n').forEach((row, index) => {
    if (row === '' || row.startsWith('#')) return;
    const [source, scope, vim, emacs] = row.split('\t');
    const lines = source.split('↵');
    const line = lines.findIndex((l) => l.includes('▸'));
    if (line < 0 || emacs === undefined) throw new Error(`cases.tsv:${index + 1}: malformed row`);
    const column = lines[line].indexOf('▸');
    lines[line] = lines[line].replace('▸', '');
    for (let i = 0; i < lines.length; i++) lines[i] = lines[i].replaceAll('⇥', '\t');
    cases.push({ row: index + 1, lines, line, column, scope, vim, emacs });
  });
  return cases;
}

module.exports = { readCases };
