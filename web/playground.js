// The playground page: the source pane is a textarea over a highlighted copy
// of its visible lines; every edit runs the translator (vask.js, the library
// compiled to WebAssembly), which gives the assembly with the source line of
// each of its lines, and the page keeps the lines of both panes linked.
import examples from './examples.js';
import { highlightAssembly, highlightLine } from './highlight.js';
import { columnsOf, lineOfOffset, offsetOfLine, runsBySource } from './lines.js';

const FRAGMENT = '#src=';
const SPARE_ROWS = 20; // lines highlighted above and below the visible ones
const CHUNK_LINES = 100; // assembly lines laid out together
const FRAGMENT_DELAY_MS = 150;
const CARET_ROOM = 16; // pixels past the longest line
// The longest address the page writes: Chromium refuses to open one over
// 2 MiB characters, which a source of about 1 MB becomes once encoded.
const ADDRESS_MAX = 2 * 1024 * 1024 - 4096;
const WARNINGS_LISTED = 100; // the warnings listed below the assembly; the rest are counted

const $ = (id) => document.getElementById(id);
const editor = $('source');
const sourceScroller = $('source-scroller');
const sourceSizer = $('source-sizer');
const sourceColours = $('source-colours');
const sourceGutter = $('source-gutter');
const sourceNumbers = $('source-numbers');
const sourceMarks = $('source-marks');
const errorBox = $('error');
const warningMarks = $('warning-marks');
const warningBoxes = $('warnings');
const assembly = $('asm');
const assemblyScroller = $('assembly-scroller');
const assemblyMarks = $('assembly-marks');
const stopped = $('stopped');
const warningList = $('warning-list');
const note = $('note');
const noteText = $('note-text');
const download = $('download');
const status = $('status');
const menu = $('examples');

const view = {
  translator: null,
  lines: [''], // the source's lines
  origins: [], // for each assembly line, the source line it came from (0: none)
  runs: new Map(), // for each source line, the runs of assembly lines it produced
  error: null, // {number, line, text} of the translation's error
  warnings: new Map(), // for each source line warned of, the texts of its warnings
  colouredRows: [-1, -1], // the rows of the source now highlighted
  colouredChunks: new Set(), // the chunks of the assembly now highlighted
  caret: { pane: 'source', line: 1 }, // the line of the cursor, in either pane
  caretOffset: 0, // where the editor's cursor stood when it was last followed
  hover: null, // the line under the mouse, in either pane
  assemblyCursor: 0, // the assembly line picked with the keyboard
  tabMovesFocus: false, // after Esc, Tab leaves the editor
  fragmentTimer: 0,
};

const metrics = { lineHeight: 20, charWidth: 8, pad: 8 };

// Reads the line height, the width of a character and the padding of the panes.
function measure() {
  const style = getComputedStyle(editor);
  metrics.lineHeight = parseFloat(style.lineHeight);
  metrics.pad = parseFloat(style.paddingTop);
  const probe = document.createElement('span');
  probe.className = 'code';
  probe.style.position = 'absolute';
  probe.style.visibility = 'hidden';
  probe.style.padding = '0';
  probe.textContent = '0'.repeat(100);
  document.body.append(probe);
  metrics.charWidth = probe.getBoundingClientRect().width / 100;
  probe.remove();
}

// The top of line (from 1) in a pane.
function lineTop(line) {
  return metrics.pad + (line - 1) * metrics.lineHeight;
}

// Translates the editor's text and shows the result; the page's address
// follows it, unless keepAddress.
function update(keepAddress = false) {
  const source = editor.value;
  view.lines = source.split('\n');
  const run = view.translator.translate(source, { lineMap: true, warnings: true });
  showAssembly(run.assembly);
  view.origins = run.origins;
  view.runs = runsBySource(run.origins);
  view.assemblyCursor = Math.min(view.assemblyCursor, Math.max(run.origins.length - 1, 0));
  view.error = run.status ? { number: run.errorNumber, line: run.errorLine, text: run.errorShown } : null;
  view.warnings = warningsByLine(run.warnings);
  status.textContent = statusText(run);
  status.classList.toggle('failed', Boolean(view.error));
  sizeEditor();
  showError();
  listWarnings(run.warnings);
  colourRows(true);
  showLinks();
  if (!keepAddress) scheduleFragment(source);
}

// The texts of the warnings (as "warning: TEXT at line N"), by their lines.
function warningsByLine(warnings) {
  const byLine = new Map();
  for (const { line, text } of warnings) {
    if (!byLine.has(line)) byLine.set(line, []);
    byLine.get(line).push(text.trim());
  }
  return byLine;
}

// What the status says: the console's line count or error, and how many warnings.
function statusText(run) {
  const shown = run.status ? run.errorShown : run.console.trim();
  const count = run.warnings.length;
  return count ? `${shown}; ${count} ${count === 1 ? 'warning' : 'warnings'}` : shown;
}

// Puts the assembly into the output pane in chunks of lines (that the browser
// lays out only in view).
function showAssembly(text) {
  const chunks = [];
  let columns = 0;
  let start = 0;
  while (start < text.length) {
    let end = start;
    let lines = 0;
    while (end < text.length && lines < CHUNK_LINES) {
      const newline = text.indexOf('\n', end);
      const next = newline < 0 ? text.length : newline + 1;
      columns = Math.max(columns, columnsOf(text.slice(end, next - (newline < 0 ? 0 : 1))));
      end = next;
      lines++;
    }
    const chunk = document.createElement('span');
    chunk.className = 'chunk';
    chunk.textContent = text.slice(start, end);
    chunk.style.containIntrinsicSize = `auto ${lines * metrics.lineHeight}px`;
    chunks.push(chunk);
    start = end;
  }
  assembly.replaceChildren(...chunks);
  assembly.style.width = `${columns * metrics.charWidth + 2 * metrics.pad + CARET_ROOM}px`;
  view.colouredChunks = new Set();
  colourChunks();
}

// Colours the chunks of the assembly that are in view (their text stays the same).
function colourChunks() {
  const chunkHeight = CHUNK_LINES * metrics.lineHeight;
  const first = Math.floor(Math.max(0, assemblyScroller.scrollTop - metrics.pad) / chunkHeight);
  const last = Math.floor((assemblyScroller.scrollTop + assemblyScroller.clientHeight) / chunkHeight);
  for (let index = first; index <= last && index < assembly.children.length; index++) {
    if (view.colouredChunks.has(index)) continue;
    const chunk = assembly.children[index];
    chunk.innerHTML = highlightAssembly(chunk.textContent);
    view.colouredChunks.add(index);
  }
}

// Makes the editor as large as its text, so that its scroller scrolls it.
function sizeEditor() {
  let columns = 0;
  for (const line of view.lines) columns = Math.max(columns, columnsOf(line));
  const { lineHeight, charWidth, pad } = metrics;
  let noteRoom = view.error ? errorColumn() + view.error.text.length : 0;
  for (const [line, texts] of view.warnings) noteRoom = Math.max(noteRoom, warningColumn(line) + texts.join(' · ').length);
  const errorRoom = noteRoom * charWidth;
  const gutterWidth = (String(view.lines.length).length + 1) * charWidth + 2 * pad;
  sourceGutter.style.width = `${gutterWidth}px`;
  sourceSizer.style.height = `${view.lines.length * lineHeight + 2 * pad}px`;
  sourceSizer.style.width = `${gutterWidth + Math.max(columns * charWidth, errorRoom) + 2 * pad + CARET_ROOM}px`;
}

// The column where the error stands: three past the end of its line.
function errorColumn() {
  return columnsOf(view.lines[view.error.line - 1] || '') + 3;
}

// The column where the warnings of a line stand: three past its end, or after
// the error when the error stands at the same line.
function warningColumn(line) {
  if (view.error && view.error.line === line) return errorColumn() + view.error.text.length + 3;
  return columnsOf(view.lines[line - 1] || '') + 3;
}

// Lists the warnings below the assembly, the first ones if there are many.
function listWarnings(warnings) {
  warningList.hidden = warnings.length === 0;
  const items = warnings.slice(0, WARNINGS_LISTED).map(({ text }) => {
    const item = document.createElement('li');
    item.textContent = text.trim();
    return item;
  });
  if (warnings.length > WARNINGS_LISTED) {
    const rest = document.createElement('li');
    rest.textContent = `and ${warnings.length - WARNINGS_LISTED} more warnings`;
    items.push(rest);
  }
  warningList.replaceChildren(...items);
}

// Shows the warnings of the rows first to last (from 0, last not included)
// after the end of their lines, each line in a warning band.
function showWarnings(first, last) {
  const bands = [];
  const boxes = [];
  for (const [line, texts] of view.warnings) {
    if (line <= first || line > last) continue;
    bands.push(band(line, line, 'warning'));
    const box = document.createElement('div');
    box.className = 'warning';
    box.textContent = texts.join(' · ');
    box.dataset.line = line;
    box.style.top = `${lineTop(line)}px`;
    box.style.left = `${metrics.pad + warningColumn(line) * metrics.charWidth}px`;
    boxes.push(box);
  }
  warningMarks.replaceChildren(...bands);
  warningBoxes.replaceChildren(...boxes);
}

// Shows the error after the end of its line, and below the assembly.
function showError() {
  const error = view.error;
  errorBox.hidden = stopped.hidden = !error;
  if (!error) {
    delete errorBox.dataset.line;
    return;
  }
  errorBox.textContent = error.text;
  errorBox.dataset.line = error.line;
  errorBox.style.top = `${lineTop(error.line)}px`;
  errorBox.style.left = `${metrics.pad + errorColumn() * metrics.charWidth}px`;
  stopped.textContent = `The translation stopped here: ${error.text}`;
}

// Highlights the rows of the source in view (and some around them), and numbers them.
function colourRows(force) {
  const { lineHeight, pad } = metrics;
  const first = Math.max(0, Math.floor((sourceScroller.scrollTop - pad) / lineHeight) - SPARE_ROWS);
  const last = Math.min(
    view.lines.length,
    Math.ceil((sourceScroller.scrollTop + sourceScroller.clientHeight) / lineHeight) + SPARE_ROWS,
  );
  if (!force && first === view.colouredRows[0] && last === view.colouredRows[1]) return;
  view.colouredRows = [first, last];
  sourceColours.style.top = sourceNumbers.style.top = `${lineTop(first + 1)}px`;
  sourceColours.innerHTML = view.lines.slice(first, last).map(highlightLine).join('\n');
  sourceNumbers.textContent = Array.from({ length: last - first }, (_, i) => first + i + 1).join('\n');
  showWarnings(first, last);
}

// The line linked in the other pane: the one under the mouse, or the cursor's
// when it moved last.
function linkedLine() {
  return view.hover || view.caret;
}

// Marks the lines that belong together: a source line and the assembly lines it produced.
function showLinks() {
  const focus = linkedLine();
  let sourceLine = 0;
  let runs = [];
  if (focus.pane === 'source') {
    sourceLine = focus.line <= view.lines.length ? focus.line : 0;
    runs = view.runs.get(sourceLine) || [];
  } else if (focus.line < view.origins.length) {
    sourceLine = view.origins[focus.line];
    runs = [[focus.line, focus.line]];
  }
  const sourceBands = [];
  if (view.error) sourceBands.push(band(view.error.line, view.error.line, 'error'));
  if (sourceLine) sourceBands.push(band(sourceLine, sourceLine, ''));
  sourceMarks.replaceChildren(...sourceBands);
  const assemblyBands = runs.map(([first, last]) => band(first + 1, last + 1, ''));
  if (document.activeElement === assembly && view.origins.length) {
    assemblyBands.push(band(view.assemblyCursor + 1, view.assemblyCursor + 1, 'cursor'));
  }
  assemblyMarks.replaceChildren(...assemblyBands);
  editor.dataset.linked = sourceLine || '';
  assembly.dataset.linked = runs.map(([a, b]) => (a === b ? `${a + 1}` : `${a + 1}-${b + 1}`)).join(' ');
  return { sourceLine, runs };
}

// A band behind the lines first to last (from 1).
function band(first, last, kind) {
  const element = document.createElement('div');
  element.className = kind ? `band ${kind}` : 'band';
  element.style.top = `${lineTop(first)}px`;
  element.style.height = `${(last - first + 1) * metrics.lineHeight}px`;
  return element;
}

// Scrolls a pane so that the lines first to last (from 1) are in view.
function reveal(scroller, first, last) {
  const top = lineTop(first);
  const bottom = lineTop(last + 1);
  if (top < scroller.scrollTop) scroller.scrollTop = top - metrics.pad;
  else if (bottom > scroller.scrollTop + scroller.clientHeight) {
    scroller.scrollTop = Math.min(top - metrics.pad, bottom - scroller.clientHeight + metrics.pad);
  }
}

// Follows the editor's cursor: links its line and brings the assembly of it into view.
function followCaret() {
  view.caretOffset = editor.selectionStart;
  const line = lineOfOffset(editor.value, editor.selectionStart);
  if (view.caret.pane === 'source' && view.caret.line === line && !view.hover) return;
  view.caret = { pane: 'source', line };
  view.hover = null;
  const { runs } = showLinks();
  if (runs.length) reveal(assemblyScroller, runs[0][0] + 1, runs[0][1] + 1);
}

// The line (from 1) under the mouse in a pane whose text starts at element's top.
function lineUnderMouse(event, element) {
  const y = event.clientY - element.getBoundingClientRect().top - metrics.pad;
  return Math.floor(y / metrics.lineHeight) + 1;
}

// Picks an assembly line with the keyboard, linking it to its source line.
function pickAssemblyLine(index) {
  const count = view.origins.length;
  if (!count) return;
  view.assemblyCursor = Math.max(0, Math.min(count - 1, index));
  view.caret = { pane: 'assembly', line: view.assemblyCursor };
  view.hover = null;
  const { sourceLine } = showLinks();
  reveal(assemblyScroller, view.assemblyCursor + 1, view.assemblyCursor + 1);
  if (sourceLine) reveal(sourceScroller, sourceLine, sourceLine);
}

// Puts the editor's cursor at the start of a source line.
function goToSourceLine(line) {
  const offset = offsetOfLine(editor.value, line);
  editor.focus();
  editor.setSelectionRange(offset, offset);
  reveal(sourceScroller, line, line);
  followCaret();
}

// Types text at the cursor, as one step of the editor's undo.
function typeText(text) {
  if (!document.execCommand('insertText', false, text)) editor.setRangeText(text, editor.selectionStart, editor.selectionEnd, 'end');
}

// Writes the source into the page's address, a little after the last edit.
// A source too long for an address takes the old one out of the address
// (which would hold an older source) and offers the source as a file.
function scheduleFragment(source) {
  clearTimeout(view.fragmentTimer);
  view.fragmentTimer = setTimeout(() => {
    const page = location.href.length - location.hash.length;
    let fragment = null;
    try {
      fragment = FRAGMENT + encodeURIComponent(source);
    } catch {
      // A text that is no Unicode (a lone surrogate) has no address either.
    }
    if (fragment !== null && page + fragment.length <= ADDRESS_MAX) {
      history.replaceState(null, '', fragment);
      showNote('');
      return;
    }
    history.replaceState(null, '', location.pathname + location.search);
    showNote(`The source is too long for the page's address (${source.length} characters), so the address holds no source now.`, true);
  }, FRAGMENT_DELAY_MS);
}

// Shows a note above the panes (none for ''), with the download button when
// offered. Only a change is made: a change of the header lays out the panes
// again, the editor's long text with them.
function showNote(text, offerDownload = false) {
  if (noteText.textContent === text && download.hidden === !offerDownload) return;
  note.hidden = !text;
  noteText.textContent = text;
  download.hidden = !offerDownload;
}

// Hands the editor's text to the browser as a file to save.
function downloadSource() {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([editor.value], { type: 'text/plain' }));
  link.download = 'playground.v';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// What the page's address holds: {source}, {undecodable: true} or null (no source).
function sourceOfFragment() {
  if (!location.hash.startsWith(FRAGMENT)) return null;
  try {
    return { source: decodeURIComponent(location.hash.slice(FRAGMENT.length)) };
  } catch {
    return { undecodable: true };
  }
}

// Says that the address holds a source that cannot be decoded, and what is
// shown instead; the address stays as it is until the next edit.
function noteUndecodable(instead) {
  showNote(`The source in the page's address cannot be decoded (the link may be cut short): ${instead}.`);
}

// Replaces the editor's text with a whole new source.
function load(source, keepAddress = false) {
  editor.value = source;
  editor.setSelectionRange(0, 0);
  sourceScroller.scrollTop = assemblyScroller.scrollTop = 0;
  view.caret = { pane: 'source', line: 1 };
  view.assemblyCursor = 0;
  update(keepAddress);
}

// Fills the menu of sources: the welcome, the example programs and the tours.
function fillMenu() {
  const groups = new Map();
  examples.forEach((entry, index) => {
    const option = new Option(entry.name, String(index));
    if (!entry.group) {
      menu.append(option);
      return;
    }
    if (!groups.has(entry.group)) {
      const group = document.createElement('optgroup');
      group.label = entry.group;
      groups.set(entry.group, group);
      menu.append(group);
    }
    groups.get(entry.group).append(option);
  });
}

// Connects the panes to the keyboard and the mouse.
function listen() {
  editor.addEventListener('input', () => update());
  download.addEventListener('click', downloadSource);
  editor.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      view.tabMovesFocus = true;
    } else if (event.key === 'Tab' && !view.tabMovesFocus && !event.shiftKey && !event.ctrlKey && !event.altKey) {
      event.preventDefault();
      typeText('\t');
    } else if (event.key !== 'Tab' && event.key !== 'Shift') {
      view.tabMovesFocus = false;
    }
  });
  editor.addEventListener('blur', () => (view.tabMovesFocus = false));
  for (const type of ['keyup', 'click', 'focus', 'select']) editor.addEventListener(type, followCaret);
  // The browser tells a change of the selection later than the key or the
  // click that made it, perhaps after the mouse has moved on to another line:
  // that late word is taken only if the cursor moved since the last one.
  document.addEventListener('selectionchange', () => {
    if (document.activeElement === editor && editor.selectionStart !== view.caretOffset) followCaret();
  });
  editor.addEventListener('mousemove', (event) => {
    const line = Math.min(lineUnderMouse(event, editor), view.lines.length);
    if (view.hover?.pane === 'source' && view.hover.line === line) return;
    view.hover = { pane: 'source', line };
    showLinks();
  });
  assembly.addEventListener('mousemove', (event) => {
    const line = lineUnderMouse(event, assembly) - 1;
    if (line < 0 || line >= view.origins.length) return;
    if (view.hover?.pane === 'assembly' && view.hover.line === line) return;
    view.hover = { pane: 'assembly', line };
    showLinks();
  });
  for (const element of [editor, assembly]) {
    element.addEventListener('mouseleave', () => {
      view.hover = null;
      showLinks();
    });
  }
  assembly.addEventListener('click', (event) => pickAssemblyLine(lineUnderMouse(event, assembly) - 1));
  assembly.addEventListener('focus', () => pickAssemblyLine(view.assemblyCursor));
  assembly.addEventListener('blur', showLinks);
  assembly.addEventListener('keydown', (event) => {
    const page = Math.max(1, Math.floor(assemblyScroller.clientHeight / metrics.lineHeight) - 1);
    const moves = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page };
    if (event.key in moves) pickAssemblyLine(view.assemblyCursor + moves[event.key]);
    else if (event.key === 'Home') pickAssemblyLine(0);
    else if (event.key === 'End') pickAssemblyLine(view.origins.length - 1);
    else if (event.key === 'Enter' && view.origins[view.assemblyCursor]) goToSourceLine(view.origins[view.assemblyCursor]);
    else return;
    event.preventDefault();
  });
  sourceScroller.addEventListener('scroll', () => colourRows(false));
  assemblyScroller.addEventListener('scroll', colourChunks);
  window.addEventListener('resize', () => {
    colourRows(false);
    colourChunks();
  });
  menu.addEventListener('change', () => load(examples[Number(menu.value)].source));
  window.addEventListener('hashchange', () => {
    const linked = sourceOfFragment();
    if (linked?.undecodable) noteUndecodable('the source shown is kept');
    else if (linked !== null && linked.source !== editor.value) load(linked.source);
  });
}

// Starts the page once the translator is ready.
async function start() {
  measure();
  fillMenu();
  listen();
  view.translator = await createVask();
  const linked = sourceOfFragment();
  const source = linked?.source ?? examples[0].source;
  menu.selectedIndex = source === linked?.source ? -1 : 0;
  load(source, Boolean(linked?.undecodable));
  if (linked?.undecodable) noteUndecodable('the welcome example is shown instead');
  document.body.dataset.ready = 'true';
}

start().catch((error) => {
  status.textContent = `The translator could not be started: ${error}`;
  status.classList.add('failed');
});
