// Playing a catalogue track from a time through the window's player, with
// the answer told as a toast: the fix notes' times and the board's play button.
import { errorText } from '../../card/cardEdit';
import { playerStore } from '../../player/playerStore';
import { loadPlayerVersions } from '../../player/playerTrack';
import { callCommand } from '../../shell/host';
import type { CatalogDb } from '../../store/db/catalogDb';
import { playAnswerText, playFromTime } from './playFromTime';

/** Plays the track's newest version (or the player's item on it) from `at` seconds; what it has to say is toasted. */
export function playTrackFrom(db: CatalogDb, track: { id: string; title: string }, at: number, toast: (text: string) => void): void {
  const deps = {
    player: playerStore,
    loadItems: (id: string) => loadPlayerVersions(db, id),
    mtimes: (paths: readonly string[]) => callCommand<Array<number | null>>('paths_mtime', { paths }),
  };
  playFromTime(deps, track, at).then(
    (answer) => {
      const text = playAnswerText(answer);
      if (text) toast(text);
    },
    (error: unknown) => toast(errorText(error)),
  );
}
