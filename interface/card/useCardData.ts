// What the card reads for its track, all in parallel, and the two counters
// that keep a slow read from overwriting a newer one or another track.
import { useCallback, useEffect, useRef, useState } from 'react';
import { loadTitleHistory, type TitleHistoryEntry } from '../store/catalog/names';
import type { TrackDetail, TrackStatus } from '../store/catalog/catalogTypes';
import type { CatalogDb } from '../store/db/catalogDb';
import { loadTrackVersions, type TrackVersionRow } from '../store/files/trackFiles';
import { loadTrackAttributeValues } from '../store/tracks/attributes';
import { loadTrackStatuses } from '../store/tracks/statuses';
import { loadTrackTags } from '../store/tracks/tags';
import { loadTrack } from '../store/tracks/tracks';
import { cardLibrary, type CardLibrary } from './cardLibrary';

export interface CardTrackData {
  trackId: string;
  detail: TrackDetail;
  statuses: Array<{ platformId: string; status: TrackStatus; nameOnPlatform: string | null }>;
  tags: string[];
  versions: TrackVersionRow[];
  history: TitleHistoryEntry[];
  attributes: Record<string, string[]>;
}

async function readTrack(db: CatalogDb, trackId: string): Promise<CardTrackData | null> {
  const [detail, statuses, tags, versions, history, attributes] = await Promise.all([
    loadTrack(db, trackId),
    loadTrackStatuses(db, trackId),
    loadTrackTags(db, trackId),
    loadTrackVersions(db, trackId),
    loadTitleHistory(db, trackId),
    loadTrackAttributeValues(db, trackId),
  ]);
  return detail && { trackId, detail, statuses, tags, versions, history, attributes };
}

export interface CardData {
  track: CardTrackData | null;
  library: CardLibrary | null;
  /** True once the shown track's first read settled (found or not). */
  settled: boolean;
  /** Reads the track again, when it is still the one shown. */
  reread(trackId?: string): void;
  rereadLibrary(): void;
  /** Settles once every read started so far has been shown, has failed or was left for a newer one. */
  afterReads(): Promise<void>;
}

/**
 * The shown track's reads and the library lists. With `catalogVersion` (rising
 * on every catalogue change) the lists are read once per version and follow a
 * change while a track is shown; without it they are read at every pick.
 */
export function useCardData(
  db: CatalogDb | null,
  trackId: string | null,
  onError: (error: unknown) => void,
  catalogVersion?: number,
): CardData {
  const [track, setTrack] = useState<CardTrackData | null>(null);
  const [library, setLibrary] = useState<CardLibrary | null>(null);
  const [settled, setSettled] = useState(false);
  const reads = useRef(0);
  const work = useRef(0);
  const libraryReads = useRef(0);
  const shown = useRef(trackId);
  shown.current = trackId;
  const errorRef = useRef(onError);
  errorRef.current = onError;
  // Waiters for a read number: a settled read settles every earlier one too.
  const settledRead = useRef(0);
  const waiters = useRef<Array<{ at: number; done(): void }>>([]);
  const settle = useCallback((at: number) => {
    settledRead.current = Math.max(settledRead.current, at);
    const due = waiters.current.filter((waiter) => waiter.at <= at);
    waiters.current = waiters.current.filter((waiter) => waiter.at > at);
    for (const waiter of due) waiter.done();
  }, []);

  const read = useCallback(
    (id: string) => {
      if (!db) return;
      const readAt = ++reads.current;
      const workAt = ++work.current;
      readTrack(db, id).then(
        (data) => {
          if (readAt !== reads.current || workAt !== work.current) return;
          if (shown.current === id) {
            setTrack(data);
            setSettled(true);
          }
          settle(readAt);
        },
        (error: unknown) => {
          if (readAt !== reads.current) return;
          if (shown.current === id) {
            setSettled(true);
            errorRef.current(error);
          }
          settle(readAt);
        },
      );
    },
    [db, settle],
  );

  const afterReads = useCallback(() => {
    const at = reads.current;
    if (settledRead.current >= at) return Promise.resolve();
    return new Promise<void>((done) => waiters.current.push({ at, done }));
  }, []);

  const rereadLibrary = useCallback(() => {
    if (!db) return;
    const at = ++libraryReads.current;
    cardLibrary(db, catalogVersion).then(
      (next) => at === libraryReads.current && setLibrary(next),
      (error: unknown) => errorRef.current(error),
    );
  }, [db, catalogVersion]);

  useEffect(() => {
    setTrack(null);
    setSettled(false);
    if (trackId !== null) read(trackId);
  }, [trackId, read]);

  // Keyed on the track only without a version: the lists then follow each pick.
  const libraryKey = catalogVersion === undefined ? trackId : null;
  const showing = trackId !== null;
  useEffect(() => {
    if (showing) rereadLibrary();
  }, [showing, libraryKey, rereadLibrary]);

  const reread = useCallback(
    (id?: string) => {
      const wanted = id ?? shown.current;
      if (wanted !== null && wanted === shown.current) read(wanted);
    },
    [read],
  );

  return { track: track && track.trackId === trackId ? track : null, library, settled, reread, rereadLibrary, afterReads };
}
