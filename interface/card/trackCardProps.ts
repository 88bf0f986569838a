// What the track card is given: its props, how it behaves in the Fill window,
// the slots later parts fill in, and the handle the details panel keeps.
import type { MutableRefObject, ReactNode } from 'react';
import type { TrackBrief } from '../fields/trackBrief';
import type { Stage } from '../store/tracks/board';
import type { NameEntry, Platform, TrackStatus } from '../store/catalog/catalogTypes';
import type { CatalogDb } from '../store/db/catalogDb';
import type { UndoKind, UndoOptions } from '../store/undo/undoCommands';
import type { WriteQueue } from '../store/undo/writeQueue';
import type { StatusPatch, CheckPatch } from '../window/windowCommands';

export interface PanelHandle {
  /** Closes every zone when any is open, else opens them all. */
  toggleZones(): void;
  anyZoneOpen: boolean;
  startRename(): void;
  trackId: string | null;
  /** The "Where are the files now?" folder choice. */
  findFiles(): void;
  reload(): void;
}

/** How the card behaves in the Fill window. */
export interface FillSettings {
  on: boolean;
  /** Pastes the text into the frontmost application; answers whether it went. */
  paste(text: string): boolean | Promise<boolean>;
}

export const fillOff: FillSettings = { on: false, paste: () => false };

/** Places later parts of the card fill in. */
export interface CardSlots {
  yourDetails?: ReactNode;
  work?: ReactNode;
  releases?: ReactNode;
  /** The Files zone's blocks (versions, stems) and its header action. */
  files?: ReactNode;
  filesAction?: ReactNode;
}

export interface TrackCardProps {
  db: CatalogDb | null;
  trackId: string | null;
  /** Rises on every catalogue change; the card's library lists are read once per value. */
  catalogVersion?: number;
  searchQuery?: string;
  renameTrackId?: string | null;
  onRenameStarted?(): void;
  allPlatforms: readonly Platform[];
  platformsFromList: boolean;
  registryPlatforms: readonly Platform[];
  liveStatuses?: Readonly<Record<string, TrackStatus>>;
  pendingStatuses?: Readonly<Record<string, TrackStatus>>;
  nameEntries: readonly NameEntry[];
  briefOf(id: string): TrackBrief | null;
  stages: readonly Stage[];
  wipStageId: string | null;
  liveStage?: string;
  listName?: string | null;
  listColor?: string | null;
  writeQueue: WriteQueue | null;
  showWork: boolean;
  panelHandle?: MutableRefObject<PanelHandle | null>;
  fill?: FillSettings;
  /** The keys of the panel's shortcut, for the empty card. */
  panelKeys?: string | null;
  slots?: CardSlots;
  onStatusPatched?(patch: StatusPatch): void;
  onChecksPatched?(patch: CheckPatch): void;
  onOpenTrack?(id: string): void;
  onStatusChanged?(): void;
  onDelete?(id: string): void;
  onSetStage?(id: string, stage: 'catalog' | 'in_progress'): void;
  onMoveToStage?(ids: string[], stageId: string, beforeId: string | null): void;
  onToast(text: string): void;
  onScheduleUndo?(message: string, undo: () => Promise<void>, kind: UndoKind, options?: UndoOptions): void;
  onFindByCategory?(vocabularyId: string, value: string): void;
  onOpenPlatformSettings?(): void;
  onEditTrackList?(): void;
  onFindFiles?(trackId: string): void;
  /** The main window relinks moved folders from a folder the user shows. */
  onFindMoved?(folder: string): void;
  /** "Link all tracks at once…" under the drop area. */
  onLinkAll?(): void;
  /** The window asks this track's card for "Where are the files now?". */
  findFilesTrackId?: string | null;
  onFindFilesStarted?(): void;
}
