// Told when this launch's backup copy failed; the catalogue itself is fine.
import { translate } from '../i18n';

export function LaunchBackupNotice({ onSeeWhy }: { onSeeWhy(): void }) {
  return (
    <div className="pq-notice" role="status">
      <span className="pq-notice-text">{translate('There is no backup from this launch — making the copy failed. Your catalog itself is fine.')}</span>
      <button type="button" className="kit-button" onClick={onSeeWhy}>
        {translate('See why')}
      </button>
    </div>
  );
}
