// The window's mapping of one read sheet: the rows it works on, the walk of
// columns that need a look, and the reason each of them has.
import type { SheetAnalysis, ColumnInfo } from './analyseSheet';
import { foldDiscoVersions } from './discoExport';
import { removeExportGuards } from './exportGuard';
import { lookReasonOf, type LookReason } from './lookReasons';
import { collectPlatformWords, type CollectedPlatformWord } from './platformWords';
import { rowTitle } from './rowTitle';
import type { MappingState } from './takeTarget';
import type { MapContext } from './targets';

/** The sheet's rows as the window works on them: export guards removed, a DISCO export's versions folded. */
export function windowRows(rows: readonly (readonly string[])[]): { rows: string[][]; folded: number; orphans: number; disco: boolean } {
  return foldDiscoVersions(removeExportGuards(rows));
}

/** The words of a platform-list column that match no platform and no preset. */
export function unknownWordsOf(words: readonly CollectedPlatformWord[]): string[] {
  return words.filter((word) => word.match.kind === 'unknown').map((word) => word.word);
}

/** Each column's reason to be looked at, from its suggestion; displaced columns say so. */
export function columnReasons(analysis: SheetAnalysis, context: MapContext, state: MappingState): Array<LookReason | null> {
  const titleColumn = analysis.columns.find((column) => column.suggestion.kind === 'track' && column.suggestion.key === 'title');
  const titleCols = titleColumn ? [titleColumn.index, ...analysis.titleFallbacks] : [];
  const isTitled = (row: readonly string[]) => rowTitle(row, titleCols) !== '';
  return analysis.columns.map((column: ColumnInfo) => {
    if (state.displaced.has(column.index)) return { code: 'displaced' };
    const words = column.suggestion.kind === 'platformList' ? collectPlatformWords(analysis.dataRows, [column.index], context, titleCols) : [];
    const reason = lookReasonOf(column, column.suggestion, context, analysis.dataRows, unknownWordsOf(words), isTitled);
    // The text names every word that is no platform of the catalogue, presets too, as "Make all {n} new platforms" counts them.
    return reason?.code === 'listWords' ? { ...reason, words: words.filter((word) => word.match.kind !== 'exact').map((word) => word.word) } : reason;
  });
}

/** The suggestions as targets, with every column that has a reason in the walk and none done. */
export function initialMapping(analysis: SheetAnalysis, context: MapContext): MappingState {
  const fresh: MappingState = {
    targets: analysis.columns.map((column) => column.suggestion),
    walk: [],
    done: new Set(),
    displaced: new Map(),
  };
  const reasons = columnReasons(analysis, context, fresh);
  return { ...fresh, walk: analysis.columns.filter((_, index) => reasons[index] !== null).map((column) => column.index) };
}
