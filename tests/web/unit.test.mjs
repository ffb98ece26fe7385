// The page's own scripts under node: the runs of the line map, lines and
// columns, the highlighter, and the menu's tours against the sections of the notation.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { test } from 'node:test';
import { assemblyPieces, highlightAssembly, linePieces } from '../../web/highlight.js';
import { columnsOf, lineOfOffset, offsetOfLine, runsBySource } from '../../web/lines.js';

const root = new URL('../../', import.meta.url);

test('a source line links to every run of the assembly lines it produced', () => {
  const runs = runsBySource([0, 2, 2, 3, 2, 2, 4]);
  assert.deepEqual(runs.get(2), [[1, 2], [4, 5]]);
  assert.deepEqual(runs.get(3), [[3, 3]]);
  assert.deepEqual(runs.get(4), [[6, 6]]);
  assert.equal(runs.has(0), false);
});

test('lines and offsets, and the columns of a line with tabs', () => {
  const text = 'ab\n\tcd\n\nx';
  for (const [offset, line] of [[0, 1], [2, 1], [3, 2], [7, 3], [8, 4], [9, 4]]) {
    assert.equal(lineOfOffset(text, offset), line, `offset ${offset}`);
  }
  for (const [line, offset] of [[1, 0], [2, 3], [3, 7], [4, 8], [9, 9]]) {
    assert.equal(offsetOfLine(text, line), offset, `line ${line}`);
  }
  assert.equal(columnsOf('\tax'), 10);
  assert.equal(columnsOf('abc\td'), 9);
  assert.equal(columnsOf(''), 0);
});

test('the highlighter reads a line the way the translator does', () => {
  const cases = [
    ['\tax=[si+]+cx;\t\\ note', [['', '\t'], ['register', 'ax'], ['operator', '='], ['address', '[si+]'],
      ['operator', '+'], ['register', 'cx'], ['end', ';'], ['', '\t'], ['comment', '\\ note']]],
    // a raw line is copied as it stands, semicolon and backslash included
    ['!\tdb 0 ; \\ x', [['raw', '!\tdb 0 ; \\ x']]],
    // a label, then statements on the same line
    ['start:\t<>start;', [['label', 'start:'], ['', '\t'], ['operator', '<'], ['operator', '>'],
      ['name', 'start'], ['end', ';']]],
    // column-one text runs to its semicolon; quotes protect a backslash
    ["msg db 'a\\b';\tal='x';", [['column', "msg db 'a\\b'"], ['end', ';'], ['', '\t'], ['register', 'al'],
      ['operator', '='], ['string', "'x'"], ['end', ';']]],
    // a quote that begins a statement is an operator; blocks and numbers
    ["\t'+; =={ 12h", [['', '\t'], ['operator', "'"], ['operator', '+'], ['end', ';'], ['', ' '],
      ['operator', '='], ['operator', '='], ['block', '{'], ['', ' '], ['number', '12h']]],
  ];
  for (const [line, pieces] of cases) assert.deepEqual(linePieces(line), pieces, JSON.stringify(line));
});

test('the assembly is coloured by label, mnemonic and operand, its text unchanged', () => {
  assert.deepEqual(assemblyPieces('?Top0001:'), [['label', '?Top0001:']]);
  assert.deepEqual(assemblyPieces('data segment'), [['column', 'data segment']]);
  assert.deepEqual(assemblyPieces('\tjnz ?Els0001'), [['', '\t'], ['mnemonic', 'jnz'], ['', ' '], ['label', '?Els0001']]);
  assert.deepEqual(assemblyPieces('\tmov al,[si] ; x'), [['', '\t'], ['mnemonic', 'mov'], ['', ' '], ['register', 'al'],
    ['', ','], ['address', '[si]'], ['', ' '], ['comment', '; x']]);
  const text = "\tmov ax,'<&>'\n?End0001:\n msg db 1 , 2\n";
  const html = highlightAssembly(text);
  const shown = html.replace(/<[^>]*>/g, '').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');
  assert.equal(shown, text);
});

test('there is one tour for each section of the notation reference, in its order', () => {
  const headings = readFileSync(new URL('docs/notation.md', root), 'utf8')
    .split('\n')
    .filter((line) => line.startsWith('## '))
    .map((line) => line.slice(3));
  const tours = new URL('web/tours/', root);
  const titles = readdirSync(tours)
    .filter((name) => name.endsWith('.v'))
    .sort()
    .map((name) => readFileSync(new URL(name, tours), 'utf8').split('\n')[0].replace(/^\\\s*/, ''));
  assert.deepEqual(titles, headings);
});
