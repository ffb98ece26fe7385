// Checks the TextMate grammar with the engine of VS Code: every case of
// cases.tsv gets its scope, and every example of docs/notation.md and every
// file of examples/ is tokenized to its end with no character left without
// a scope of its own and, unless it shows an error, no region left open.
// Usage: node check_textmate.js [--html FILE]   (also writes the examples as highlighted HTML)
'use strict';
const fs = require('fs');
const path = require('path');
const { loadGrammar, tokenize, scopesAt } = require('./textmate');
const { readCases } = require('./cases');
const { notationExamples, exampleFiles } = require('./examples');

// Scopes that only group other tokens and give no colour of their own.
const groupingScope = /^(source\.vask|meta\.(statement|address|expression|quote-open)\.vask)$/;

// The failures of the case table.
function checkCases(grammar) {
  const failures = [];
  for (const c of readCases()) {
    const scopes = scopesAt(tokenize(grammar, c.lines).lines[c.line], c.column);
    if (!scopes.some((s) => s === c.scope || s.startsWith(c.scope + '.'))) {
      failures.push(`cases.tsv:${c.row}: ${JSON.stringify(c.lines[c.line])} column ${c.column + 1}: ` +
        `expected ${c.scope}, got ${scopes.join(' ')}`);
    }
  }
  return failures;
}

// The failures of one source: characters with no scope of their own, a
// region left open at the end of a source that shows no error.
function checkSource(grammar, { name, lines, error }) {
  const failures = [];
  const result = tokenize(grammar, lines);
  result.lines.forEach((tokens, index) => {
    for (const t of tokens) {
      if (t.text.trim() !== '' && t.scopes.every((s) => groupingScope.test(s))) {
        failures.push(`${name}:${index + 1}: ${JSON.stringify(t.text)} has no scope of its own in ${JSON.stringify(lines[index])}`);
      }
    }
  });
  if (!result.finished && !error) failures.push(`${name}: a region is still open after the last line`);
  return failures;
}

async function main() {
  const grammar = await loadGrammar();
  const sources = [...notationExamples(), ...exampleFiles()];
  const failures = checkCases(grammar);
  for (const s of sources) failures.push(...checkSource(grammar, s));
  const htmlAt = process.argv.indexOf('--html');
  if (htmlAt > 0) {
    const { renderHtml } = require('./render_html');
    fs.writeFileSync(process.argv[htmlAt + 1], renderHtml(grammar, exampleFiles()));
  }
  for (const f of failures) console.log(`FAIL: ${f}`);
  console.log(`${readCases().length} cases, ${sources.length} sources, ${failures.length} failures`);
  process.exit(failures.length === 0 ? 0 : 1);
}

main().catch((e) => { console.error(e); process.exit(1); });
