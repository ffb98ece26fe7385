// The playground in headless Chromium, the way a user meets it: typing, the
// errors, the menu, the marks that link the lines of both panes, links that
// hold the source, the keyboard alone, a phone's width, both themes, and no
// request that leaves the page's own server.
// Usage: node page.test.mjs [CHECK]
// Environment: VASK_WEB, the built page (tools/build-web.sh); VASK, the native binary.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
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

// The output pane's text once it equals expected, or what it holds when waiting gives up.
async function assemblyOnceItIs(page, expected) {
  try {
    await page.waitForFunction((text) => document.getElementById('asm').textContent === text, expected, {
      timeout: 20000,
    });
  } catch {}
  return page.textContent('#asm');
}

// A pane's linked lines (data-linked) once they are expected, or what they are
// when waiting gives up: the page links lines on the event after a pointer
// move or a key, which a busy machine may run later.
async function linkedOnceItIs(page, selector, expected) {
  try {
    await page.waitForFunction(
      ([sel, value]) => document.querySelector(sel).dataset.linked === value, [selector, expected], { timeout: 20000 });
  } catch {}
  return page.getAttribute(selector, 'data-linked');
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
    assert.equal(await page.textContent('#source-colours .t-register'), 'ax');
    assert.match(await page.textContent('#status'), /processed 1 lines/);
  },

  async 'syntax-error'(page) {
    await typeSource(page, '\tax=bx;\n\tbx=cx,dx;\n\tcx=dx;');
    assert.equal(await assemblyOnceItIs(page, '\tmov ax,bx\n'), '\tmov ax,bx\n', 'the output up to the error');
    const error = await errorShown(page);
    assert.deepEqual(error, { hidden: false, text: 'error 02: syntax error at or near line 2', line: 2, row: 2 });
    assert.deepEqual(await bands(page, 'source-marks').then((b) => b.filter((x) => x.kind === 'error')), [
      { lines: [2, 2], kind: 'error' },
    ]);
    assert.match(await page.textContent('#stopped'), /error 02/);
    assert.equal(await page.isVisible('#stopped'), true);
    await typeSource(page, '\tbx=cx;');
    assert.equal(await assemblyOnceItIs(page, '\tmov bx,cx\n'), '\tmov bx,cx\n');
    assert.equal((await errorShown(page)).hidden, true, 'the error goes once it is mended');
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
    await page.goto(`${page.url().split('#')[0]}#src=${encodeURIComponent('\tax=bx;\n\tcx=dx+si;\n\tsi-;\n')}`);
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    await pointAtLine(page, '#source', 2);
    await page.mouse.down();
    await page.mouse.up();
    await page.waitForFunction(() => document.getElementById('asm').dataset.linked !== '', null, { timeout: 20000 }).catch(() => {});
    assert.equal(await linkedOnceItIs(page, '#source', '2'), '2');
    assert.equal(await linkedOnceItIs(page, '#asm', '2-3'), '2-3', 'line 2 made assembly lines 2 and 3');
    assert.deepEqual(await bands(page, 'assembly-marks'), [{ lines: [2, 3], kind: '' }]);
    assert.deepEqual(await bands(page, 'source-marks'), [{ lines: [2, 2], kind: '' }]);

    await page.keyboard.press('ArrowDown');
    assert.equal(await linkedOnceItIs(page, '#asm', '4'), '4', 'the cursor on line 3');

    await pointAtLine(page, '#asm', 1);
    assert.equal(await linkedOnceItIs(page, '#source', '1'), '1', 'assembly line 1 came from line 1');
    assert.deepEqual(await bands(page, 'source-marks'), [{ lines: [1, 1], kind: '' }]);

    // From the keyboard: a line of the assembly, and Enter to go to its source line.
    await page.focus('#asm');
    await page.keyboard.press('End');
    assert.equal(await linkedOnceItIs(page, '#source', '3'), '3', 'dec si came from line 3');
    await page.keyboard.press('ArrowUp');
    assert.equal(await linkedOnceItIs(page, '#source', '2'), '2');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'source', 'Enter goes to the source line');
    assert.equal(await page.$eval('#source', (editor) => editor.selectionStart), '\tax=bx;\n'.length);
  },

  async link(page) {
    const base = page.url().split('#')[0];
    const source = '\tax=bx;\n';
    await page.goto(`${base}#src=${encodeURIComponent(source)}`);
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(await page.inputValue('#source'), source);
    assert.equal(await page.textContent('#asm'), '\tmov ax,bx\n');

    await page.focus('#source');
    await page.keyboard.press('Control+End');
    await page.keyboard.type('\tcx=dx; \\ 100% & more');
    const edited = await page.inputValue('#source');
    await page.waitForFunction((hash) => location.hash === hash, `#src=${encodeURIComponent(edited)}`, {
      timeout: 20000,
    });

    const copy = await page.context().newPage();
    await copy.goto(page.url());
    await copy.waitForSelector('body[data-ready="true"]');
    assert.equal(await copy.inputValue('#source'), edited, 'the link opens the same source');
    assert.equal(await copy.textContent('#asm'), '\tmov ax,bx\n\tmov cx,dx\n');
    await copy.close();
  },

  async keyboard(page) {
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'examples');
    await page.keyboard.press('ArrowDown');
    const chosen = await page.$eval('#examples', (menu) => menu.selectedOptions[0].textContent);
    assert.notEqual(chosen, 'Welcome', 'the arrow keys pick another source');
    assert.doesNotMatch(await page.inputValue('#source'), /^\\ Welcome/, 'and load it');

    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'source');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('\tax=bx;\n\tcx=dx;');
    assert.equal(await page.inputValue('#source'), '\tax=bx;\n\tcx=dx;', 'Tab types a tab in the editor');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'asm', 'Esc, then Tab moves on');

    await page.keyboard.press('ArrowDown');
    assert.deepEqual(await bands(page, 'assembly-marks').then((b) => b.filter((x) => x.kind === 'cursor')), [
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
    const colours = {};
    for (const scheme of ['light', 'dark']) {
      await page.emulateMedia({ colorScheme: scheme });
      colours[scheme] = await page.evaluate(() => {
        const lightness = (colour) => colour.match(/\d+/g).slice(0, 3).reduce((sum, c) => sum + Number(c), 0);
        const pane = getComputedStyle(document.querySelector('.pane'));
        return { background: lightness(pane.backgroundColor), text: lightness(pane.color) };
      });
    }
    assert.ok(colours.light.background > colours.light.text, 'light: dark text on a light pane');
    assert.ok(colours.dark.background < colours.dark.text, 'dark: light text on a dark pane');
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
