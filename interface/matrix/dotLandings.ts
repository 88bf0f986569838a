// The landings of many dots kept by one owner (a Library row's platforms),
// counted as StatusDot counts its own: each change of a dot's status is one.

export interface DotLandings {
  /** The landings of the dot `key` now that it shows `status`. */
  of(key: string, status: string): number;
}

export function dotLandings(): DotLandings {
  const seen = new Map<string, { status: string; landings: number }>();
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
      }
      return dot.landings;
    },
  };
}
