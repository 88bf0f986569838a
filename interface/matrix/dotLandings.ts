// The landings of many dots kept by one owner (a Library row's platforms),
// counted as StatusDot counts its own: each change of a dot's status is one.

export interface DotLandings {
  /** The landings of the dot `key` now that it shows `status`. */
  of(key: string, status: string): number;
  /** The dots that landed since the last call, whose landing is still to play. */
  unplayed(): string[];
}

export function dotLandings(): DotLandings {
  const seen = new Map<string, { status: string; landings: number }>();
  let landed = new Set<string>();
  return {
    of(key, status) {
      const dot = seen.get(key);
      if (!dot) {
        seen.set(key, { status, landings: 0 });
        return 0;
      }
      if (dot.status !== status) {
        dot.status = status;
        dot.landings += 1;
        landed.add(key);
      }
      return dot.landings;
    },
    unplayed() {
      const keys = [...landed];
      landed = new Set();
      return keys;
    },
  };
}
