// Takes a picture of the playground in the light and in the dark theme, with
// the cursor on a statement so that its assembly lines are marked.
// Usage: node screenshots.mjs OUTPUT-FOLDER   (writes playground-light.png, playground-dark.png)
// Environment: VASK_WEB, the built page (tools/build-web.sh).
// The pictures in docs/ for the README are made with: node tests/web/screenshots.mjs docs
import { mkdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launch, openPage, serve } from './browser.mjs';

const output = resolve(process.argv[2] || '.');
const pageFolder = resolve(process.env.VASK_WEB || 'build/web');
const STATEMENT_LINE = 5; // ax=[si+]+cx; in the welcome

mkdirSync(output, { recursive: true });
const server = await serve(pageFolder);
const browser = await launch({ viewport: { width: 1100, height: 520 } });
try {
  const { page, problems } = await openPage(browser.context, server.url);
  const { pad, lineHeight } = await page.evaluate(() => {
    const style = getComputedStyle(document.getElementById('source'));
    return { pad: parseFloat(style.paddingTop), lineHeight: parseFloat(style.lineHeight) };
  });
  const box = await page.locator('#source').boundingBox();
  await page.mouse.click(box.x + 120, box.y + pad + (STATEMENT_LINE - 0.5) * lineHeight);
  await page.mouse.move(0, 0);
  for (const scheme of ['light', 'dark']) {
    await page.emulateMedia({ colorScheme: scheme });
    const file = join(output, `playground-${scheme}.png`);
    await page.screenshot({ path: file });
    const png = readFileSync(file);
    if (png.length < 1000 || png.readUInt32BE(16) !== 1100) throw new Error(`${file} is no picture of the page`);
    console.log(`wrote ${file}`);
  }
  if (problems.length) throw new Error(`errors on the page: ${problems.join('; ')}`);
} finally {
  await browser.close();
  await server.close();
}
