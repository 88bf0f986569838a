// Numbers in names: catalogue numbers and ranges in front of folders, years,
// numbered folders and the key projects are given to tracks by.
import { nameKey } from './words';

/** The text begins with a number N or range N-M covering the catalogue number ("0142 Sunrise", "01-12 Album"). */
export function numberPrefixCovers(text: string, catalogNo: string | number | null | undefined): boolean {
  const number = typeof catalogNo === 'number' ? catalogNo : /^\s*\d+\s*$/.test(catalogNo ?? '') ? Number(catalogNo) : NaN;
  if (!Number.isInteger(number)) return false;
  const prefix = /^(\d+)(?:\s*-\s*(\d+))?(?=[.)]|\s)/.exec(text.trim());
  if (!prefix) return false;
  const low = Number(prefix[1]);
  const high = prefix[2] === undefined ? low : Number(prefix[2]);
  return low <= number && number <= high;
}

/** The name begins with a range of different numbers: a folder of several tracks. */
export function isNumberRange(name: string): boolean {
  const range = /^\s*(\d+)\s*-\s*(\d+)/.exec(name);
  return range !== null && Number(range[1]) !== Number(range[2]);
}

export interface NumberedTrack {
  year?: string | number | null;
  catalogNo?: string | number | null;
}

/** A folder of the path is the track's year, or begins with a number covering its catalogue number. */
export function pathFitsTrack(path: string, track: NumberedTrack): boolean {
  const year = track.year === null || track.year === undefined ? '' : String(track.year);
  return path
    .split(/[\\/]/)
    .map((part) => part.trim())
    .some((part) => part !== '' && ((year !== '' && part === year) || numberPrefixCovers(part, track.catalogNo)));
}

/** The key a project is given to a track by: its stem's key without a leading track number. */
export function projectKey(stem: string): string {
  return nameKey(stem.replace(/^(?:\d{1,3}(?:[.)]|\s[-–]\s)|\d{2,3}\s)/, ''));
}

/** A folder such as "01. Night Drive". */
export function isNumberedFolder(name: string): boolean {
  return /^\d{1,4}\.\s+\S/.test(name);
}
