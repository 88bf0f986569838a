// Makes folder TO hold what folder FROM holds, writing only the files whose
// bytes differ and removing those FROM lacks, so that unchanged files keep
// their times and nothing that depends on them is rebuilt.
//   usage: node tools/sync-folder.mjs FROM TO
import fs from 'node:fs';
import path from 'node:path';

const [from, to] = process.argv.slice(2);
if (!from || !to) {
  console.error('usage: node tools/sync-folder.mjs FROM TO');
  process.exit(2);
}

function sameBytes(a, b) {
  try {
    return fs.readFileSync(a).equals(fs.readFileSync(b));
  } catch {
    return false;
  }
}

function sync(source, target) {
  fs.mkdirSync(target, { recursive: true });
  const wanted = new Set();
  for (const entry of fs.readdirSync(source, { withFileTypes: true })) {
    wanted.add(entry.name);
    const inSource = path.join(source, entry.name);
    const inTarget = path.join(target, entry.name);
    if (entry.isDirectory()) {
      if (fs.existsSync(inTarget) && !fs.statSync(inTarget).isDirectory()) fs.rmSync(inTarget);
      sync(inSource, inTarget);
    } else if (!sameBytes(inSource, inTarget)) {
      fs.rmSync(inTarget, { recursive: true, force: true });
      fs.copyFileSync(inSource, inTarget);
    }
  }
  for (const name of fs.readdirSync(target)) {
    if (!wanted.has(name)) fs.rmSync(path.join(target, name), { recursive: true, force: true });
  }
}

sync(from, to);
