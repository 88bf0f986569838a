// Covers the main area while files hover over it.
import { translate } from '../i18n';

export function DropFolderOverlay() {
  return (
    <div className="pq-drop-overlay" aria-live="polite">
      <div className="pq-drop-card">
        <p className="pq-drop-title">{translate('Drop the folder to add tracks from it')}</p>
        <p className="pq-drop-note">
          {translate('You see what quillmar finds before anything is added. To give files to one track, drop them on its card.')}
        </p>
      </div>
    </div>
  );
}
