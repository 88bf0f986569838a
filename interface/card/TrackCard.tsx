// The track card: one track in full on the right of the main window (and in
// the Fill window), every value saved on leaving its field as one undo step.
import { useCallback, useEffect, useMemo, useRef, useState, type MutableRefObject, type ReactNode, type RefObject } from 'react';
import { translate } from '../i18n/translate';
import { useKeptDuplicates } from '../duplicates/keptDuplicates';
import { duplicateNamesOfTrack, namePeersOf } from '../duplicates/duplicateNames';
import { useCardFields } from '../fields/useCardFields';
import { loadVocabularies } from '../fields/vocabularies';
import { loadTextFields } from '../fields/textFields';
import { onDisksChanged } from '../files/disksChanged';
import { CardZonesContext } from '../kit/CardZone';
import { SearchTextContext } from '../kit/SearchTextContext';
import { useSearchHighlights } from '../kit/useSearchHighlights';
import { useRevealFirstMatch } from '../kit/useRevealFirstMatch';
import type { TrackBrief } from '../fields/trackBrief';
import type { Stage } from '../store/tracks/board';
import type { NameEntry, Platform, TrackStatus } from '../store/catalog/catalogTypes';
import type { CatalogDb } from '../store/db/catalogDb';
import type { UndoKind, UndoOptions } from '../store/undo/undoCommands';
import type { WriteQueue } from '../store/undo/writeQueue';
import type { StatusPatch, CheckPatch } from '../window/windowCommands';
import { cardStatusRows, inProgress } from './cardRules';
import { createCardEditor, errorText, type CardEditHost } from './cardEdit';
import { CardBody } from './CardBody';
import { useCardData } from './useCardData';
import { useCardEdits } from './useCardEdits';
import './card.css';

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

/** Frames before the card counts as shown: its blocks animate in meanwhile. */
const ENTERING_FRAMES = 2;

export function TrackCard(props: TrackCardProps) {
  const { db, trackId, onToast } = props;
  const fill = props.fill ?? fillOff;
  const onError = useCallback((error: unknown) => console.warn('track card read:', errorText(error)), []);
  const data = useCardData(db, trackId, onError, props.catalogVersion);
  const fields = useCardFields();
  const kept = useKeptDuplicates();
  const [entering, setEntering] = useState(true);
  const [zones, setZones] = useState<{ open: boolean; signal: number }>({ open: true, signal: 0 });
  const openZones = useRef(new Map<string, boolean>());
  const [anyOpen, setAnyOpen] = useState(true);
  const [renameSignal, setRenameSignal] = useState(0);
  const detail = data.track?.detail ?? null;
  const cardRoot = useRef<HTMLDivElement>(null);
  // The Fill window has no Library search.
  const searchText = fill.on ? '' : (props.searchQuery ?? '');

  // The entering mark stays two frames after the card first shows a track.
  useEffect(() => {
    setEntering(true);
    let frames = ENTERING_FRAMES;
    let handle = 0;
    const tick = () => {
      frames -= 1;
      if (frames <= 0) setEntering(false);
      else handle = requestAnimationFrame(tick);
    };
    handle = requestAnimationFrame(tick);
    return () => cancelAnimationFrame(handle);
  }, [trackId]);

  // The host's stage differs from the card's copy: read again.
  const { reread } = data;
  useEffect(() => {
    if (props.liveStage !== undefined && detail && detail.stage !== props.liveStage) reread();
  }, [props.liveStage, detail, reread]);
  // A files check, a volume change or a file edit elsewhere may have moved the track's files.
  useEffect(() => onDisksChanged(() => reread()), [reread]);

  const hostRef = useRef<CardEditHost | null>(null);
  hostRef.current =
    db && trackId
      ? {
          db,
          queue: props.writeQueue,
          scheduleUndo: fill.on ? undefined : props.onScheduleUndo,
          toast: onToast,
          trackId,
          title: detail?.title ?? '',
          reread: data.reread,
          changed: () => props.onStatusChanged?.(),
        }
      : null;
  const editor = useMemo(() => createCardEditor(() => hostRef.current!), []);

  const rows = useMemo(
    () => cardStatusRows(props.allPlatforms, data.track?.statuses ?? [], props.pendingStatuses ?? props.liveStatuses),
    [props.allPlatforms, data.track?.statuses, props.pendingStatuses, props.liveStatuses],
  );

  const sharedNames = useMemo(() => {
    if (!trackId) return new Set<string>();
    const names = duplicateNamesOfTrack(trackId, namePeersOf(trackId, props.nameEntries));
    return new Set(names.map((named) => named.name.trim().toLowerCase()));
  }, [trackId, props.nameEntries]);

  const edits = useCardEdits({ editor, host: () => hostRef.current, data, rows, props });

  const onZoneOpen = useCallback((id: string, open: boolean) => {
    openZones.current.set(id, open);
    setAnyOpen([...openZones.current.values()].some(Boolean));
  }, []);

  const handle: PanelHandle = {
    toggleZones: () => setZones((was) => ({ open: ![...openZones.current.values()].some(Boolean), signal: was.signal + 1 })),
    anyZoneOpen: anyOpen,
    startRename: () => setRenameSignal((signal) => signal + 1),
    trackId,
    findFiles: () => trackId && props.onFindFiles?.(trackId),
    reload: () => data.reread(),
  };
  if (props.panelHandle) props.panelHandle.current = handle;

  const { renameTrackId, onRenameStarted } = props;
  useEffect(() => {
    if (renameTrackId && renameTrackId === trackId && detail) {
      setRenameSignal((signal) => signal + 1);
      onRenameStarted?.();
    }
  }, [renameTrackId, trackId, detail, onRenameStarted]);

  if (!trackId) {
    return (
      <div className="card-empty">
        <p className="card-empty-title">{translate('No track selected.')}</p>
        <p>{translate('Pick one from the list to see its details here.')}</p>
        {props.panelKeys && <p className="card-empty-keys">{translate('{keys} shows and hides this panel', { keys: props.panelKeys })}</p>}
      </div>
    );
  }
  if (!detail || !data.track) {
    return <div className="card-loading" aria-busy={!data.settled} />;
  }

  void fields.rev;
  const vocabularies = loadVocabularies();
  const textFields = loadTextFields();
  return (
    <SearchTextContext.Provider value={searchText}>
    <CardZonesContext.Provider value={zones}>
      <div
        key={`${trackId}:${detail.stage}`}
        className={`track-card${entering ? ' is-entering' : ''}${fill.on ? ' is-fill' : ''}`}
        data-track={trackId}
        data-hint="card"
        ref={cardRoot}
      >
        <CardSearchMarks root={cardRoot} searchText={searchText} trackId={trackId} />
        <CardBody
          detail={detail}
          track={data.track}
          library={data.library}
          rows={rows}
          fields={fields.fields}
          fieldsRev={fields.rev}
          vocabularies={vocabularies}
          textFields={textFields}
          sharedNames={sharedNames}
          kept={kept}
          working={inProgress(detail.stage)}
          fill={fill}
          renameSignal={renameSignal}
          onZoneOpen={onZoneOpen}
          edits={edits}
          props={props}
        />
      </div>
    </CardZonesContext.Provider>
    </SearchTextContext.Provider>
  );
}

/** Marks the search's matches in the shown card and brings the first into view; mounted inside it so its element exists. */
function CardSearchMarks({ root, searchText, trackId }: { root: RefObject<HTMLDivElement | null>; searchText: string; trackId: string }) {
  useSearchHighlights(root, searchText);
  useRevealFirstMatch(root, searchText, trackId);
  return null;
}
