// The Library's selection: the ticked tracks and the anchor of the last
// plain toggle; tracks that leave the catalogue leave it, Escape clears it.
import { useEffect, useState, type RefObject } from 'react';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import { keepExisting, type Picked } from './selection';

const nothing = (): Picked => ({ selected: new Set(), anchor: null });

export function usePicked(allTrackIds: ReadonlySet<string>, searchBox: RefObject<HTMLInputElement>) {
  const [picked, setPicked] = useState<Picked>(nothing);

  useEffect(() => {
    setPicked((current) => {
      const selected = keepExisting(current.selected, allTrackIds);
      return selected === current.selected ? current : { ...current, selected };
    });
  }, [allTrackIds]);

  // Escape also leaves the search box.
  useEffect(() => {
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      if (document.activeElement === searchBox.current) searchBox.current?.blur();
      setPicked((current) => (current.selected.size === 0 ? current : nothing()));
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [searchBox]);

  const clear = () => setPicked(nothing());
  const add = (ids: readonly string[]) => setPicked((current) => ({ ...current, selected: new Set([...current.selected, ...ids]) }));
  /** The selected tracks that are loaded, in the order they were ticked. */
  const tracksOf = (trackById: ReadonlyMap<string, CatalogTrack>) =>
    [...picked.selected].map((id) => trackById.get(id)).filter((track): track is CatalogTrack => track !== undefined);
  return { picked, setPicked, clear, add, tracksOf };
}
