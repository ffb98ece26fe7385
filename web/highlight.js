// Syntax highlighting of the notation, one source line at a time: the line
// is cut into pieces the way the translator reads it (raw line, comment,
// column-one text, tokens), each piece with the class that colours it. The
// assembly is coloured too: labels, mnemonics and operands.

const REGISTERS = new Set(
  ('al ah ax eax bl bh bx ebx cl ch cx ecx dl dh dx edx si esi di edi bp ebp sp esp ' +
    'cs ds es fs gs ss').split(' '),
);

// Punctuation by what it does in a statement; the rest are operators.
const PUNCTUATION_CLASSES = { ';': 'end', '?': 'end', '{': 'block', '}': 'block' };

const BLANK = /[\t\n\v\f\r ]/;
const WORD = /[A-Za-z0-9_$]+/y;
const LABEL = /^[A-Za-z0-9$_]*:/;
const GENERATED_LABEL = /^\?(Top|Els|End)[0-9A-F]{4}$/;

// Where the comment of a code line starts: its first backslash outside quotes.
function commentStart(line) {
  let quote = '';
  for (let i = 0; i < line.length; i++) {
    const c = line[i];
    if (quote) {
      if (c === quote) quote = '';
    } else if (c === "'" || c === '"') {
      quote = c;
    } else if (c === '\\') {
      return i;
    }
  }
  return line.length;
}

// The end of a bracketed address or a quoted string that opens at start.
function closingEnd(text, start) {
  const opener = text[start];
  const closer = opener === '[' ? ']' : opener;
  let depth = 1;
  for (let i = start + 1; i < text.length; i++) {
    if (text[i] === closer) depth--;
    else if (text[i] === opener) depth++;
    if (depth === 0) return i + 1;
  }
  return text.length;
}

// The class of a word: a register, a number or a name.
function wordClass(word) {
  if (REGISTERS.has(word.toLowerCase())) return 'register';
  return /^[0-9]/.test(word) ? 'number' : 'name';
}

// Pieces of statements: blanks, words, addresses, strings and punctuation.
function statementPieces(text, pieces) {
  let statementStart = true;
  let i = 0;
  while (i < text.length) {
    const c = text[i];
    let end = i + 1;
    let kind;
    if (BLANK.test(c)) {
      while (end < text.length && BLANK.test(text[end])) end++;
      kind = '';
    } else if (c === '[' || ((c === "'" || c === '"') && !statementStart)) {
      end = closingEnd(text, i);
      kind = c === '[' ? 'address' : 'string';
    } else if (/[A-Za-z0-9]/.test(c)) {
      WORD.lastIndex = i;
      WORD.exec(text);
      end = WORD.lastIndex;
      kind = wordClass(text.slice(i, end));
    } else {
      kind = PUNCTUATION_CLASSES[c] || 'operator';
    }
    pieces.push([kind, text.slice(i, end)]);
    if (kind) statementStart = c === ';' || c === '{' || c === '?';
    i = end;
  }
}

// The pieces of one source line, as [class, text] pairs ('' for plain text).
export function linePieces(line) {
  if (line.startsWith('!')) return [['raw', line]];
  const pieces = [];
  const cut = commentStart(line);
  let code = line.slice(0, cut);
  if (code !== '' && !BLANK.test(code[0])) {
    const label = code.includes(':') && LABEL.exec(code);
    if (label) {
      pieces.push(['label', label[0]]);
      code = code.slice(label[0].length);
    } else {
      const end = code.indexOf(';');
      pieces.push(['column', end < 0 ? code : code.slice(0, end)]);
      if (end >= 0) pieces.push(['end', ';']);
      code = end < 0 ? '' : code.slice(end + 1);
    }
  }
  statementPieces(code, pieces);
  if (cut < line.length) pieces.push(['comment', line.slice(cut)]);
  return pieces;
}

// The pieces of an instruction's operands: words, addresses, strings,
// generated labels and a comment after a ";".
function operandPieces(text, pieces) {
  let i = 0;
  while (i < text.length) {
    const c = text[i];
    let end = i + 1;
    let kind = '';
    if (c === ';') {
      end = text.length;
      kind = 'comment';
    } else if (c === '[' || c === "'" || c === '"') {
      end = closingEnd(text, i);
      kind = c === '[' ? 'address' : 'string';
    } else if (c === '?' && GENERATED_LABEL.test(text.slice(i, i + 8))) {
      end = i + 8;
      kind = 'label';
    } else if (/[A-Za-z0-9]/.test(c)) {
      WORD.lastIndex = i;
      WORD.exec(text);
      end = WORD.lastIndex;
      kind = wordClass(text.slice(i, end));
      if (kind === 'name') kind = '';
    }
    pieces.push([kind, text.slice(i, end)]);
    i = end;
  }
}

// The pieces of one assembly line: a label or other column-one text, or an
// instruction line's mnemonic and operands.
export function assemblyPieces(line) {
  if (!/^[\t ]/.test(line)) return line === '' ? [] : [[/^[^\s;]*:$/.test(line) ? 'label' : 'column', line]];
  const instruction = /^([\t ]+)([^\s;]*)/.exec(line);
  const pieces = [['', instruction[1]]];
  if (instruction[2]) pieces.push(['mnemonic', instruction[2]]);
  operandPieces(line.slice(instruction[0].length), pieces);
  return pieces;
}

const ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };

// Text made safe to stand in HTML.
function escapeHtml(text) {
  return text.replace(/[&<>]/g, (c) => ESCAPES[c]);
}

// Pieces as HTML, each in a span of its class.
function piecesHtml(pieces) {
  return pieces.map(([kind, text]) => (kind ? `<span class="t-${kind}">${escapeHtml(text)}</span>` : escapeHtml(text))).join('');
}

// One source line as HTML.
export function highlightLine(line) {
  return piecesHtml(linePieces(line));
}

// Lines of assembly as HTML, with the same text as before.
export function highlightAssembly(text) {
  return text
    .split('\n')
    .map((line) => piecesHtml(assemblyPieces(line)))
    .join('\n');
}
