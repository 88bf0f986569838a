// A track of the folder window's "No files" group: its names, the button that
// chooses its folder, what that folder held, and an offer to link it anyway.
import { translate } from '../i18n';
import type { TrackFinding } from '../scan/records';
import type { TrackFileRefs } from '../store/files/trackFilesRefs';
import { FoundRowRoles } from './FoundRowRoles';
import type { NoFilesState } from './useFolderChoice';

export interface NoFilesRowProps {
  track: TrackFileRefs | undefined;
  state: NoFilesState;
  chosen: TrackFinding | undefined;
  onChoose(): void;
  onTakeOffer(finding: TrackFinding): void;
  onFlash(message: string): void;
}

export function NoFilesRow({ track, state, chosen, onChoose, onTakeOffer, onFlash }: NoFilesRowProps) {
  const title = track?.title || translate('Untitled');
  const offer = state.offer;
  return (
    <li className="fscan-row">
      <div className="fscan-row-head">
        <span className="fscan-row-title">{title}</span>
        {track?.catalogNo && <span className="fscan-row-meta">#{track.catalogNo}</span>}
        {track?.year !== null && track?.year !== undefined && <span className="fscan-row-meta">{track.year}</span>}
        <button
          type="button"
          className="kit-button fscan-small"
          disabled={state.reading}
          aria-label={chosen ? translate('Choose another folder for {title}', { title }) : translate('Choose a folder for {title}', { title })}
          onClick={onChoose}
        >
          {state.reading ? translate('Reading…') : chosen ? translate('Choose another…') : translate('Choose folder…')}
        </button>
      </div>
      {chosen && <FoundRowRoles finding={chosen} onFlash={onFlash} />}
      {state.note && (
        <p className="fscan-row-note">
          {state.note}{' '}
          {offer && (
            <button type="button" className="kit-button fscan-small" onClick={() => onTakeOffer(offer)}>
              {translate('Link to this track')}
            </button>
          )}
        </p>
      )}
    </li>
  );
}
