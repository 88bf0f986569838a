// The catalogue the main window has loaded, with what it derives from it for
// every view. A new value after each change of the catalogue, and only then.
import { createContext, useContext } from 'react';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import type { NamedTrack } from '../store/catalog/nameIndex';
import type { CatalogState } from '../store/catalog/reloadCatalog';
import type { Release } from '../store/catalog/releases';
import type { CatalogDb } from '../store/db/catalogDb';
import type { WriteQueue } from '../store/undo/writeQueue';

export interface LoadedCatalog {
  /** None until the catalogue opened. */
  db: CatalogDb | null;
  hydrated: boolean;
  catalog: CatalogState;
  /** Rises after every full reload. */
  dataVersion: number;
  catalogTracks: CatalogTrack[];
  boardTracks: CatalogTrack[];
  unfiledCount: number;
  /** The names in use, worked out the first time they are asked after a change: the first rows need none of them. */
  nameIndex(): Map<string, NamedTrack[]>;
  /** The releases with the kind to show (a kind not picked by hand follows the tracks). */
  releases: Release[];
  queue: WriteQueue;
}

export const LoadedCatalogContext = createContext<LoadedCatalog | null>(null);

/** The main window's loaded catalogue; only inside `MainApp`. */
export function useLoadedCatalog(): LoadedCatalog {
  const loaded = useContext(LoadedCatalogContext);
  if (!loaded) throw new Error('useLoadedCatalog outside the main window');
  return loaded;
}
