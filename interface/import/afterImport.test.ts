import { describe, expect, it } from 'vitest';
import { afterImport, IMPORTED_EVENT, type ImportingWindow } from './afterImport';
import { emptyImportResult, type ImportResult } from './importTypes';

function fakeWindow() {
  const seen: string[] = [];
  let undo: (() => Promise<void>) | null = null;
  const main: ImportingWindow = {
    db: null,
    reload: async () => void seen.push('reload'),
    flash: (message) => void seen.push(`flash ${message}`),
    scheduleUndo: (message, run, kind) => {
      seen.push(`undo step ${kind}: ${message}`);
      undo = run;
    },
    dispatchEvent: (event) => {
      seen.push(`${event.type} ${JSON.stringify((event as CustomEvent).detail)}`);
      return true;
    },
  };
  return { main, seen, undo: () => undo };
}

describe('afterImport', () => {
  const base = emptyImportResult(5);
  it.each<[ImportResult, string[]]>([
    [{ ...base, inserted: 3, updated: 1 }, ['reload', `${IMPORTED_EVENT} {"path":"/x.csv","tracks":4}`, 'undo step destructive: 3 imported, 1 updated']],
    [{ ...base, skipped: 4 }, ['reload', 'flash 4 skipped']],
    [{ ...base, failed: 'disk full' }, ['reload', 'flash Import failed: disk full']],
    [{ ...base, inserted: 9, failed: 'disk full' }, ['reload', `${IMPORTED_EVENT} {"path":"/x.csv","tracks":9}`, 'undo step destructive: 9 imported — then it hit an error and stopped']],
    [{ ...base, aborted: true, createdPlatformIds: ['p'] }, ['reload', `${IMPORTED_EVENT} {"path":"/x.csv","tracks":0}`, 'undo step destructive: Nothing imported (stopped)']],
  ])('%#', async (result, seen) => {
    const window = fakeWindow();
    await afterImport(window.main, result, '/x.csv');
    expect(window.seen).toEqual(seen);
  });

  it('reloads after the step is undone', async () => {
    const window = fakeWindow();
    await afterImport(window.main, { ...base, inserted: 1 }, '/x.csv');
    await window.undo()!();
    expect(window.seen.at(-1)).toBe('reload');
  });
});
