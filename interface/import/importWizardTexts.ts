// Texts the import window builds from the sheet: words joined with "or", and the columns releases come from.
import { translate } from '../i18n/translate';
import type {  ImportTarget } from './targets';

/** A list of quoted words joined with "or" before the last. */
export function orList(words: readonly string[]): string {
  if (words.length <= 1) return words[0] ?? '';
  return translate('{list} or {last}', { list: words.slice(0, -1).join(', '), last: words[words.length - 1] });
}

/** "the {name} column" or "the {names} and {last} columns" for the columns releases come from. */
export function releaseSources(targets: readonly ImportTarget[], headers: readonly string[], headerOf: (column: number) => string): string {
  const from = targets.flatMap((target, column) => (target.kind === 'track' && (target.key === 'release' || target.key === 'upc') ? [column] : []));
  const names = from.map((column) =>
    headers[column]?.trim() ? headerOf(column) : (targets[column] as { key: string }).key === 'release' ? translate('Release') : translate('UPC'),
  );
  if (names.length <= 1) return translate('the {name} column', { name: names[0] ?? '' });
  return translate('the {names} and {last} columns', { names: names.slice(0, -1).join(', '), last: names[names.length - 1] });
}
