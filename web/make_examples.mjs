// Writes the page's menu of sources as a JavaScript module: the welcome, the
// example programs and the tours of the notation (a tour's first line is a
// comment that holds its title).
// Usage: node make_examples.mjs EXAMPLES-FOLDER TOURS-FOLDER >examples.js
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

const [examplesFolder, toursFolder] = process.argv.slice(2);

// The .v files of a folder, by name.
function sources(folder) {
  return readdirSync(folder)
    .filter((name) => name.endsWith('.v'))
    .sort()
    .map((name) => ({ name, source: readFileSync(join(folder, name), 'utf8') }));
}

const entries = [
  { group: '', name: 'Welcome', source: readFileSync(new URL('welcome.v', import.meta.url), 'utf8') },
  ...sources(examplesFolder).map(({ name, source }) => ({
    group: 'Example programs',
    name: name.replace(/\.v$/, ''),
    source,
  })),
  ...sources(toursFolder).map(({ source }) => ({
    group: 'Tour of the notation',
    name: source.slice(0, source.indexOf('\n')).replace(/^\\\s*/, ''),
    source,
  })),
];

process.stdout.write(
  '// The sources of the menu; written by make_examples.mjs.\n' +
    `export default ${JSON.stringify(entries, null, 1)};\n`,
);
