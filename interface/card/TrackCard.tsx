// The track card: one track in full on the right of the main window (and in
// the Fill window), every value saved on leaving its field as one undo step.
import { useCallback, useEffect, useMemo, useRef, useState, type RefObject } from 'react';
import { translate } from '../i18n/translate';
import { useKeptDuplicates } from '../duplicates/keptDuplicates';
import { sharedNamesOfTrack } from '../duplicates/duplicateNames';
import { useCardFields } from '../fields/useCardFields';
import { loadVocabularies } from '../fields/vocabularies';
import { loadTextFields } from '../fields/textFields';
import { onDisksChanged } from '../files/disksChanged';
import { CardZonesContext } from '../kit/CardZone';
import { SearchTextContext } from '../kit/SearchTextContext';
import { useSearchHighlights } from '../kit/useSearchHighlights';
import { useRevealFirstMatch } from '../kit/useRevealFirstMatch';
import { cardStatusRows, inProgress } from './cardRules';
import { createCardEditor, errorText, type CardEditHost } from './cardEdit';
import { CardBody } from './CardBody';
import { fillOff, type PanelHandle, type TrackCardProps } from './trackCardProps';
import { useCardData } from './useCardData';
import { useCardEdits } from './useCardEdits';
import './card.css';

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
    return new Set(sharedNamesOfTrack(trackId, props.nameEntries).map((named) => named.name.trim().toLowerCase()));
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
