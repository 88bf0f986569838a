// A row's play button: shown while the row is the player's track or has a
// file to play; level bars mark the track playing or paused.
import { translate } from '../i18n';
import { PlayerIcon } from '../player/PlayerIcons';
import { playerStore } from '../player/playerStore';

export type RowPlayer = 'playing' | 'paused' | 'can';

export function RowPlayButton({ trackId, title, player }: { trackId: string; title: string; player: RowPlayer }) {
  const label = player === 'playing' ? translate('Pause {title}', { title }) : translate('Play {title}', { title });
  return (
    <button
      type="button"
      className={`row-play is-${player}`}
      aria-label={label}
      data-tip={label}
      onPointerDown={(event) => event.stopPropagation()}
      onClick={(event) => {
        event.stopPropagation();
        // Playing the current track again pauses or resumes it.
        void playerStore.playTrack(trackId);
      }}
    >
      {player === 'can' ? (
        <PlayerIcon name="play" />
      ) : (
        <span className="t-now" aria-hidden="true">
          <span />
          <span />
          <span />
        </span>
      )}
    </button>
  );
}
