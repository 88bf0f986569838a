// The open-source notices as one plain text, for the release archive's
// LICENSES.txt: the same entries the interface lists.
import { collectLicences } from './licences.mjs';

const root = process.argv[2] ?? process.cwd();
const sqliteFolder = process.argv[3];
const parts = collectLicences(root, sqliteFolder).map((entry) => {
  const head = `${entry.name}${entry.version ? ` ${entry.version}` : ''} — ${entry.licence}\n${entry.source}`;
  return [head, ...entry.texts.map((text) => text.trimEnd())].join('\n\n');
});
process.stdout.write(`${parts.join(`\n\n${'='.repeat(72)}\n\n`)}\n`);
