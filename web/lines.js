// Line correspondence between a source and its assembly, from the source
// line of each assembly line that the translator gives, and the lines and
// columns of a text.

// For each source line, the runs [first, last] of shown lines (from 0) that it produced.
export function runsBySource(origins) {
  const runs = new Map();
  origins.forEach((line, index) => {
    if (line === 0) return;
    const own = runs.get(line);
    if (!own) runs.set(line, [[index, index]]);
    else if (own[own.length - 1][1] === index - 1) own[own.length - 1][1] = index;
    else own.push([index, index]);
  });
  return runs;
}

// The line (from 1) that holds the character at offset.
export function lineOfOffset(text, offset) {
  let line = 1;
  for (let at = text.indexOf('\n'); at >= 0 && at < offset; at = text.indexOf('\n', at + 1)) line++;
  return line;
}

// The offset of the first character of line (from 1).
export function offsetOfLine(text, line) {
  let offset = 0;
  for (let n = 1; n < line; n++) {
    const at = text.indexOf('\n', offset);
    if (at < 0) return text.length;
    offset = at + 1;
  }
  return offset;
}

// The columns a line takes on screen, with tab stops every 8 columns.
export function columnsOf(line) {
  let columns = 0;
  for (let i = 0; i < line.length; i++) columns = line[i] === '\t' ? columns + 8 - (columns % 8) : columns + 1;
  return columns;
}
