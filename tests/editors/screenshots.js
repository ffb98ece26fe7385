// Writes each file of examples/ as a highlighted HTML page of its own into
// a folder, and prints for each a line: the name, the page's width and
// height in pixels (14px DejaVu Sans Mono: 8.43 by 19 pixels a character).
// Usage: node screenshots.js FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const { loadGrammar } = require('./textmate');
const { renderHtml } = require('./render_html');
const { exampleFiles } = require('./examples');

// The width of a line in columns, tabs taken to the next multiple of 8.
const columns = (line) => [...line].reduce((col, c) => (c === '\t' ? col + 8 - (col % 8) : col + 1), 0);

loadGrammar().then((grammar) => {
  const folder = process.argv[2];
  for (const source of exampleFiles()) {
    const name = path.basename(source.name, '.v');
    fs.writeFileSync(path.join(folder, `${name}.html`), renderHtml(grammar, [source]));
    const width = Math.ceil(Math.max(...source.lines.map(columns)) * 8.43) + 40;
    console.log(name, width, source.lines.length * 19 + 24);
  }
});
