// Renders sources as the grammar tokenizes them into one HTML page, each in
// a box of its own, with the colours of VS Code's Dark+ theme. screenshots.sh
// turns the boxes into the pictures of docs/editors.md.
'use strict';
const { tokenize } = require('./textmate');

// Dark+ colours by scope, the longest scope that begins a token's scope winning.
const colours = [
  ['comment', '#6A9955'],
  ['string', '#CE9178'],
  ['constant.numeric', '#B5CEA8'],
  ['keyword', '#569CD6'],
  ['keyword.control', '#C586C0'],
  ['keyword.operator', '#D4D4D4'],
  ['variable', '#9CDCFE'],
  ['variable.language', '#569CD6'],
  ['entity.name.label', '#C8C8C8'],
  ['meta.preprocessor', '#569CD6'],
  ['markup.raw', '#CE9178'],
  ['invalid', '#F44747'],
];

// The colour of the innermost scope of a token that the theme colours.
function colourOf(scopes) {
  for (let i = scopes.length - 1; i >= 0; i--) {
    let best = null;
    for (const [prefix, colour] of colours) {
      if ((scopes[i] === prefix || scopes[i].startsWith(prefix + '.')) && (!best || prefix.length > best[0].length)) {
        best = [prefix, colour];
      }
    }
    if (best) return best[1];
  }
  return '#D4D4D4';
}

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// One page holding every source as a <pre> with the id of its file name.
function renderHtml(grammar, sources) {
  const boxes = sources.map((source) => {
    const lines = tokenize(grammar, source.lines).lines.map((tokens) => tokens.map((t) =>
      `<span style="color:${colourOf(t.scopes)}">${escape(t.text)}</span>`).join(''));
    const id = source.name.replace(/^.*\//, '').replace(/\.v$/, '');
    return `<h2>${escape(source.name)}</h2>\n<pre id="${id}">${lines.join('\n')}</pre>`;
  });
  return `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>vask examples, highlighted</title>
<style>
body { background: #1E1E1E; color: #D4D4D4; margin: 0; }
h2 { display: none; }
pre { font: 14px/19px "DejaVu Sans Mono", monospace; margin: 0; padding: 12px 16px; width: max-content; tab-size: 8; }
</style></head><body>
${boxes.join('\n')}
</body></html>
`;
}

module.exports = { renderHtml };
