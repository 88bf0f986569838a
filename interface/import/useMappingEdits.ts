// What the user changed over the guessed mapping: targets, title columns
// taken out, decided platform words. Edits belong to one analysis of the
// sheet; another header row or sheet starts from the guess again.
import { useCallback, useState } from 'react';
import type { SheetAnalysis } from './analyseSheet';
import type { WordDecision } from './importTypes';
import type { MappingState } from './takeTarget';

export interface MappingEdit {
  state: MappingState;
  removed: ReadonlySet<number>;
  words: ReadonlyMap<string, WordDecision>;
}

export type UpdateMapping = (change: (was: MappingEdit) => Partial<MappingEdit>) => void;

// One empty set and map, so that the counts over every row are not worked out again at each render.
const NO_COLUMNS: ReadonlySet<number> = new Set();
const NO_WORDS: ReadonlyMap<string, WordDecision> = new Map();

/** The mapping as edited (the guess until an edit); each edit also marks the window `dirty`. */
export function useMappingEdits(analysis: SheetAnalysis | null, initial: MappingState | null, setDirty: (dirty: boolean) => void) {
  const [edited, setEdited] = useState<({ of: unknown } & MappingEdit) | null>(null);
  const current = edited && edited.of === analysis ? edited : null;
  const mapping: MappingState | null = current?.state ?? initial;
  const removedFallbacks = current?.removed ?? NO_COLUMNS;
  const decidedWords = current?.words ?? NO_WORDS;

  const update: UpdateMapping = useCallback(
    (change) => {
      if (!mapping) return;
      const was = { state: mapping, removed: removedFallbacks, words: decidedWords };
      setEdited({ of: analysis, ...was, ...change(was) });
      setDirty(true);
    },
    [mapping, removedFallbacks, decidedWords, analysis],
  );

  return { mapping, removedFallbacks, decidedWords, update, reset: () => setEdited(null) };
}
