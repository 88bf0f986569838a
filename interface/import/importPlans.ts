// What an import would make, counted before it runs: releases and new board stages.
import { matchImportedReleases, splitPipes, type ImportedReleaseCells, type KnownRelease } from '../store/catalog/importedReleases';
import type { ImportMapping } from './importTypes';
import { identitiesAgree, mergeIdentity, rowIdentity, type RowIdentity } from './rowIdentity';
import { rowTitle } from './rowTitle';
import { boardStageByName, resolveStage } from './stageWords';
import { titleColumns } from './targetNames';
import type { TrackTargetKey } from './targets';

type RowFate = 'insert' | 'fill' | 'merge';

const columnOf = (mapping: ImportMapping, key: TrackTargetKey) =>
  mapping.targets.findIndex((target) => target.kind === 'track' && target.key === key);

/**
 * Walks the data rows as the import would: `visit` gets each row that would be inserted, fill a catalogue
 * track or merge into a track of this import, with a key naming the track it ends in.
 */
function walkRows(
  dataRows: readonly (readonly string[])[],
  mapping: ImportMapping,
  existingTitles: ReadonlySet<string>,
  visit: (row: readonly string[], fate: RowFate, trackKey: string, title: string) => void,
): void {
  const titleIndex = columnOf(mapping, 'title');
  const titleCols = titleColumns(mapping, titleIndex);
  const inserted = new Map<string, Array<{ key: string; identity: RowIdentity }>>();
  dataRows.forEach((row, index) => {
    const title = rowTitle(row, titleCols);
    if (title === '') return;
    const lower = title.toLowerCase();
    const inCatalogue = mapping.onDuplicate !== 'add' && existingTitles.has(lower);
    const identity = rowIdentity(row, mapping.targets);
    if (!inCatalogue) {
      const same = inserted.get(lower)?.find((track) => identitiesAgree(track.identity, identity));
      if (same) {
        mergeIdentity(same.identity, identity);
        visit(row, 'merge', same.key, title);
        return;
      }
    }
    if (inCatalogue) {
      if (mapping.onDuplicate === 'fill') visit(row, 'fill', `catalogue:${lower}`, title);
      return;
    }
    const key = `row:${index}`;
    inserted.set(lower, [...(inserted.get(lower) ?? []), { key, identity }]);
    visit(row, 'insert', key, title);
  });
}

const cell = (row: readonly string[], column: number) => (column < 0 ? '' : (row[column] ?? '').trim());

/** How many releases the import would create, and how many tracks they would get. */
export function planImportReleases(
  dataRows: readonly (readonly string[])[],
  mapping: ImportMapping,
  existingTitles: ReadonlySet<string>,
  existingReleases: readonly KnownRelease[],
): { releases: number; tracks: number } {
  const releaseColumn = columnOf(mapping, 'release');
  const upcColumn = columnOf(mapping, 'upc');
  if (releaseColumn < 0 && upcColumn < 0) return { releases: 0, tracks: 0 };
  const cells: ImportedReleaseCells[] = [];
  walkRows(dataRows, mapping, existingTitles, (row, _fate, trackKey, title) => {
    const releaseTitles = cell(row, releaseColumn) === '' ? [] : splitPipes(cell(row, releaseColumn));
    const upcs = cell(row, upcColumn) === '' ? [] : splitPipes(cell(row, upcColumn));
    if (releaseTitles.length > 0 || upcs.length > 0) cells.push({ trackId: trackKey, title, releaseTitles, upcs });
  });
  const plan = matchImportedReleases(cells, existingReleases);
  const created = new Set(plan.releases.map((release) => release.key));
  return {
    releases: plan.releases.length,
    tracks: new Set(plan.links.filter((link) => created.has(link.release)).map((link) => link.trackId)).size,
  };
}

/** The board stages the import would create, each once, over the rows it would insert. */
export function plannedBoardStages(
  dataRows: readonly (readonly string[])[],
  mapping: ImportMapping,
  stageNames: readonly string[],
  existingTitles: ReadonlySet<string>,
): string[] {
  const boardColumn = columnOf(mapping, 'boardStage');
  const stageColumn = columnOf(mapping, 'stage');
  const wanted: string[] = [];
  walkRows(dataRows, mapping, existingTitles, (row, fate) => {
    if (fate !== 'insert') return;
    const { boardStage } = resolveStage(cell(row, boardColumn), cell(row, stageColumn), stageNames);
    if (boardStage === null || boardStageByName(boardStage, stageNames) !== null) return;
    if (!wanted.some((name) => name.toLowerCase() === boardStage.toLowerCase())) wanted.push(boardStage);
  });
  return wanted;
}
