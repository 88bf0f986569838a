// The play button of a board card: pauses and resumes the player's track, or
// plays this track's newest version from the start.
import type { MouseEvent } from 'react';
import { translate } from '../i18n';
import { PlayerIcon } from '../player/PlayerIcons';
import { playerStore } from '../player/playerStore';
import { usePlayerState } from '../player/usePlayerState';
import type { CatalogDb } from '../store/db/catalogDb';
import { playTrackFrom } from './work/playTrack';

export function BoardPlayButton({ db, track, toast }: { db: CatalogDb; track: { id: string; title: string }; toast(text: string): void }) {
  const current = usePlayerState((state) => state.trackId === track.id && state.items.length > 0);
  const playing = usePlayerState((state) => state.trackId === track.id && state.playing);
  const label = playing ? translate('Pause {title}', { title: track.title }) : translate('Play {title}', { title: track.title });

  const onClick = (event: MouseEvent<HTMLButtonElement>) => {
    // A mouse click leaves the focus on the card, where the board's keys work.
    if (event.detail > 0) event.currentTarget.closest<HTMLElement>('.board-card')?.focus({ preventScroll: true });
    if (current) void playerStore.toggle();
    else playTrackFrom(db, track, 0, toast);
  };

  return (
    <button
      type="button"
      className={`board-play${playing ? ' is-playing' : ''}`}
      data-card-control
      aria-label={label}
      data-tip={label}
      onClick={onClick}
      // Pressing it neither starts a drag nor reaches the card's keys.
      onPointerDown={(event) => event.stopPropagation()}
      onKeyDown={(event) => event.stopPropagation()}
    >
      <PlayerIcon name={playing ? 'pause' : 'play'} />
    </button>
  );
}
