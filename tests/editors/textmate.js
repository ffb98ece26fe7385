// Tokenizes the notation with the TextMate engine of VS Code (vscode-textmate
// over the Oniguruma regular expressions of vscode-oniguruma) and the grammar
// of editors/vscode.
'use strict';
const fs = require('fs');
const path = require('path');
const textmate = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

const grammarPath = path.join(__dirname, '..', '..', 'editors', 'vscode', 'syntaxes', 'vask.tmLanguage.json');

// Loads the grammar into a registry of its own; resolves to the grammar.
async function loadGrammar() {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (sources) => new oniguruma.OnigScanner(sources),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async (scopeName) => scopeName === 'source.vask'
      ? textmate.parseRawGrammar(fs.readFileSync(grammarPath, 'utf8'), grammarPath)
      : null,
  });
  return registry.loadGrammar('source.vask');
}

// Tokenizes a source given as lines; gives, per line, its tokens
// ({start, end, text, scopes}) and the rule stack left after the last line.
function tokenize(grammar, lines) {
  let stack = textmate.INITIAL;
  const result = [];
  for (const line of lines) {
    const r = grammar.tokenizeLine(line, stack, 1000);
    if (r.stoppedEarly) throw new Error(`tokenizing stopped early in: ${line}`);
    result.push(r.tokens.map((t) => ({
      start: t.startIndex, end: Math.min(t.endIndex, line.length),
      text: line.slice(t.startIndex, t.endIndex), scopes: t.scopes,
    })));
    stack = r.ruleStack;
  }
  return { lines: result, stack, finished: stack.depth === 1 };
}

// The scopes of the character at a column (0-based) of a tokenized line.
function scopesAt(tokens, column) {
  const token = tokens.find((t) => t.start <= column && column < t.end);
  return token ? token.scopes : [];
}

module.exports = { loadGrammar, tokenize, scopesAt };
