// The field columns the Library shows until the Columns menu chooses them:
// the platforms when the list has any, the codes and every enabled check.
import { isCheckId } from '../fields/checks';
import type { FieldRecord } from '../fields/placement';

export function defaultColumns(fields: readonly FieldRecord[], hasPlatforms: boolean): FieldRecord[] {
  return fields.filter(
    (field) => field.enabled && ((field.key === 'platforms' && hasPlatforms) || field.key === 'codes' || isCheckId(field.key)),
  );
}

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
