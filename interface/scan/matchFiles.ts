// Which tracks a file is named after: the longest name found in it wins, and
// a tie is settled by the year or catalogue number in the path, or noted.
import { endsNameHere, nameStarts } from './nameSpan';
import { trackNameKeys } from './nameSets';
import { pathFitsTrack } from './numbers';
import { fileStem } from './paths';
import type { FinderTrack } from './records';
import { parseStockName } from './stockName';
import { fileNameKey } from './titles';
import { nameKey, tokenizeOnce } from './words';

/** A file carried a name that another track bears as well. */
export interface TieNote {
  name: string;
  past: boolean;
  otherTitle: string;
}

export interface FileMatches<T = string> {
  byTrack: Map<string, T[]>;
  ties: Map<string, TieNote>;
}

interface KeyHolder {
  track: FinderTrack;
  past: boolean;
}

/** One word further along the names that begin with the words before it. */
interface KeyNode {
  /** The name ending at this word, with its holders. */
  key: string | null;
  holders: KeyHolder[] | null;
  next: Map<string, KeyNode>;
}

export interface NameKeyIndex {
  holders: Map<string, KeyHolder[]>;
  /** The keys word by word, so a file's words are looked up without building their texts. */
  words: Map<string, KeyNode>;
}

/** Every counted name key of the tracks, with the tracks that bear it. */
export function nameKeyIndex(tracks: readonly FinderTrack[]): NameKeyIndex {
  const holders = new Map<string, KeyHolder[]>();
  const words = new Map<string, KeyNode>();
  for (const track of tracks) {
    const titleKey = fileNameKey(track.title);
    for (const key of trackNameKeys(track)) {
      let list = holders.get(key);
      if (!list) {
        list = [];
        holders.set(key, list);
        let level = words;
        let node: KeyNode | undefined;
        for (const word of key.split(' ')) {
          node = level.get(word);
          // Every node has all its fields from the start: nodes of one shape keep the readers' compiled code.
          if (!node) level.set(word, (node = { key: null, holders: null, next: new Map() }));
          level = node.next;
        }
        node!.key = key;
        node!.holders = list;
      }
      if (!list.some((holder) => holder.track === track)) list.push({ track, past: key !== titleKey });
    }
  }
  return { holders, words };
}

interface Offer {
  /** The key's own list while no tie adds to it: most files are offered one name, so nothing is copied for them. */
  holders: readonly KeyHolder[];
  written: string;
}

function offersFor(stem: string, keys: NameKeyIndex): Offer | null {
  const stock = parseStockName(stem);
  const stockHolders = stock ? keys.holders.get(nameKey(stock.title)) : undefined;
  if (stockHolders) return { holders: stockHolders, written: stock!.title };
  const tokens = tokenizeOnce(stem);
  // The best name's holders and word span; its text is cut out once, at the end.
  let bestHolders: readonly KeyHolder[] | null = null;
  let bestStart = 0;
  let bestEnd = 0;
  let bestLength = 0;
  for (const start of nameStarts(tokens.words)) {
    let level: Map<string, KeyNode> | undefined = keys.words;
    for (let length = 1; level && start + length <= tokens.words.length; length += 1) {
      const node: KeyNode | undefined = level.get(tokens.words[start + length - 1]);
      if (!node) break;
      level = node.next;
      const { key, holders } = node;
      if (!key || !holders || !endsNameHere(tokens, start + length)) continue;
      if (key.length > bestLength) {
        bestHolders = holders;
        bestStart = start;
        bestEnd = start + length;
        bestLength = key.length;
      } else if (key.length === bestLength && bestHolders) {
        const known: readonly KeyHolder[] = bestHolders;
        const more = holders.filter((holder) => !known.some((other) => other.track === holder.track));
        if (more.length > 0) bestHolders = [...known, ...more];
      }
    }
  }
  return bestHolders === null ? null : { holders: bestHolders, written: tokens.text.slice(tokens.at[bestStart], tokens.end[bestEnd - 1]) };
}

/** The files (paths, or records with a path) named after each track, and the tracks that share a name with the note to show. */
export function matchFilesToTracks<T extends string | { path: string }>(files: readonly T[], tracks: readonly FinderTrack[], keys: NameKeyIndex = nameKeyIndex(tracks)): FileMatches<T> {
  const byTrack = new Map<string, T[]>();
  const ties = new Map<string, TieNote>();
  const give = (track: FinderTrack, file: T) => {
    const list = byTrack.get(track.id);
    if (list) list.push(file);
    else byTrack.set(track.id, [file]);
  };
  // A render is often beside its namesake in another format ("Intro.wav", "Intro.mp3"):
  // a sorted list holds them in a row, so a stem like the last one is read once.
  let lastStem: string | null = null;
  let offer: Offer | null = null;
  for (const file of files) {
    const path = typeof file === 'string' ? file : file.path;
    const stem = fileStem(path);
    if (stem !== lastStem) {
      offer = offersFor(stem, keys);
      lastStem = stem;
    }
    if (!offer) continue;
    if (offer.holders.length === 1) {
      give(offer.holders[0].track, file);
      continue;
    }
    const fitting = offer.holders.filter((holder) => pathFitsTrack(path, holder.track));
    if (fitting.length === 1) {
      give(fitting[0].track, file);
      continue;
    }
    for (const holder of offer.holders) {
      give(holder.track, file);
      if (ties.has(holder.track.id)) continue;
      const other = offer.holders.find((candidate) => candidate.track !== holder.track)!;
      ties.set(holder.track.id, { name: offer.written, past: holder.past, otherTitle: other.track.title });
    }
  }
  return { byTrack, ties };
}
