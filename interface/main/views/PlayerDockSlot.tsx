// Where the player dock mounts; always present at the window's foot. The
// player loads a track's versions from the catalogue and walks the window's
// tracks in the order they are shown: the Library's sorted and filtered rows
// or the board's shown cards while they are reported, else the view's tracks.
import { useEffect, useRef } from 'react';
import { PlayerDock } from '../../player/PlayerDock';
import { playerStore } from '../../player/playerStore';
import { loadPlayerVersions } from '../../player/playerTrack';
import { usePlayerShortcuts } from '../../player/usePlayerShortcuts';
import type { CatalogDb } from '../../store/db/catalogDb';
import type { CatalogTrack } from '../../store/catalog/catalogTypes';

export function PlayerDockSlot({
  db,
  tracks,
  order,
  selectedTrackId,
  flash,
  onShowTrack,
  onFindFile,
}: {
  db: CatalogDb | null;
  tracks: readonly CatalogTrack[];
  /** The ids in the order shown, when a view reports one. */
  order: readonly string[] | null;
  selectedTrackId: string | null;
  flash: (text: string) => void;
  onShowTrack: (trackId: string) => void;
  /** Shows the track and asks its card where its files are now. */
  onFindFile: (trackId: string) => void;
}) {
  const byId = useRef(new Map<string, CatalogTrack>());
  byId.current = new Map(tracks.map((track) => [track.id, track]));
  const selected = useRef(selectedTrackId);
  selected.current = selectedTrackId;

  useEffect(() => {
    if (!db) return;
    playerStore.connect({
      load: async (id) => {
        const track = byId.current.get(id);
        return track ? { title: track.title, versions: await loadPlayerVersions(db, id) } : null;
      },
      toast: flash,
    });
    return () => playerStore.connect();
  }, [db, flash]);

  useEffect(() => {
    playerStore.setQueue(
      order ? [...order] : tracks.map((track) => track.id),
      (id) => byId.current.get(id)?.playable === true,
      (id) => byId.current.get(id)?.title ?? null,
    );
  }, [tracks, order]);

  usePlayerShortcuts(() => selected.current);
  return <PlayerDock onShowTrack={onShowTrack} onFindFile={onFindFile} />;
}
