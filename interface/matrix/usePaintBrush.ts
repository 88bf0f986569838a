// The paint brush: an armed status, and strokes across the matrix that
// preview each dot at once and write the changed cells when the button is let go.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { TrackStatus } from '../store/catalog/catalogTypes';
import { cellKey } from '../store/tracks/statuses';
import { replayClass } from './replayClass';
import { writePaintStroke, type PaintedCell, type StatusHooks } from './statusChanges';

/** A click this soon after a stroke ends belongs to the stroke. */
export const STROKE_SWALLOW_MS = 400;
const HIT_MS = 280;
const PAINTING_CLASS = 'status-painting';

interface Stroke {
  status: TrackStatus;
  /** Track id, NUL, platform id → the cell before the stroke; only cells the stroke changes. */
  cells: Map<string, PaintedCell>;
  /** Cells painted in this stroke, changed or not. */
  visited: Set<string>;
  painting: boolean;
}

export interface PaintBrushInput {
  hooks: StatusHooks;
  /** The cell's status in the loaded tracks. */
  statusOf(trackId: string, platformId: string): TrackStatus;
  /** Whether the dots can be painted: the list has platforms and the Platforms column shows. */
  canPaint: boolean;
  /** Whether the list has platforms; without, the brush disarms. */
  hasPlatforms: boolean;
  closePicker(): void;
}

function flashHit(trackId: string, platformId: string): void {
  const element = document.querySelector<HTMLElement>(
    `[data-paint-track="${CSS.escape(trackId)}"][data-platform="${CSS.escape(platformId)}"]`,
  );
  if (!element) return;
  replayClass(element, 'paint-hit');
  setTimeout(() => element.classList.remove('paint-hit'), HIT_MS);
}

export function usePaintBrush(input: PaintBrushInput) {
  const latest = useRef(input);
  latest.current = input;
  const [armed, setArmedState] = useState<TrackStatus | null>(null);
  const armedRef = useRef(armed);
  const [menuOpen, setMenuOpen] = useState(false);
  const stroke = useRef<Stroke>({ status: 'uploaded', cells: new Map(), visited: new Set(), painting: false });
  const endedAt = useRef(-Infinity);

  const setArmed = useCallback((status: TrackStatus | null) => {
    armedRef.current = status;
    setArmedState(status);
  }, []);

  const commitPaint = useCallback(() => {
    const current = stroke.current;
    if (!current.painting) return;
    current.painting = false;
    endedAt.current = performance.now();
    const cells = [...current.cells.values()];
    current.cells = new Map();
    current.visited = new Set();
    if (cells.length === 0) return;
    void writePaintStroke(latest.current.hooks, cells, current.status);
  }, []);

  const paintCell = useCallback((trackId: string, platformId: string) => {
    const current = stroke.current;
    const key = cellKey(trackId, platformId);
    if (current.visited.has(key)) return;
    current.visited.add(key);
    flashHit(trackId, platformId);
    const old = latest.current.statusOf(trackId, platformId);
    if (old === current.status) return;
    current.cells.set(key, { trackId, platformId, old });
    latest.current.hooks.patchStatuses({ trackIds: [trackId], platformIds: [platformId], status: current.status, preview: true });
  }, []);

  const startPaint = useCallback(
    (trackId: string, platformId: string) => {
      const status = armedRef.current;
      if (status === null) return;
      latest.current.closePicker();
      setMenuOpen(false);
      stroke.current = { status, cells: new Map(), visited: new Set(), painting: true };
      paintCell(trackId, platformId);
    },
    [paintCell],
  );

  const continuePaint = useCallback(
    (trackId: string, platformId: string) => {
      if (stroke.current.painting) paintCell(trackId, platformId);
    },
    [paintCell],
  );

  const paintOne = useCallback(
    (trackId: string, platformId: string) => {
      startPaint(trackId, platformId);
      commitPaint();
    },
    [startPaint, commitPaint],
  );

  const arm = useCallback(
    (status: TrackStatus) => {
      latest.current.closePicker();
      setArmed(status);
      setMenuOpen(false);
    },
    [setArmed],
  );

  const turnOff = useCallback(() => {
    // Without a stroke running, a click after the brush is put down is a click of its own.
    if (!stroke.current.painting) endedAt.current = -Infinity;
    commitPaint();
    setArmed(null);
    setMenuOpen(false);
  }, [commitPaint, setArmed]);

  // A stroke follows the pointer anywhere and ends wherever the button is let go.
  useEffect(() => {
    if (armed === null) return;
    const move = (event: PointerEvent) => {
      if (!stroke.current.painting) return;
      if ((event.buttons & 1) === 0) {
        commitPaint();
        return;
      }
      const dot = (document.elementFromPoint(event.clientX, event.clientY) as HTMLElement | null)?.closest<HTMLElement>('[data-paint-track]');
      if (dot) paintCell(dot.dataset.paintTrack!, dot.dataset.platform!);
    };
    document.addEventListener('pointermove', move);
    document.addEventListener('pointerup', commitPaint);
    document.addEventListener('pointercancel', commitPaint);
    return () => {
      document.removeEventListener('pointermove', move);
      document.removeEventListener('pointerup', commitPaint);
      document.removeEventListener('pointercancel', commitPaint);
    };
  }, [armed, commitPaint, paintCell]);

  // Escape closes the brush's popover, else puts the brush down.
  useEffect(() => {
    if (armed === null && !menuOpen) return;
    const key = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      if (menuOpen) setMenuOpen(false);
      else turnOff();
    };
    document.addEventListener('keydown', key);
    return () => document.removeEventListener('keydown', key);
  }, [armed, menuOpen, turnOff]);

  useEffect(() => {
    if (!input.hasPlatforms && (armedRef.current !== null || menuOpen)) turnOff();
  }, [input.hasPlatforms, menuOpen, turnOff]);

  const painting = armed !== null && input.canPaint;
  useEffect(() => {
    document.body.classList.toggle(PAINTING_CLASS, painting);
    return () => document.body.classList.remove(PAINTING_CLASS);
  }, [painting]);

  const justStroked = useCallback(() => performance.now() - endedAt.current < STROKE_SWALLOW_MS, []);
  const noteStrokeEnd = useCallback(() => {
    endedAt.current = performance.now();
  }, []);

  const cellActions = useMemo(() => ({ startPaint, continuePaint, paintOne }), [startPaint, continuePaint, paintOne]);
  return { armed, painting, menuOpen, setMenuOpen, arm, turnOff, commitPaint, justStroked, noteStrokeEnd, cellActions };
}
