// Stage cells: whether a row is a finished catalogue track or one in
// progress, and which board stage it sits in.
import { stageDisplayName } from '../store/tracks/stageNames';
import type { TrackStage } from '../store/catalog/catalogTypes';

const plain = (text: string) =>
  text
    .trim()
    .toLowerCase()
    .replace(/[_-]+/g, ' ')
    .replace(/\s+/g, ' ')
    .trim();

export const inProgressWords: ReadonlySet<string> = new Set([
  'in progress',
  'inprogress',
  'wip',
  'work in progress',
  'demo',
  'draft',
  'sketch',
  'idea',
  'not started',
  'todo',
  'to do',
  'unfinished',
  'в работе',
  'демо',
  'черновик',
  'набросок',
  'идея',
  'не начат',
  'не начато',
  'не готов',
  'не готово',
]);

export const doneWords: ReadonlySet<string> = new Set(['done', 'finished', 'ready', 'released', 'complete', 'completed', 'готов', 'готово', 'выпущен']);

export function isInProgressWord(text: string): boolean {
  return inProgressWords.has(plain(text));
}

export function isDoneWord(text: string): boolean {
  return doneWords.has(plain(text));
}

export function stageFromWord(text: string): TrackStage {
  return isInProgressWord(text) ? 'in_progress' : 'catalog';
}

/** The stage a cell names word for word, or null. */
export function exactStageWord(text: string): TrackStage | null {
  const word = plain(text);
  return word === 'in progress' ? 'in_progress' : word === 'catalog' ? 'catalog' : null;
}

/** The board stage a text names (a default name in either language counts), or null. */
export function boardStageByName(text: string, stageNames: readonly string[]): string | null {
  if (text.trim() === '') return null;
  const wanted = stageDisplayName(text.trim()).trim().toLowerCase();
  return stageNames.find((name) => name.trim().toLowerCase() === wanted) ?? null;
}

export interface CellStage {
  stage: TrackStage;
  /** The board stage's name: an existing one, or one to create. */
  boardStage: string | null;
}

export function stageOfCell(text: string, stageNames: readonly string[]): CellStage {
  const board = boardStageByName(text, stageNames);
  return board !== null ? { stage: 'in_progress', boardStage: board } : { stage: stageFromWord(text), boardStage: null };
}

/** A row's stage and board stage from its board stage cell and its stage cell. */
export function resolveStage(boardCell: string, stageCell: string, stageNames: readonly string[]): CellStage {
  const fromStage = stageOfCell(stageCell, stageNames);
  if (boardCell.trim() === '') return fromStage;
  const stage: TrackStage = stageCell.trim() !== '' && fromStage.stage === 'catalog' ? 'catalog' : 'in_progress';
  const existing = boardStageByName(boardCell, stageNames);
  if (existing !== null) return { stage, boardStage: existing };
  const exact = exactStageWord(boardCell);
  if (exact === 'in_progress') return { stage, boardStage: null };
  if (exact === 'catalog') return { stage: 'catalog', boardStage: null };
  if (isDoneWord(boardCell) && fromStage.stage !== 'in_progress') return { stage: 'catalog', boardStage: null };
  return { stage, boardStage: boardCell.trim() };
}

const STAGE_HEADERS = new Set(['status', 'state', 'progress', 'статус', 'состояние']);

/** A status-like column that holds stage words rather than platform marks. */
export function isStageColumn(normalizedHeader: string, values: readonly string[], stageNames: readonly string[]): boolean {
  if (!STAGE_HEADERS.has(normalizedHeader) || values.length === 0) return false;
  const inProgress = values.filter(isInProgressWord).length;
  if (inProgress > 0 && inProgress < values.length) return true;
  const boardNames = values.filter((value) => boardStageByName(value, stageNames) !== null).length;
  const known = values.filter(
    (value) => boardStageByName(value, stageNames) !== null || isInProgressWord(value) || isDoneWord(value),
  ).length;
  return known >= 0.8 * values.length && boardNames > 0;
}
