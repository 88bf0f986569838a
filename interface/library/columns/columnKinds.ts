// What kind of content a column holds, and where platform groups start.
import { isCheckId } from '../../fields/checks';

/** The class that sizes a column's cells and heading by its kind of content. */
export function columnClass(key: string): string {
  if (key === 'platforms') return 'col-platforms';
  if (isCheckId(key)) return 'col-check';
  if (key.startsWith('attr:') || key === 'genresub' || key === 'mood' || key === 'usecase') return 'col-text';
  if (key === 'bpm' || key === 'musicalKey') return 'col-short';
  return 'col-mark';
}

/** The platform ids that start a new group, the first excepted. */
export function groupStartsOf(platforms: ReadonlyArray<{ id: string; groupId: string | null }>): Set<string> {
  const starts = new Set<string>();
  platforms.forEach((platform, index) => {
    if (index > 0 && platform.groupId !== platforms[index - 1].groupId) starts.add(platform.id);
  });
  return starts;
}
