// What the folder window shows in place of its groups: why the reading
// stopped, how far it got, or that it found nothing new.
import { translate } from '../i18n';

export type FolderScanStateProps =
  | { kind: 'failed'; text: string; onRetry(): void }
  | { kind: 'reading'; text: string }
  | { kind: 'nothing'; scope: 'all' | 'folder'; linked: number };

function nothingText(scope: 'all' | 'folder', linked: number): string {
  if (linked > 0) {
    return scope === 'all'
      ? translate('Nothing new in your music folders. Every track here already has its files.')
      : translate('Nothing new in this folder. Every track here already has its files.');
  }
  return scope === 'all' ? translate('quillmar found no tracks in your music folders.') : translate('quillmar found no tracks in this folder.');
}

export function FolderScanState(props: FolderScanStateProps) {
  if (props.kind === 'failed') {
    return (
      <div className="fscan-state" role="alert">
        <p>{props.text}</p>
        <button type="button" className="kit-button" onClick={props.onRetry}>
          {translate('Try again')}
        </button>
      </div>
    );
  }
  return (
    <div className="fscan-state" role="status">
      <p>{props.kind === 'reading' ? props.text : nothingText(props.scope, props.linked)}</p>
    </div>
  );
}
