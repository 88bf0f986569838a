// What the main window shows and has selected: the view, the Library's list
// and its tracks, the track of the details panel and what its card is asked.
import { createContext, useContext } from 'react';
import type { CatalogTrack, Platform } from '../store/catalog/catalogTypes';
import type { SideMode } from '../shell/windowKind';

export type MainView = 'lib' | 'wip' | 'rel' | 'dash';

/** "all", a list id, or the pseudo list of tracks without a list. */
export type ActiveList = string;
export const ALL_TRACKS = 'all';
export const UNFILED = 'unfiled';

export interface ShownView {
  view: MainView;
  activeList: ActiveList;
  shownTracks: CatalogTrack[];
  shownPlatforms: Platform[];
  selectedTrackId: string | null;
  panelVisible: boolean;
  /** A track whose title should enter rename mode once its card has loaded. */
  renameTrackId: string | null;
  /** A track whose card should ask where its files are now, once it has loaded. */
  findFilesTrackId: string | null;
  /** The Library's search text; empty while another view shows. */
  libraryQuery: string;
  /** Which side window this window opened, if any. */
  sideMode: SideMode | null;
}

export const ShownViewContext = createContext<ShownView | null>(null);

/** What the main window shows; only inside `MainApp`. */
export function useShownView(): ShownView {
  const shown = useContext(ShownViewContext);
  if (!shown) throw new Error('useShownView outside the main window');
  return shown;
}
