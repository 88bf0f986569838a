// What the guide says about the sheet in the import window: the counts, the
// list the tracks go to, and the first platform and list columns with their words.
import { statusLabel } from '../matrix/statusInfo';
import { frequentStatusWords, type GuideFacts } from '../onboarding/ImportGuideSteps';
import type { CatalogList } from '../store/catalog/catalogTypes';
import type { ListChoice } from './ImportBar';
import type { ImportCounts } from './importCounts';
import type { DuplicatePolicy } from './importTypes';
import { rowName } from './rowName';
import { targetLabel } from './targetNames';
import type { ImportTarget, MapContext } from './targets';

export interface GuideFactsInput {
  counts: ImportCounts;
  dataRows: readonly (readonly string[])[];
  targets: readonly ImportTarget[];
  context: MapContext;
  lists: readonly CatalogList[];
  listChoice: ListChoice | null;
  policy: DuplicatePolicy;
  titleIndex: number;
  /** Yellow columns not looked at yet. */
  undone: number;
  headerOf(column: number): string;
}

export function importGuideFacts({ counts, dataRows, targets, context, lists, listChoice, policy, titleIndex, undone, headerOf }: GuideFactsInput): GuideFacts {
  const chosen = listChoice && 'listId' in listChoice ? lists.find((list) => list.id === listChoice.listId)?.name : listChoice?.newName;
  const titled = titleIndex < 0 ? [] : dataRows.filter((row) => rowName(row, counts.titleCols, headerOf).name !== '');
  const platformAt = targets.findIndex((target) => target.kind === 'platform');
  const platform = targets[platformAt];
  const listAt = targets.findIndex((target) => target.kind === 'vocab' || target.kind === 'newVocab' || (target.kind === 'track' && target.key === 'tags'));
  const fieldAt = targets.findIndex((target) => target.kind === 'field' || target.kind === 'newField');
  const namedAt = listAt >= 0 ? listAt : fieldAt;
  return {
    newTracks: counts.newTracks,
    listName: `“${chosen ?? ''}”`,
    inCatalogue: counts.inCatalogue,
    policy,
    titleColumn: titleIndex >= 0 ? headerOf(titleIndex) : null,
    platform:
      platform?.kind === 'platform'
        ? {
            index: platformAt,
            column: headerOf(platformAt),
            name: platform.name,
            pairs: frequentStatusWords(titled.map((row) => row[platformAt] ?? ''), statusLabel),
          }
        : null,
    list: namedAt >= 0 ? { index: namedAt, column: headerOf(namedAt), name: targetLabel(targets[namedAt], context), kind: listAt >= 0 ? 'list' : 'field' } : null,
    yellow: undone,
  };
}
