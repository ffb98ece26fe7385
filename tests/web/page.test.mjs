// The playground in headless Chromium, the way a user meets it: typing, the
// errors and warnings, the menu, the marks that link the lines of both panes,
// links that hold the source (or cannot), the keyboard alone, a phone's
// width, both themes, and no request that leaves the page's own server.
// Every check waits for the state it reads, as long as it takes the page to
// get there (up to a generous limit), never for a fixed time.
// Usage: node page.test.mjs [CHECK]
// Environment: VASK_WEB, the built page (tools/build-web.sh); VASK, the native binary.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { isDeepStrictEqual } from 'node:util';
import { launch, openPage, serve } from './browser.mjs';
import { runNative } from './native.mjs';

const pageFolder = resolve(process.env.VASK_WEB || 'build/web');
const vask = resolve(process.env.VASK || 'build/vask');

// Replaces the editor's text by typing, as a user would (a tab types a tab).
async function typeSource(page, text) {
  await page.focus('#source');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Delete');
  await page.keyboard.type(text);
}

const PATIENCE_MS = 20000;

// What read() gives once it equals expected, or what it gives when waiting gives up.
async function settled(read, expected) {
  const deadline = Date.now() + PATIENCE_MS;
  for (;;) {
    const value = await read();
    if (isDeepStrictEqual(value, expected) || Date.now() > deadline) return value;
    await new Promise((done) => setTimeout(done, 20));
  }
}

// Asserts that read() comes to give expected.
async function expectSoon(read, expected, message) {
  assert.deepEqual(await settled(read, expected), expected, message);
}

// Replaces the editor's text at once, as pasting over it would.
async function pasteSource(page, text) {
  await page.evaluate((text) => {
    const editor = document.getElementById('source');
    editor.value = text;
    editor.dispatchEvent(new Event('input'));
  }, text);
}

// The output pane's text once it equals expected, or what it holds when waiting gives up.
async function assemblyOnceItIs(page, expected) {
  return settled(() => page.textContent('#asm'), expected);
}

// Opens the page at an address fragment, as a link would.
async function openAt(page, fragment) {
  // A new document, not a change of the fragment: a reload right after one
  // may load the address from before it.
  const address = `${page.url().split('#')[0]}${fragment}`;
  await page.goto('about:blank');
  await page.goto(address);
  await page.waitForSelector('body[data-ready="true"]', { timeout: PATIENCE_MS });
}

// The warnings shown after the ends of their lines: [line, text, row] each.
async function warningsShown(page) {
  const { lineHeight, pad } = await geometry(page);
  return page.$$eval(
    '#warnings .warning',
    (boxes, { lineHeight, pad }) =>
      boxes.map((box) => [Number(box.dataset.line), box.textContent, Math.round((box.offsetTop - pad) / lineHeight) + 1]),
    { lineHeight, pad },
  );
}

// The line height and padding of the panes, and the top of line (from 1) in either pane.
async function geometry(page) {
  const { lineHeight, pad } = await page.evaluate(() => {
    const style = getComputedStyle(document.getElementById('source'));
    return { lineHeight: parseFloat(style.lineHeight), pad: parseFloat(style.paddingTop) };
  });
  return { lineHeight, pad, top: (line) => pad + (line - 1) * lineHeight };
}

// The bands of a marks layer: their lines (from 1) as [first, last] and their kind.
async function bands(page, marksId) {
  const { lineHeight, pad } = await geometry(page);
  const boxes = await page.$$eval(`#${marksId} .band`, (elements) =>
    elements.map((e) => ({ top: e.offsetTop, height: e.offsetHeight, kind: e.className.replace('band', '').trim() })),
  );
  return boxes.map(({ top, height, kind }) => {
    const first = Math.round((top - pad) / lineHeight) + 1;
    return { lines: [first, first + Math.round(height / lineHeight) - 1], kind };
  });
}

// Where the error box stands, in lines of the editor (from 1), and what it says.
async function errorShown(page) {
  const { lineHeight, pad } = await geometry(page);
  return page.$eval(
    '#error',
    (box, { lineHeight, pad }) => ({
      hidden: box.hidden,
      text: box.textContent,
      line: Number(box.dataset.line),
      row: Math.round((box.offsetTop - pad) / lineHeight) + 1,
    }),
    { lineHeight, pad },
  );
}

// Points the mouse at the middle of line (from 1) of an element.
async function pointAtLine(page, selector, line) {
  const { top, lineHeight } = await geometry(page);
  const box = await page.locator(selector).boundingBox();
  await page.mouse.move(box.x + 40, box.y + top(line) + lineHeight / 2);
}

const checks = {
  async typing(page) {
    await typeSource(page, '\tax=bx+cx;');
    assert.equal(await assemblyOnceItIs(page, '\tmov ax,bx\n\tadd ax,cx\n'), '\tmov ax,bx\n\tadd ax,cx\n');
    await expectSoon(() => page.textContent('#source-colours .t-register'), 'ax');
    await expectSoon(() => page.textContent('#status'), 'processed 1 lines');
  },

  async 'syntax-error'(page) {
    await typeSource(page, '\tax=bx;\n\tbx=cx,dx;\n\tcx=dx;');
    assert.equal(await assemblyOnceItIs(page, '\tmov ax,bx\n'), '\tmov ax,bx\n', 'the output up to the error');
    await expectSoon(() => errorShown(page), { hidden: false, text: 'error 02: syntax error at or near line 2', line: 2, row: 2 });
    await expectSoon(() => bands(page, 'source-marks').then((b) => b.filter((x) => x.kind === 'error')), [
      { lines: [2, 2], kind: 'error' },
    ]);
    assert.match(await page.textContent('#stopped'), /error 02/);
    assert.equal(await page.isVisible('#stopped'), true);
    await typeSource(page, '\tbx=cx;');
    assert.equal(await assemblyOnceItIs(page, '\tmov bx,cx\n'), '\tmov bx,cx\n');
    await expectSoon(() => errorShown(page).then((e) => e.hidden), true, 'the error goes once it is mended');
  },

  async 'unclosed-block'(page) {
    await typeSource(page, '\tax=bx;\n\t=={\n\t  cx+;');
    await page.waitForSelector('#error:not([hidden])', { timeout: 20000 }).catch(() => {});
    const error = await errorShown(page);
    assert.equal(error.hidden, false, 'an error is shown');
    const reported = /^error 06: .* at or near line (\d+)$/.exec(error.text);
    assert.ok(reported, `error 06, not ${JSON.stringify(error.text)}`);
    const line = Number(reported[1]);
    assert.ok(line === 2 || line === 3, 'the line where the block opens or where the source ends');
    assert.equal(error.line, line);
    assert.equal(error.row, line, 'the error stands at its line');
    assert.ok((await page.textContent('#asm')).startsWith('\tmov ax,bx\n'), 'the output up to the error');
  },

  async example(page) {
    const entries = await page.$$eval('#examples option', (options) => options.map((o) => [o.value, o.textContent]));
    const work = mkdtempSync(join(tmpdir(), 'vask-web-example-'));
    try {
      for (const [value, name] of entries) {
        await page.selectOption('#examples', value);
        const source = await page.inputValue('#source');
        writeFileSync(join(work, 'source.v'), source);
        const native = runNative(vask, join(work, 'source.v'));
        assert.equal(native.status, 0, `${name} translates`);
        const expected = native.assembly.toString('utf8');
        assert.equal(await assemblyOnceItIs(page, expected), expected, `${name}: the output pane`);
      }
    } finally {
      rmSync(work, { recursive: true, force: true });
    }
    assert.ok(entries.length >= 20, 'the examples and the tours are in the menu');
  },

  async highlight(page) {
    await openAt(page, `#src=${encodeURIComponent('\tax=bx;\n\tcx=dx+si;\n\tsi-;\n')}`);
    await pointAtLine(page, '#source', 2);
    await page.mouse.down();
    await page.mouse.up();
    await expectSoon(() => page.getAttribute('#source', 'data-linked'), '2');
    await expectSoon(() => page.getAttribute('#asm', 'data-linked'), '2-3', 'line 2 made assembly lines 2 and 3');
    await expectSoon(() => bands(page, 'assembly-marks'), [{ lines: [2, 3], kind: '' }]);
    await expectSoon(() => bands(page, 'source-marks'), [{ lines: [2, 2], kind: '' }]);

    await page.keyboard.press('ArrowDown');
    await expectSoon(() => page.getAttribute('#asm', 'data-linked'), '4', 'the cursor on line 3');

    await pointAtLine(page, '#asm', 1);
    await expectSoon(() => page.getAttribute('#source', 'data-linked'), '1', 'assembly line 1 came from line 1');
    await expectSoon(() => bands(page, 'source-marks'), [{ lines: [1, 1], kind: '' }]);

    // From the keyboard: a line of the assembly, and Enter to go to its source line.
    await page.focus('#asm');
    await page.keyboard.press('End');
    await expectSoon(() => page.getAttribute('#source', 'data-linked'), '3', 'dec si came from line 3');
    await page.keyboard.press('ArrowUp');
    await expectSoon(() => page.getAttribute('#source', 'data-linked'), '2');
    await page.keyboard.press('Enter');
    await expectSoon(() => page.evaluate(() => document.activeElement.id), 'source', 'Enter goes to the source line');
    await expectSoon(() => page.$eval('#source', (editor) => editor.selectionStart), '\tax=bx;\n'.length);
  },

  async warnings(page) {
    const traps = await page.$$eval('#examples option', (options) => options.find((o) => o.textContent === 'Traps').value);
    await page.selectOption('#examples', traps);
    const written = 'warning: no form of the notation for "=-" after an operand; written through as "ax = - 1"';
    const runOn = 'warning: column-one text without ";", running on into the next line';
    await expectSoon(() => warningsShown(page), [[4, `${written} at line 4`, 4], [6, `${runOn} at line 6`, 6]],
      'bits 16 without its ";" is warned of at its line');
    await expectSoon(() => bands(page, 'warning-marks'), [{ lines: [4, 4], kind: 'warning' }, { lines: [6, 6], kind: 'warning' }]);
    await expectSoon(() => page.$$eval('#warning-list li', (items) => items.map((i) => i.textContent)),
      [`${written} at line 4`, `${runOn} at line 6`], 'the warnings are listed below the assembly');
    await expectSoon(() => page.textContent('#status'), 'processed 14 lines; 2 warnings');

    // Warnings before an error stay; a mended source shows none.
    await typeSource(page, 'bits 16\norg 100h;\n\tax=bx,;');
    await expectSoon(() => errorShown(page).then((e) => [e.text, e.row]), ['error 02: syntax error at or near line 3', 3]);
    await expectSoon(() => warningsShown(page), [[1, `${runOn} at line 1`, 1]]);
    await typeSource(page, 'bits 16;\n\tax=bx;');
    await expectSoon(() => warningsShown(page), []);
    assert.equal(await page.isHidden('#warning-list'), true);
  },

  async 'own-marker-lines'(page) {
    // The source's own lines that read like the page's line markers stay in
    // the assembly and keep their places in the line map.
    await typeSource(page, '\tax=bx;\n!%line 9+0 playground\n%line 7+0 x;\n\tcx=dx;');
    const expected = '\tmov ax,bx\n%line 9+0 playground\n%line 7+0 x\n\tmov cx,dx\n';
    assert.equal(await assemblyOnceItIs(page, expected), expected);
    await pointAtLine(page, '#asm', 2);
    await expectSoon(() => page.getAttribute('#source', 'data-linked'), '2', 'the raw line came from line 2');
    await pointAtLine(page, '#asm', 4);
    await expectSoon(() => page.getAttribute('#source', 'data-linked'), '4');
  },

  async 'long-line'(page) {
    // A line longer than 299 bytes is one line of the editor, for the error,
    // the warnings and the links alike; the rest of this one is read as
    // column-one text.
    const long = `\tax=bx; \\${'x'.repeat(300)} ax=1;`;
    await openAt(page, `#src=${encodeURIComponent(`${long}\n\tcx=dx;\n\tbx=cx,dx;\n`)}`);
    await expectSoon(() => errorShown(page).then((e) => [e.text, e.line, e.row]), ['error 02: syntax error at or near line 3', 3, 3]);
    await expectSoon(() => warningsShown(page), [[1, 'warning: line longer than 299 bytes: the rest is read as a new line at line 1', 1]]);
    await page.focus('#asm');
    await page.keyboard.press('End');
    await expectSoon(() => page.getAttribute('#source', 'data-linked'), '2', 'mov cx,dx came from line 2');
    await page.keyboard.press('ArrowUp');
    await expectSoon(() => page.getAttribute('#source', 'data-linked'), '1', 'the rest of the long line came from line 1');
  },

  async 'long-address'(page) {
    // A source whose address would be over 2 MiB characters: the address
    // holds no source, and the source can be downloaded instead.
    const source = '\tax=bx;\n'.repeat(140000);
    await pasteSource(page, source);
    await expectSoon(() => page.isVisible('#download'), true, 'the download is offered');
    assert.match(await page.textContent('#note'), /too long for the page's address/);
    assert.equal(await page.evaluate(() => location.hash), '', 'the address holds no older source');
    const [saved] = await Promise.all([page.waitForEvent('download', { timeout: PATIENCE_MS }), page.click('#download')]);
    assert.equal(readFileSync(await saved.path(), 'utf8'), source, 'the file holds the source');

    await pasteSource(page, '\tax=bx;');
    await expectSoon(() => page.evaluate(() => location.hash), `#src=${encodeURIComponent('\tax=bx;')}`);
    await expectSoon(() => page.isHidden('#note'), true, 'the note goes once the source fits');
  },

  async 'undecodable-address'(page) {
    await openAt(page, '#src=%E0%A4%A');
    await expectSoon(() => page.isVisible('#note'), true, 'the page says so');
    assert.match(await page.textContent('#note'), /cannot be decoded/);
    assert.match(await page.inputValue('#source'), /^\\ Welcome/, 'the welcome is shown instead, as the note says');
    assert.equal(await page.evaluate(() => location.hash), '#src=%E0%A4%A', 'the address stays as it was');
    await typeSource(page, '\tax=bx;');
    await expectSoon(() => page.evaluate(() => location.hash), `#src=${encodeURIComponent('\tax=bx;')}`);
    await expectSoon(() => page.isHidden('#note'), true);
  },

  async link(page) {
    const source = '\tax=bx;\n';
    await openAt(page, `#src=${encodeURIComponent(source)}`);
    assert.equal(await page.inputValue('#source'), source);
    assert.equal(await assemblyOnceItIs(page, '\tmov ax,bx\n'), '\tmov ax,bx\n');

    await page.focus('#source');
    await page.keyboard.press('Control+End');
    await page.keyboard.type('\tcx=dx; \\ 100% & more');
    const edited = await page.inputValue('#source');
    await expectSoon(() => page.evaluate(() => location.hash), `#src=${encodeURIComponent(edited)}`);

    const copy = await page.context().newPage();
    await copy.goto(page.url());
    await copy.waitForSelector('body[data-ready="true"]', { timeout: PATIENCE_MS });
    assert.equal(await copy.inputValue('#source'), edited, 'the link opens the same source');
    assert.equal(await assemblyOnceItIs(copy, '\tmov ax,bx\n\tmov cx,dx\n'), '\tmov ax,bx\n\tmov cx,dx\n');
    await copy.close();
  },

  async keyboard(page) {
    const focused = () => page.evaluate(() => document.activeElement.id);
    await page.keyboard.press('Tab');
    await expectSoon(focused, 'examples');
    await page.keyboard.press('ArrowDown');
    await expectSoon(() => page.$eval('#examples', (menu) => menu.selectedIndex), 1, 'the arrow keys pick another source');
    await expectSoon(() => page.inputValue('#source').then((text) => text.startsWith('\\ Welcome')), false, 'and load it');

    await page.keyboard.press('Tab');
    await expectSoon(focused, 'source');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('\tax=bx;\n\tcx=dx;');
    await expectSoon(() => page.inputValue('#source'), '\tax=bx;\n\tcx=dx;', 'Tab types a tab in the editor');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Tab');
    await expectSoon(focused, 'asm', 'Esc, then Tab moves on');

    await page.keyboard.press('ArrowDown');
    await expectSoon(() => bands(page, 'assembly-marks').then((b) => b.filter((x) => x.kind === 'cursor')), [
      { lines: [2, 2], kind: 'cursor' },
    ], 'the arrow keys move the cursor of the assembly');
  },

  async phone(page) {
    await page.setViewportSize({ width: 390, height: 760 });
    await typeSource(page, '\tax=bx;');
    assert.equal(await assemblyOnceItIs(page, '\tmov ax,bx\n'), '\tmov ax,bx\n');
    const layout = await page.evaluate(() => {
      const box = (selector) => document.querySelector(selector).getBoundingClientRect();
      const [source, assembly] = [...document.querySelectorAll('.pane')].map((pane) => pane.getBoundingClientRect());
      return {
        overflow: document.documentElement.scrollWidth - window.innerWidth,
        source: { top: source.top, bottom: source.bottom, left: source.left, right: source.right, height: source.height },
        assembly: { top: assembly.top, bottom: assembly.bottom, left: assembly.left, right: assembly.right, height: assembly.height },
        menuRight: box('#examples').right,
        width: window.innerWidth,
        height: window.innerHeight,
      };
    });
    assert.ok(layout.overflow <= 0, 'nothing wider than the screen');
    assert.ok(layout.assembly.top >= layout.source.bottom, 'the panes one above the other');
    for (const pane of [layout.source, layout.assembly]) {
      assert.ok(pane.left >= 0 && pane.right <= layout.width, 'each pane within the width');
      assert.ok(pane.height >= 150, 'each pane tall enough to use');
    }
    assert.ok(layout.assembly.bottom <= layout.height, 'both panes on the screen');
    assert.ok(layout.menuRight <= layout.width);
  },

  async themes(page) {
    // A warning and an error to be seen in each theme.
    await typeSource(page, 'bits 16\norg 100h;\n\tax=bx,;');
    await page.waitForSelector('#warnings .warning', { timeout: PATIENCE_MS });
    await page.waitForSelector('#error:not([hidden])', { timeout: PATIENCE_MS });
    const colours = {};
    for (const scheme of ['light', 'dark']) {
      await page.emulateMedia({ colorScheme: scheme });
      colours[scheme] = await page.evaluate(() => {
        const rgb = (colour) => colour.match(/\d+/g).slice(0, 3).map(Number);
        const lightness = (colour) => rgb(colour).reduce((sum, c) => sum + c, 0);
        const of = (selector) => getComputedStyle(document.querySelector(selector));
        const pane = of('.pane');
        const [warning, error] = [of('#warnings .warning'), of('#error')];
        return {
          background: lightness(pane.backgroundColor),
          text: lightness(pane.color),
          warning: { text: lightness(warning.color), back: lightness(warning.backgroundColor), rgb: rgb(warning.color) },
          error: { text: lightness(error.color), back: lightness(error.backgroundColor), rgb: rgb(error.color) },
        };
      });
    }
    assert.ok(colours.light.background > colours.light.text, 'light: dark text on a light pane');
    assert.ok(colours.dark.background < colours.dark.text, 'dark: light text on a dark pane');
    for (const scheme of ['light', 'dark']) {
      const { warning, error } = colours[scheme];
      for (const [name, box] of [['warning', warning], ['error', error]]) {
        assert.ok(Math.abs(box.text - box.back) > 250, `${scheme}: the ${name} stands out from its background`);
      }
      assert.notDeepEqual(warning.rgb, error.rgb, `${scheme}: a warning has a colour of its own`);
    }
    assert.ok(colours.light.warning.back > colours.dark.warning.back, 'the warning follows the theme');
  },

  async offline(page, requests) {
    await page.selectOption('#examples', { index: 3 });
    await typeSource(page, '\tax=bx;');
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    const origin = new URL(page.url()).origin;
    const outside = requests.filter((url) => !url.startsWith(`${origin}/`) && !url.startsWith('data:'));
    assert.ok(requests.length >= 5, 'the page and its files were requested');
    assert.deepEqual(outside, [], 'every request stays on the page\'s own server');
  },
};

const chosen = process.argv[2];
if (chosen && !(chosen in checks)) throw new Error(`no check named ${chosen}`);
for (const [name, check] of Object.entries(checks)) {
  if (chosen && chosen !== name) continue;
  test(name, { timeout: 120000 }, async () => {
    const server = await serve(pageFolder);
    const browser = await launch();
    try {
      const requests = [];
      browser.context.on('request', (request) => requests.push(request.url()));
      const { page, problems } = await openPage(browser.context, server.url);
      await check(page, requests);
      assert.deepEqual(problems, [], 'no error on the page');
    } finally {
      await browser.close();
      await server.close();
    }
  });
}
