// The Library's status matrix: what a dot does when clicked, held, dragged or
// painted, and the picker it opens. The actions stay the same objects, so the
// memoised rows do not re-render for them.
import { useMemo, useRef } from 'react';
import type { CatalogTrack, Platform, TrackStatus } from '../store/catalog/catalogTypes';
import type { MatrixCellActions } from './StatusCell';
import { pickStatus, quickToggleCell, type StatusHooks, type StatusTarget } from './statusChanges';
import { usePaintBrush } from './usePaintBrush';
import { useStatusPicker } from './useStatusPicker';

export interface StatusMatrixInput {
  hooks: StatusHooks;
  tracks: readonly CatalogTrack[];
  platforms: readonly Platform[];
  /** Whether the Platforms column shows, so the brush can paint. */
  platformsShown: boolean;
}

export function useStatusMatrix(input: StatusMatrixInput) {
  const latest = useRef(input);
  latest.current = input;
  const trackById = useMemo(() => new Map(input.tracks.map((track) => [track.id, track])), [input.tracks]);
  const lookup = useRef(trackById);
  lookup.current = trackById;

  const picker = useStatusPicker<StatusTarget>((target, status) => void pickStatus(latest.current.hooks, target, status), 'glyph');
  const pickerRef = useRef(picker);
  pickerRef.current = picker;

  const brush = usePaintBrush({
    hooks: input.hooks,
    statusOf: (trackId, platformId) => lookup.current.get(trackId)?.statusByPlatform[platformId] ?? 'not_marked',
    canPaint: input.platforms.length > 0 && input.platformsShown,
    hasPlatforms: input.platforms.length > 0,
    closePicker: () => pickerRef.current.close({ keepFocus: true }),
  });
  const paint = brush.cellActions;
  const justStroked = brush.justStroked;

  const cellOf = (trackId: string, platformId: string): { target: StatusTarget; status: TrackStatus } => {
    const track = lookup.current.get(trackId);
    const platform = latest.current.platforms.find((entry) => entry.id === platformId);
    return {
      target: { trackId, platformId, title: track?.title ?? '', platformName: platform?.name ?? null },
      status: track?.statusByPlatform[platformId] ?? 'not_marked',
    };
  };

  const actions = useMemo<MatrixCellActions>(
    () => ({
      quickToggle(trackId, platformId) {
        if (justStroked()) return;
        const { target, status } = cellOf(trackId, platformId);
        void quickToggleCell(latest.current.hooks, target, status);
      },
      openPicker(trackId, platformId, anchor) {
        const { target, status } = cellOf(trackId, platformId);
        pickerRef.current.open(target, status, anchor);
      },
      dragPick(_trackId, _platformId, status) {
        pickerRef.current.dragPick(status);
      },
      ...paint,
    }),
    [paint, justStroked],
  );

  return { actions, picker, brush };
}
