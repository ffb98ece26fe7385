// Measures what a keystroke costs in a long source, with the browser's event
// timing: the page's own work on the edit (translation, line map, both panes)
// and the whole time from the key to the next frame on the screen (which
// includes the browser's own editing of the text). A measurement, not a test.
// Usage: node measure_typing.mjs [LINES]   (default 10000; environment: VASK_WEB)
import { readFileSync, readdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { launch, openPage, serve } from './browser.mjs';

const lines = Number(process.argv[2] || 10000);
const KEYS = 20;
const pageFolder = resolve(process.env.VASK_WEB || 'build/web');
const examples = new URL('../../examples/', import.meta.url);

// A source of the given number of lines, made of the example programs' statements over and over.
function longSource() {
  const pool = readdirSync(examples)
    .filter((name) => name.endsWith('.v'))
    .flatMap((name) => readFileSync(new URL(name, examples), 'utf8').split('\n').filter((l) => /^\s/.test(l)));
  return Array.from({ length: lines }, (_, i) => pool[i % pool.length]).join('\n');
}

// The median of some numbers.
function median(numbers) {
  const sorted = [...numbers].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const server = await serve(pageFolder);
const browser = await launch();
try {
  const { page } = await openPage(browser.context, server.url);
  await page.evaluate((source) => {
    const editor = document.getElementById('source');
    editor.value = source;
    editor.dispatchEvent(new Event('input'));
    editor.focus();
    editor.setSelectionRange(source.length / 2, source.length / 2);
    window.keystrokes = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        if (entry.name === 'input') window.keystrokes.push({ update: entry.processingEnd - entry.processingStart });
        if (entry.name === 'keydown') window.keystrokes.push({ whole: entry.duration });
      }
    }).observe({ type: 'event', durationThreshold: 16, buffered: false });
  }, longSource());
  await page.waitForTimeout(500);
  for (let i = 0; i < KEYS; i++) {
    await page.keyboard.type(i % 2 ? ';' : ' ');
    await page.waitForTimeout(150);
  }
  await page.waitForTimeout(500);
  const entries = await page.evaluate(() => window.keystrokes);
  const updates = entries.filter((e) => 'update' in e).map((e) => e.update);
  const wholes = entries.filter((e) => 'whole' in e).map((e) => e.whole);
  const assemblyLines = (await page.textContent('#asm')).split('\n').length - 1;
  console.log(`${lines} source lines, ${assemblyLines} assembly lines, ${KEYS} keystrokes:`);
  console.log(`  the page's update: median ${median(updates).toFixed(1)} ms, slowest ${Math.max(...updates).toFixed(1)} ms`);
  console.log(`  key to screen (8 ms steps, only those of 16 ms or more): median ${median(wholes)} ms, ` +
    `slowest ${Math.max(...wholes)} ms, over ${wholes.length} keys`);
} finally {
  await browser.close();
  await server.close();
}
