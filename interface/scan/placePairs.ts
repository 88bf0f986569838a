// Music folders that hold copies of each other: the pairs of places behind
// "copies" questions, and the answers that pick one place for all of them.
import type { MusicFolder } from '../store/files/places';
import { findingFolder } from './findingFiles';
import type { LinkModel, LinkQuestion } from './linkRecords';
import { isPathWithin } from './paths';
import { placeOfPath } from './placePaths';

export interface PlacePair {
  a: MusicFolder;
  b: MusicFolder;
  /** The keys of the "copies" questions whose two options lie one in each place. */
  keys: string[];
  /** Other findings and linked tracks that only this place holds. */
  aOwn: number;
  bOwn: number;
}

type CopiesQuestion = Extract<LinkQuestion, { kind: 'folders' }>;

function isCopiesQuestion(question: LinkQuestion): question is CopiesQuestion {
  return question.kind === 'folders' && question.why === 'copies' && question.options.length === 2;
}

/** The pairs of music folders behind at least two "copies" questions, ordered as the music folders are. */
export function findPlacePairs(model: LinkModel, places: readonly MusicFolder[], linkedFolders: readonly string[]): PlacePair[] {
  const order = new Map(places.map((place, i) => [place.id, i]));
  const pairs = new Map<string, PlacePair>();
  const paired = new Set<string>();
  for (const question of model.questions) {
    if (!isCopiesQuestion(question)) continue;
    const [first, second] = question.options.map((option) => {
      const folder = findingFolder(option.files);
      return folder === null ? null : placeOfPath(folder, places);
    });
    if (!first || !second || first.id === second.id) continue;
    const [a, b] = order.get(first.id)! < order.get(second.id)! ? [first, second] : [second, first];
    const key = `${a.id}\u0000${b.id}`;
    const pair = pairs.get(key) ?? { a, b, keys: [], aOwn: 0, bOwn: 0 };
    pair.keys.push(question.key);
    pairs.set(key, pair);
    for (const option of question.options) paired.add(option.id.replace(/~\d+$/, ''));
  }
  const others = [...model.ready.map((entry) => entry.finding), ...model.fresh, ...model.drafts]
    .filter((finding) => !paired.has(finding.id))
    .map((finding) => findingFolder(finding.files))
    .filter((folder): folder is string => folder !== null);
  const folders = [...others, ...linkedFolders];
  return [...pairs.values()]
    .filter((pair) => pair.keys.length >= 2)
    .map((pair) => ({
      ...pair,
      aOwn: folders.filter((folder) => isPathWithin(folder, pair.a.path) && !isPathWithin(folder, pair.b.path)).length,
      bOwn: folders.filter((folder) => isPathWithin(folder, pair.b.path) && !isPathWithin(folder, pair.a.path)).length,
    }));
}

/** Answers to each of the pair's questions: the option lying in the chosen place. */
export function answersForPlace(model: LinkModel, pair: PlacePair, chosenPath: string): Record<string, string> {
  const answers: Record<string, string> = {};
  for (const question of model.questions) {
    if (!pair.keys.includes(question.key) || !isCopiesQuestion(question)) continue;
    const option = question.options.find((candidate) => {
      const folder = findingFolder(candidate.files);
      return folder !== null && isPathWithin(folder, chosenPath);
    });
    if (option) answers[question.key] = option.id;
  }
  return answers;
}
