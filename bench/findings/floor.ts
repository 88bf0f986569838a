// The least the rules must do with the files of an index on this machine: read
// each file's name once (the path split into folder and stem, the stem's
// words, its title's key) and group the files by folder. Every rule reads
// names, so no set of them answers faster than this one reading.
import { fileStem, parentDir } from '../../interface/scan/paths';
import type { PlaceIndexOut } from '../../interface/scan/records';
import { titleOf } from '../../interface/scan/titles';
import { nameKey, tokenizeOnce } from '../../interface/scan/words';

/** The time of one reading of the index's names, in milliseconds; `check` counts what was read, so none of it is skipped. */
export function readingFloor(index: PlaceIndexOut): { ms: number; check: number } {
  const started = performance.now();
  const byFolder = new Map<string, PlaceIndexOut['audio']>();
  let check = 0;
  for (const file of index.audio) {
    const stem = fileStem(file.path);
    const folder = parentDir(file.path);
    check += tokenizeOnce(stem).words.length + nameKey(titleOf(stem)).length;
    const list = byFolder.get(folder);
    if (list) list.push(file);
    else byFolder.set(folder, [file]);
  }
  return { ms: performance.now() - started, check: check + byFolder.size };
}
