// What the main window gives the duplicates panel; the side window has none.
import { createContext } from 'react';
import type { DuplicateGroup, KeptDuplicates } from './duplicateNames';
import type { BriefLookup } from './duplicateNotes';

export interface DuplicatesWindow {
  groups: DuplicateGroup[];
  kept: KeptDuplicates;
  briefOf: BriefLookup;
  /** The track's title and its list's colour (null without a list). */
  trackLook(id: string): { title: string; color: string | null };
  openTrack(id: string): void;
  keep(keys: string[]): void;
  showAgain(keys: string[]): void;
  showInCatalog(): void;
}

export const DuplicatesContext = createContext<DuplicatesWindow | null>(null);
