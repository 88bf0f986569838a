// The import window's foot: the safety copy and the import's progress with
// Stop while it runs, otherwise the note; then Cancel and the Import button.
import type { RefObject } from 'react';
import { translate, translatePlural } from '../i18n/translate';
import type { ImportCounts } from './importCounts';
import type { ProgressStage } from './pacedProgress';

export type Busy = null | 'copying' | 'importing';

export interface ImportProgress {
  done: number;
  total: number;
  stage: ProgressStage;
}

interface ImportFootProps {
  busy: Busy;
  progress: ImportProgress | null;
  error: string | null;
  note: string;
  counts: ImportCounts | null;
  /** Every yellow column was looked at. */
  looked: boolean;
  importOff: boolean;
  importButton: RefObject<HTMLButtonElement>;
  onStop(): void;
  onCancel(): void;
  onImport(): void;
}

export function ImportFoot({ busy, progress, error, note, counts, looked, importOff, importButton, onStop, onCancel, onImport }: ImportFootProps) {
  const importLabel = !counts
    ? translate('Import')
    : counts.updates > 0
      ? translate('Import {insert} + update {update}', { insert: counts.newTracks, update: counts.updates })
      : translatePlural(counts.newTracks, 'Import {n} track', 'Import {n} tracks');
  return (
    <footer className="ic-foot">
      {busy === 'copying' ? (
        <p className="ic-foot-note">{translate('Saving a copy of your catalog first…')}</p>
      ) : busy === 'importing' && progress ? (
        <div className="ic-foot-progress">
          <span>
            {progress.stage === 'releases'
              ? translate('Saving releases… {done} of {total}', { done: progress.done, total: progress.total })
              : translate('Importing… {done} of {total} rows', { done: progress.done, total: progress.total })}
          </span>
          <progress className="ic-progress" max={progress.total || 1} value={progress.done} />
          <button type="button" className="kit-button" onClick={onStop}>
            {translate('Stop')}
          </button>
        </div>
      ) : (
        <p className={`ic-foot-note${error ? ' is-error' : ''}`}>{error ?? note}</p>
      )}
      <button type="button" className="kit-button" disabled={busy !== null} onClick={onCancel}>
        {translate('Cancel')}
      </button>
      <button ref={importButton} type="button" className={`kit-button ic-import${looked ? ' is-accent' : ' is-outlined'}`} disabled={importOff} onClick={onImport}>
        {importLabel}
      </button>
    </footer>
  );
}
