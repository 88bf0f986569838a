// The target a column is proposed, from its header first and its values next.
import { isWorkColumnHeader, normalizeHeader, synonymOf } from './headers';
import { classifyPlatformWord, platformByHeader } from './platformMatch';
import { aliasFromHeader } from './platformNames';
import { isPlatformListColumn } from './platformWords';
import { isStageColumn } from './stageWords';
import { isDuplicateFlagColumn, isYesNoColumn } from './statusWords';
import type { ImportTarget, MapContext, NamedDefinition } from './targets';
import { refusesStatusValues, valueKind } from './valueKind';

export type SuggestionReason = 'platform-name' | 'header' | 'values' | 'new' | 'empty' | 'unnamed' | 'duplicate' | 'taken' | 'promoted';

export interface Suggestion {
  target: ImportTarget;
  why: SuggestionReason;
}

/** Not empty and not only digits, spaces, dots and commas. */
export function isNamedHeader(normalized: string): boolean {
  return normalized !== '' && !/^[\d\s.,]+$/.test(normalized);
}

const namedAs = (definitions: readonly NamedDefinition[] | undefined, n: string) =>
  definitions?.find((definition) => normalizeHeader(definition.name) === n) ?? null;

/** The first rule that applies, in order: platform by name, alias, stage words, work column, synonyms, the user's definitions, then the values. */
export function suggestTarget(header: string, samples: readonly string[], context: MapContext): Suggestion {
  const n = normalizeHeader(header);
  const named = isNamedHeader(n);
  const kind = valueKind(samples);
  const accepted = (target: ImportTarget | null) => target !== null && !refusesStatusValues(kind, target);

  if (n !== '') {
    const platform = platformByHeader(context, header);
    if (platform) return { target: { kind: 'platform', name: platform.name, platformId: platform.id }, why: 'platform-name' };
  }
  if (named) {
    const alias = aliasFromHeader(header, context, []);
    if (alias) return { target: alias, why: 'header' };
    if (kind !== 'status' && isStageColumn(n, samples, context.stageNames ?? [])) {
      return { target: { kind: 'track', key: 'stage' }, why: 'values' };
    }
    if (isWorkColumnHeader(header)) return { target: { kind: 'skip' }, why: 'header' };
    const synonym = synonymOf(header);
    if (synonym && accepted(synonym)) return { target: synonym, why: 'header' };
    const vocabulary = namedAs(context.vocabLists, n);
    const vocabTarget: ImportTarget | null = vocabulary && { kind: 'vocab', listId: vocabulary.id };
    if (vocabTarget && accepted(vocabTarget)) return { target: vocabTarget, why: 'header' };
    const field = namedAs(context.textFields, n);
    const fieldTarget: ImportTarget | null = field && { kind: 'field', fieldId: field.id };
    if (fieldTarget && accepted(fieldTarget)) return { target: fieldTarget, why: 'header' };
    const check = namedAs(context.checks, n);
    if (check) return { target: { kind: 'check', checkId: check.id }, why: 'header' };
  }
  if (kind === 'status' && n !== '') {
    const match = classifyPlatformWord(header, context);
    if (named && isYesNoColumn(samples) && match.kind === 'unknown') {
      return { target: { kind: 'newCheck', name: header.trim() }, why: 'values' };
    }
    const target: ImportTarget =
      match.kind === 'unknown'
        ? { kind: 'platform', name: header.trim(), platformId: null }
        : { kind: 'platform', name: match.name, platformId: match.platformId };
    return { target, why: 'values' };
  }
  if (kind !== 'status' && isPlatformListColumn(samples, context)) {
    return { target: { kind: 'platformList', assumed: 'uploaded' }, why: 'values' };
  }
  if (kind === 'bpm') return { target: { kind: 'track', key: 'bpm' }, why: 'values' };
  if (kind === 'year') return { target: { kind: 'track', key: 'year' }, why: 'values' };
  if (kind === 'date') return { target: { kind: 'track', key: 'date' }, why: 'values' };
  if (kind === 'ordinal' && !named) return { target: { kind: 'track', key: 'catalogNumber' }, why: 'values' };
  if (samples.length > 0 && isDuplicateFlagColumn(samples)) return { target: { kind: 'track', key: 'duplicateFlag' }, why: 'values' };
  if (samples.length === 0) return { target: { kind: 'skip' }, why: 'empty' };
  if (named) return { target: { kind: 'newField', name: header.trim() }, why: 'new' };
  return { target: { kind: 'skip' }, why: 'unnamed' };
}
