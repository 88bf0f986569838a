// The window's commands, for the views, the card, the player and the dialogs
// it hosts. One object for the window's life: reading it never re-renders.
import { createContext, useContext } from 'react';
import type { TrackStatus } from '../store/catalog/catalogTypes';
import type { UndoCommands } from '../store/undo/undoCommands';
import type { SideMode } from '../shell/windowKind';
import type { ActiveList, MainView } from './shownView';
import type { ImportStart } from './dialogs';

/** How every status change is told to the main window. */
export interface StatusPatch {
  trackIds: readonly string[];
  platformIds: readonly string[];
  status: TrackStatus;
  /** A preview patch changes memory only; touched times are not re-read. */
  preview?: boolean;
}

/** A check set (value "1") on some tracks, or taken off them. */
export interface CheckPatch {
  trackIds: readonly string[];
  checkId: string;
  done: boolean;
}

/** The commands the shown view answers; the shell calls them from keys and the menu. */
export interface ViewCommands {
  duplicate?(): void;
  deleteTracks?(): void;
  find?(): void;
  /** Selects every track the view shows. */
  selectAll?(): void;
  columns?(): void;
  /** The tracks selected in the view, for the sidebar's list menu and the export. */
  selectedTrackIds?(): string[];
  /** The tracks the view shows, in its order, for the export. */
  shownTrackIds?(): string[];
  /** Whether a search or filter narrows what the view shows. */
  filtered?(): boolean;
  /** Scrolls the track into view. */
  reveal?(trackId: string): void;
  /** Clears the ticked tracks. */
  clearSelection?(): void;
}

/** What the details panel answers once it is mounted. */
export interface PanelCommands {
  /** The shown track's title enters rename mode. */
  startRename?(): void;
  /** Folds every card zone when one is open, else opens them all. */
  toggleZones?(): void;
  anyZoneOpen?(): boolean;
}

/** The track and list operations the window runs for its views, the sidebar and the card. */
export interface TrackOperations {
  deleteTracks(ids: readonly string[]): Promise<void>;
  duplicateTracks(ids: readonly string[]): Promise<void>;
  moveTracksToList(ids: readonly string[], listId: string): Promise<void>;
  exportTracks(ids: readonly string[]): void;
  /** Deletes the list with these tracks (every stage; for "stocks" the unfiled ones too). */
  deleteList(listId: string, name: string, trackIds: readonly string[]): Promise<void>;
  clearCatalog(scope: 'tracks' | 'all'): Promise<boolean>;
  /** After the list editor saved: reload, close it, show a new list and say so. */
  listSaved(listId: string, name: string, created: boolean): Promise<void>;
}

export interface WindowCommands {
  /** Shows the view (and, for the Library, the list); closes the add-track and settings dialogs. */
  openView(view: MainView, list?: ActiveList): void;
  /** Selects the track for the details panel; the selected track again clears it. */
  selectTrack(id: string | null): void;
  flash(message: string): void;
  scheduleUndo: UndoCommands['scheduleUndo'];
  undo(): Promise<void>;
  redo(): Promise<void>;
  /** The eight reads again; a failure is flashed and the state kept. */
  reload(): Promise<void>;
  /** A reload 250 ms after the last call. */
  reloadSoon(): void;
  patchStatuses(patch: StatusPatch): void;
  patchChecks(patch: CheckPatch): void;
  /** The shown view registers its command handle; null when it goes. */
  setViewCommands(commands: ViewCommands | null): void;
  /** The details panel registers its command handle; null when it goes. */
  setPanelCommands(commands: PanelCommands | null): void;
  /** The card took the rename request. */
  renameStarted(): void;
  findFilesStarted(): void;
  operations: TrackOperations;
  /** The Library reports its rows in order (the player walks them); null when it goes. */
  reportLibraryShown(ids: readonly string[] | null): void;
  /** The Library reports its search text, which the card marks. */
  reportLibraryQuery(query: string): void;
  /** The Library reports the quality keys of its active facets. */
  reportQualityKeys(keys: readonly string[]): void;
  openSettings(tab?: string): void;
  /** The add-track dialog, told the list it was opened from. */
  newTrack(): void;
  toggleSideWindow(mode: SideMode): void;
  focusListInSide(listId: string): void;
  /** The spreadsheet picker, then the import window for the chosen file. */
  pickSpreadsheet(start: ImportStart): void;
  /** The import, through its introduction until that was seen. */
  startSpreadsheetImport(): void;
  startFolderScan(): void;
  /** The folder window finished; with new tracks or links the Library shows and watching the folder is offered. */
  folderScanDone(folder: string, changed: boolean): void;
  /** Shows the track in the Library (or on the board when that is shown) with its card. */
  showTrack(id: string): void;
  /** Marks tracks ready or moves them back to in progress, asking first what the move needs. */
  setTracksStage(ids: readonly string[], target: 'catalog' | 'in_progress'): Promise<boolean>;
  /** The board reports its shown cards in board order (the player walks them); null when it goes. */
  reportBoardShown(ids: readonly string[] | null): void;
}

export const WindowCommandsContext = createContext<WindowCommands | null>(null);

/** The main window's commands; only inside `MainApp`. */
export function useWindowCommands(): WindowCommands {
  const commands = useContext(WindowCommandsContext);
  if (!commands) throw new Error('useWindowCommands outside the main window');
  return commands;
}
