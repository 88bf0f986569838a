// Fill: the track selected in the main window as a card whose values paste
// into the field the user last clicked in another application.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { TrackCard } from '../card/TrackCard';
import type { FillSettings } from '../card/trackCardProps';
import { errorText } from '../card/cardEdit';
import { listColorOf } from '../fields/listColours';
import { translate } from '../i18n';
import type { SideData } from './sideData';
import { callCommand, currentWindow } from '../shell/host';
import { openCatalogDb, type CatalogDb } from '../store/db/catalogDb';
import { FillDetails } from './FillDetails';
import { fillErrorMessage, targetNote, unsupportedText } from './fillMessages';
import { FillPermissionDialog, type PermissionAsk } from './FillPermissionDialog';
import { FillReleases } from './FillReleases';
import { SideWindowHeader } from './SideWindowHeader';
import { useFillClicks } from './useFillClicks';

const NOTE_MS = 3200;
const FILL_ON_AFTER_MS = 260;
const RETURN_AFTER_MS = 250;
const FILL_PAGE_CLASS = 'is-fill-mode';

interface FillStatus {
  trusted: boolean;
  supported: boolean;
}

/** The pane's notes: each replaces the last, all gone 3,200 ms after the latest. */
function useNotes(): [string | null, (text: string) => void] {
  const [note, setNote] = useState<string | null>(null);
  const timer = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(timer.current), []);
  const show = useCallback((text: string) => {
    setNote(text);
    window.clearTimeout(timer.current);
    timer.current = window.setTimeout(() => setNote(null), NOTE_MS);
  }, []);
  return [note, show];
}

/** The remembered application, asked at once and whenever this window gains focus. */
function useFillTarget(): [string | null, (name: string | null) => void] {
  const [target, setTarget] = useState<string | null>(null);
  useEffect(() => {
    let active = true;
    const ask = () =>
      callCommand<string | null>('fill_target')
        .then((name) => active && setTarget(name))
        .catch(() => {});
    ask();
    const stop = currentWindow().onFocusChanged((focused) => focused && ask());
    return () => {
      active = false;
      stop();
    };
  }, []);
  return [target, setTarget];
}

export function FillPane({ data }: { data: SideData | null }) {
  const [db, setDb] = useState<CatalogDb | null>(null);
  const [dbFailed, setDbFailed] = useState(false);
  const [note, showNote] = useNotes();
  const [target, setTarget] = useFillTarget();
  const [status, setStatus] = useState<FillStatus | null>(null);
  const [permissionRefused, setPermissionRefused] = useState(false);
  const [asking, setAsking] = useState<PermissionAsk | null>(null);
  const [fillOn, setFillOn] = useState(false);
  const card = useRef<HTMLDivElement>(null);

  useEffect(() => {
    let active = true;
    openCatalogDb()
      .then((handle) => active && setDb(handle))
      .catch(() => active && setDbFailed(true));
    callCommand<FillStatus>('fill_status')
      .then((answer) => active && setStatus(answer))
      .catch(() => active && setStatus({ trusted: false, supported: false }));
    return () => {
      active = false;
    };
  }, []);

  // The page is in fill mode and the host watches the frontmost application while the pane shows.
  useEffect(() => {
    document.body.classList.add(FILL_PAGE_CLASS);
    void callCommand('fill_watch', { on: true }).catch(() => {});
    return () => {
      document.body.classList.remove(FILL_PAGE_CLASS);
      void callCommand('fill_watch', { on: false }).catch(() => {});
    };
  }, []);

  const track = data?.selectedTrackId ? (data.tracks.find((entry) => entry.id === data.selectedTrackId) ?? null) : null;
  const trackId = track?.id ?? null;

  // Fill comes on a moment after each track is shown, so its marks arrive with the card.
  useEffect(() => {
    setFillOn(false);
    if (!trackId) return;
    const timer = window.setTimeout(() => setFillOn(true), FILL_ON_AFTER_MS);
    return () => window.clearTimeout(timer);
  }, [trackId]);

  const targetRef = useRef(target);
  targetRef.current = target;
  const paste = useCallback(
    async (text: string) => {
      try {
        const name = await callCommand<string>('fill_paste', { text });
        setTarget(name || null);
        window.setTimeout(() => void callCommand('fill_return').catch(() => {}), RETURN_AFTER_MS);
        return true;
      } catch (error) {
        const code = errorText(error);
        if (code === 'no-permission') {
          setPermissionRefused(true);
          setAsking('again');
        } else showNote(fillErrorMessage(code, targetRef.current));
        return false;
      }
    },
    [setTarget, showNote],
  );
  useFillClicks(card, fillOn, paste);

  const requestPermission = () => {
    setAsking(null);
    callCommand<boolean>('fill_request_permission')
      .then((granted) => setPermissionRefused(!granted))
      .catch(() => setPermissionRefused(true));
  };

  const list = track?.listId ? (data?.lists.find((entry) => entry.id === track.listId) ?? null) : null;
  const colorOf = useMemo(() => listColorOf(data?.lists ?? []), [data?.lists]);
  const listPlatformIds = track?.listId ? data?.listPlatformMap[track.listId] : undefined;
  const platforms = useMemo(() => {
    const visible = data?.platforms ?? [];
    if (!listPlatformIds) return visible;
    const byId = new Map(visible.map((platform) => [platform.id, platform]));
    return listPlatformIds.flatMap((id) => byId.get(id) ?? []);
  }, [data?.platforms, listPlatformIds]);

  const fill: FillSettings = { on: fillOn, paste };
  const needsPermission = status !== null && status.supported && (!status.trusted || permissionRefused);
  const line = note ?? (status && !status.supported ? unsupportedText() : null);

  return (
    <>
      <SideWindowHeader title={track ? track.title || translate('Untitled') : translate('Fill')} note={targetNote(target)} />
      {line !== null ? (
        <p className="side-line" role="status">
          {line}
        </p>
      ) : (
        needsPermission && (
          <p className="side-line is-permission">
            <span>{translate('Linux hasn’t let quillmar paste into other apps yet.')}</span>
            <button type="button" className="kit-button" onClick={() => setAsking('first')}>
              {translate('Allow…')}
            </button>
          </p>
        )
      )}
      <div className="side-body">
        {dbFailed ? (
          <p className="kit-empty side-message">{translate('Couldn’t open the catalog file.')}</p>
        ) : !db || !data ? (
          <p className="kit-empty side-message">{translate('Opening…')}</p>
        ) : !track ? (
          <p className="kit-empty side-message">{translate('No track picked. Choose one in the catalog and it opens here, ready to paste.')}</p>
        ) : (
          <div ref={card} className="side-card">
            <TrackCard
              db={db}
              trackId={track.id}
              allPlatforms={platforms}
              platformsFromList={listPlatformIds !== undefined}
              registryPlatforms={data.platforms}
              liveStatuses={track.statusByPlatform}
              nameEntries={[]}
              briefOf={() => null}
              stages={[]}
              wipStageId={track.wipStageId}
              liveStage={track.stage}
              listName={list?.name ?? translate('Unfiled')}
              listColor={list ? colorOf(list.id) : null}
              writeQueue={null}
              showWork={false}
              fill={fill}
              slots={{
                yourDetails: <FillDetails toast={showNote} />,
                releases: <FillReleases trackId={track.id} releases={data.releases} links={data.releaseLinks} toast={showNote} />,
              }}
              onToast={showNote}
            />
          </div>
        )}
      </div>
      {asking && <FillPermissionDialog ask={asking} onConfirm={requestPermission} onCancel={() => setAsking(null)} />}
    </>
  );
}
