// The tracks the previous and next keys walk: the shown rows in order, which
// of them can play, and where the walk is when the playing track left them.
import { nextPlayableIndex } from './playerList';

export function createPlayerQueue() {
  let queue: { ids: string[]; canPlay: (id: string) => boolean; titleOf: (id: string) => string | null } = {
    ids: [],
    canPlay: () => false,
    titleOf: () => null,
  };
  let queueIndex: number | null = null;

  /** The playable row after `from` (null: from the remembered place), never the playing track. */
  function stepFrom(playing: string | null, from: number | null, direction: 1 | -1): number | null {
    return nextPlayableIndex(queue.ids, from, queueIndex, direction, (id) => id !== playing && queue.canPlay(id));
  }

  return {
    set(ids: string[], canPlay: (id: string) => boolean, titleOf: (id: string) => string | null): void {
      queue = { ids, canPlay, titleOf };
    },

    /** A track started: when it is a row of the queue, the walk goes on from there. */
    started(trackId: string): void {
      const inQueue = queue.ids.indexOf(trackId);
      if (inQueue >= 0) queueIndex = inQueue;
    },

    indexOf: (id: string): number => queue.ids.indexOf(id),
    idAt: (at: number): string => queue.ids[at],
    titleOf: (id: string): string | null => queue.titleOf(id),
    stepFrom,

    /** The track the walk reaches from the playing one. */
    neighbour(playing: string | null, direction: 1 | -1): string | null {
      const current = playing ? queue.ids.indexOf(playing) : -1;
      const at = stepFrom(playing, current >= 0 ? current : null, direction);
      return at === null ? null : queue.ids[at];
    },
  };
}

export type PlayerQueue = ReturnType<typeof createPlayerQueue>;
