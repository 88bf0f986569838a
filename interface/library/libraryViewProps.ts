// What the shell hands the Library and the handles the Library sets for it.
import type { ReactNode, Ref } from 'react';
import type { DuplicateBadge } from '../duplicates/useDuplicates';
import type { CatalogDb } from '../store/db/catalogDb';
import type { CatalogList, CatalogTrack, Platform } from '../store/catalog/catalogTypes';
import type { Release } from '../store/catalog/releases';
import type { StatusPatch } from '../window/windowCommands';
import type { ChecksPatch } from './bulkCheck';
import type { PendingFacet } from './filters/useListFilters';

export type UndoKind = 'routine' | 'destructive';

export interface LibraryHandles {
  clearSelection(): void;
  selection(): string[];
  currentView(): { ids: string[]; filtered: boolean };
  find(): void;
  selectAll(): void;
  duplicate(): void;
  deleteTracks(): void;
  columns(): void;
  reveal(trackId: string): void;
}

export interface LibraryViewProps {
  db: CatalogDb;
  listId: string;
  lists: readonly CatalogList[];
  tracks: readonly CatalogTrack[];
  allTrackIds: ReadonlySet<string>;
  platforms: readonly Platform[];
  duplicateIds?: ReadonlySet<string>;
  /** The "dup" badges of the rows that have one. */
  duplicateBadges?: ReadonlyMap<string, DuplicateBadge>;
  releases: readonly Release[];
  openTrackId: string | null;
  sideMode: 'fill' | 'focus' | null;
  pendingFacet: PendingFacet | null;
  hydrated: boolean;
  catalogEmpty: boolean;
  hasPlatforms: boolean;
  /** The current binding of a command in macOS glyphs ("⌘F"), or null without one. */
  shortcutOf(command: string): string | null;
  /** The start screen shown while the catalogue is empty. */
  startHere?: ReactNode;
  handles?: Ref<LibraryHandles>;
  onOpenTrack(id: string): void;
  onSearchChange?(query: string): void;
  onChecksPatched?(patch: ChecksPatch): void;
  /** Status changes: the shell patches the loaded tracks and plays the sound. */
  onStatusesPatched?(patch: StatusPatch): void;
  scheduleUndo(message: string, undo: () => Promise<void>, kind: UndoKind, options?: { quiet?: boolean; redo?: () => Promise<void> }): void;
  onReload(): Promise<void> | void;
  onMoveTracks?(ids: string[], listId: string): void;
  onAddToRelease?(ids: string[], release: { id: string } | { title: string }): void;
  onDeleteTracks?(ids: string[]): void;
  onDuplicateTracks?(ids: string[]): void;
  /** A row's "dup" badge was clicked. */
  onOpenDuplicates?(trackId: string): void;
  onSetStage?(ids: string[], stage: 'in_progress'): void;
  onAddTrack?(): void;
  onRunSetup?(): void;
  onOpenSettings?(tab: string): void;
  onEditList?(listId: string): void;
  onExportTracks?(ids: string[]): void;
  onToggleSide?(mode: 'fill' | 'focus'): void;
  toast(text: string): void;
  onPendingFacetConsumed?(): void;
  onQualityKeysChange?(keys: string[]): void;
  /** The rows shown, in their order, and whether a search or facet narrows them; on every change. */
  onShownChange?(shown: LibraryShown): void;
}

export interface LibraryShown {
  ids: string[];
  filtered: boolean;
  /** The search text as typed. */
  query: string;
}
