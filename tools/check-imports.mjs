// The interface's house rules, checked from its imports: every import points
// down the layer map or sideways within a layer, never up, and no module
// reaches itself again through its imports. Type-only imports count the same.
//   usage: node tools/check-imports.mjs [INTERFACE_FOLDER]   (exits 1 on any breach)
import { readdirSync, readFileSync } from 'node:fs';
import { join, posix, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

/** Each top folder of the interface and its layer, from the bottom. Files at the top level sit above everything. */
export const LAYERS = {
  shell: 1,
  i18n: 1,
  format: 1,
  theme: 1,
  assets: 1,
  testing: 1,
  store: 2,
  scan: 2,
  fields: 2,
  exchange: 2,
  kit: 3,
  window: 4,
  appearance: 5,
  shortcuts: 5,
  library: 5,
  matrix: 5,
  card: 5,
  board: 5,
  lists: 5,
  duplicates: 5,
  releases: 5,
  files: 5,
  import: 5,
  export: 5,
  player: 5,
  side: 5,
  settings: 5,
  backups: 5,
  insights: 5,
  onboarding: 5,
  updates: 5,
  usage: 5,
  main: 6,
  boot: 7,
};
const TOP_LAYER = 8;

const SOURCE = /\.(ts|tsx|mts|mjs|js)$/;
const RESOLVED = ['', '.ts', '.tsx', '.mts', '.mjs', '.js', '/index.ts', '/index.tsx'];
// Statements at a line's start (import … from '…', export … from '…',
// import '…'), and anywhere import('…') and new URL('…', import.meta.url).
const SPECIFIERS = [
  /^\s*(?:import|export)\s[^;]*?\sfrom\s*['"]([^'"]+)['"]/gm,
  /^\s*import\s*['"]([^'"]+)['"]/gm,
  /\bimport\s*\(\s*['"]([^'"]+)['"]\s*\)/g,
  /\bnew\s+URL\s*\(\s*['"]([^'"]+)['"]\s*,\s*import\.meta\.url/g,
];

/** The relative specifiers a source text imports. */
export function importedSpecifiers(text) {
  const found = new Set();
  for (const pattern of SPECIFIERS) for (const match of text.matchAll(pattern)) if (match[1].startsWith('.')) found.add(match[1]);
  return [...found];
}

function layerOf(path) {
  const slash = path.indexOf('/');
  if (slash < 0) return { folder: path, layer: TOP_LAYER };
  const folder = path.slice(0, slash);
  return { folder, layer: LAYERS[folder] ?? null };
}

/**
 * Checks a set of interface files, given as a map from the path under the
 * interface folder ("kit/x.ts") to the file's text. Answers every breach as a
 * line of text: an import of a higher layer, a folder missing from the map,
 * and each circle of modules (its files in import order).
 */
export function checkImports(files) {
  const breaches = [];
  const edges = new Map();
  const unmapped = new Set();
  for (const [path, text] of files) {
    const from = layerOf(path);
    if (from.layer === null) unmapped.add(from.folder);
    const targets = [];
    for (const specifier of importedSpecifiers(text)) {
      const joined = posix.normalize(posix.join(posix.dirname(path), specifier));
      if (joined.startsWith('..')) continue;
      const target = RESOLVED.map((end) => joined + end).find((candidate) => files.has(candidate));
      if (!target) continue;
      targets.push(target);
      const to = layerOf(target);
      if (from.layer !== null && to.layer !== null && to.layer > from.layer) {
        breaches.push(`upward: ${path} (${from.folder}, layer ${from.layer}) imports ${target} (${to.folder}, layer ${to.layer})`);
      }
    }
    edges.set(path, targets);
  }
  for (const folder of [...unmapped].sort()) breaches.push(`unmapped: the folder "${folder}" has no layer; add it to LAYERS in tools/check-imports.mjs`);
  for (const circle of circlesOf(edges)) breaches.push(`circle: ${[...circle, circle[0]].join(' -> ')}`);
  return breaches;
}

/** The strongly connected groups of more than one file (or a file importing itself), each as a path through it. */
function circlesOf(edges) {
  const index = new Map();
  const low = new Map();
  const onStack = new Set();
  const stack = [];
  const circles = [];
  let next = 0;
  for (const root of edges.keys()) {
    if (index.has(root)) continue;
    // Tarjan's walk without recursion: each frame is a file and how far through its imports it is.
    const frames = [[root, 0]];
    index.set(root, next);
    low.set(root, next++);
    stack.push(root);
    onStack.add(root);
    while (frames.length > 0) {
      const frame = frames[frames.length - 1];
      const [file, at] = frame;
      const targets = edges.get(file) ?? [];
      if (at < targets.length) {
        frame[1] += 1;
        const target = targets[at];
        if (!index.has(target)) {
          index.set(target, next);
          low.set(target, next++);
          stack.push(target);
          onStack.add(target);
          frames.push([target, 0]);
        } else if (onStack.has(target)) {
          low.set(file, Math.min(low.get(file), index.get(target)));
        }
        continue;
      }
      frames.pop();
      if (frames.length > 0) {
        const parent = frames[frames.length - 1][0];
        low.set(parent, Math.min(low.get(parent), low.get(file)));
      }
      if (low.get(file) !== index.get(file)) continue;
      const group = [];
      let member;
      do {
        member = stack.pop();
        onStack.delete(member);
        group.push(member);
      } while (member !== file);
      if (group.length > 1 || targets.includes(file)) circles.push(pathThrough(new Set(group), edges, file));
    }
  }
  return circles;
}

/** One circle through a group, from its first file back to it, for the report. */
function pathThrough(group, edges, start) {
  const before = new Map([[start, null]]);
  const queue = [start];
  while (queue.length > 0) {
    const file = queue.shift();
    for (const target of edges.get(file) ?? []) {
      if (target === start) {
        const path = [];
        for (let step = file; step !== null; step = before.get(step)) path.unshift(step);
        return path;
      }
      if (group.has(target) && !before.has(target)) {
        before.set(target, file);
        queue.push(target);
      }
    }
  }
  return [start];
}

/** Every source file under the folder, by its path there; a folder that cannot be read throws. */
export function readInterface(folder) {
  const files = new Map();
  const walk = (dir) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const full = join(dir, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (SOURCE.test(entry.name) && !entry.name.endsWith('.d.ts')) files.set(relative(folder, full).split(sep).join('/'), readFileSync(full, 'utf8'));
    }
  };
  walk(folder);
  return files;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] ?? join(fileURLToPath(new URL('..', import.meta.url)), 'interface');
  const files = readInterface(folder);
  const breaches = checkImports(files);
  for (const breach of breaches) console.error(breach);
  if (breaches.length > 0) {
    console.error(`${breaches.length} breach${breaches.length === 1 ? '' : 'es'} of the interface's layers`);
    process.exit(1);
  }
  console.log(`imports: ${files.size} files, none against the layers, no circle`);
}
