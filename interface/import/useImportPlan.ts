// What the mapping as it stands imports: the engine's mapping, its counts
// and what blocks it, the platform words to decide, and which columns are
// yellow and which of them were looked at.
import { useMemo } from 'react';
import { translate } from '../i18n/translate';
import type { SheetAnalysis } from './analyseSheet';
import { shortHeader } from './columnPhrase';
import type { ListChoice } from './ImportBar';
import type { ImportCatalog } from './importCatalog';
import { countImport, importBlocker } from './importCounts';
import { columnReasons } from './importSetup';
import type { DuplicatePolicy, ImportMapping, NumberPolicy, WordDecision } from './importTypes';
import { lookReasonText } from './lookReasons';
import { collectPlatformWords } from './platformWords';
import type { HeaderMark } from './SheetPreview';
import { holderOf, type MappingState } from './takeTarget';
import { targetLabel } from './targetNames';
import type { MapContext } from './targets';
import { importWordDecisions, wordsDecided } from './wordDecisions';

export interface ImportPlanInput {
  analysis: SheetAnalysis | null;
  context: MapContext | null;
  catalog: ImportCatalog | null;
  mapping: MappingState | null;
  removedFallbacks: ReadonlySet<number>;
  decidedWords: ReadonlyMap<string, WordDecision>;
  listChoice: ListChoice | null;
  policy: DuplicatePolicy;
  numbers: NumberPolicy;
  headerRow: number;
  detectedHeaderRow: number;
}

export function useImportPlan(input: ImportPlanInput) {
  const { analysis, context, catalog, mapping, removedFallbacks, decidedWords, listChoice, policy, numbers, headerRow, detectedHeaderRow } = input;
  const columns = analysis?.columns ?? [];
  const targets = mapping?.targets ?? [];
  const headerOf = (column: number) => shortHeader(columns[column]?.header ?? '', column);
  const titleIndex = targets.findIndex((target) => target.kind === 'track' && target.key === 'title');
  const titleFrom = titleIndex < 0 ? [] : [titleIndex, ...(analysis?.titleFallbacks ?? []).filter((column) => column !== titleIndex)];

  const listColumns = targets.flatMap((target, column) => (target.kind === 'platformList' ? [column] : []));
  const platformWords = useMemo(
    () => (analysis && context && listColumns.length > 0 ? collectPlatformWords(analysis.dataRows, listColumns, context, titleFrom.filter((column) => !removedFallbacks.has(column))) : []),
    // The columns and title chain are read through their joined forms.
    [analysis, context, listColumns.join(','), titleFrom.join(','), removedFallbacks],
  );

  const importMapping: ImportMapping | null =
    mapping && context
      ? {
          targets: mapping.targets,
          listId: listChoice && 'listId' in listChoice ? listChoice.listId : null,
          newListName: listChoice && 'newName' in listChoice ? listChoice.newName : undefined,
          onDuplicate: policy,
          onNumberCollision: numbers,
          titleFrom: titleFrom.filter((column) => !removedFallbacks.has(column)),
          headerRow,
          listWords: importWordDecisions(platformWords, decidedWords),
          mapContext: context,
        }
      : null;

  const counts = useMemo(
    () =>
      analysis && importMapping && catalog
        ? countImport({
            dataRows: analysis.dataRows,
            columns: analysis.columns,
            mapping: importMapping,
            removedFallbacks,
            existingTitles: catalog.existingTitles,
            existingNumbers: catalog.existingNumbers,
            existingReleases: catalog.existingReleases,
            stageNames: catalog.mapContext.stageNames ?? [],
          })
        : null,
    [analysis, catalog, mapping, listChoice, policy, numbers, removedFallbacks, decidedWords, headerRow],
  );
  const blocker = counts ? importBlocker({ counts, headerRow, detectedHeaderRow, listChosen: listChoice !== null }) : null;

  const reasons = useMemo(() => (analysis && context && mapping ? columnReasons(analysis, context, mapping) : []), [analysis, context, mapping]);
  const walk = mapping?.walk ?? [];
  // A platform-list column is done once every word that is no platform of the catalogue has a decision.
  const isDone = (column: number) =>
    Boolean(mapping?.done.has(column)) ||
    (reasons[column]?.code === 'listWords' && wordsDecided(platformWords.filter((word) => word.columns.includes(column)), decidedWords));
  const undone = walk.filter((column) => !isDone(column));

  const reasonTextOf = (column: number): string | null => {
    const reason = reasons[column];
    if (!reason) return null;
    const displaced = mapping?.displaced.get(column);
    if (reason.code === 'displaced' && displaced && context) {
      return translate('Was {field}. {col} took it.', { field: targetLabel(displaced.had, context), col: headerOf(displaced.by) });
    }
    const column_ = columns[column];
    if (reason.code === 'taken' && column_?.proposal && context) {
      const holder = holderOf({ ...mapping!, targets }, column, column_.proposal);
      return lookReasonText(reason, holder >= 0 ? { col: headerOf(holder), field: targetLabel(column_.proposal, context) } : {});
    }
    return lookReasonText(reason);
  };

  const marks: HeaderMark[] = columns.map((_, column) => {
    const inWalk = walk.includes(column);
    return { why: inWalk ? (reasonTextOf(column) ?? '') : null, looked: inWalk && isDone(column) };
  });

  return { columns, targets, headerOf, titleIndex, platformWords, importMapping, counts, blocker, reasons, walk, undone, reasonTextOf, marks };
}
