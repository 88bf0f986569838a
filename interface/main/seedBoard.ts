// The board's starting stages and templates, asked for at start, whenever the
// board shows and after a reset; a failure is logged and the board left as it is.
import { defaultBoardSetup } from '../store/tracks/defaultBoard';
import { uiLog } from '../shell/uiLog';
import type { CatalogDb } from '../store/db/catalogDb';
import { seedBoardOnce } from '../store/tracks/boardSeed';

/** Answers whether anything was written (the catalogue wants a re-read then). Never rejects. */
export async function seedBoard(db: CatalogDb): Promise<boolean> {
  try {
    const written = await seedBoardOnce(db, defaultBoardSetup());
    return written.stages || written.templates || written.placed;
  } catch (error) {
    uiLog('warn', `in progress: starting sets skipped — ${error instanceof Error ? error.message : String(error)}`);
    return false;
  }
}
