// A status cell of a Library row while the brush is armed: a paint dot that
// strokes paint across, drawn on itself as the row's pressable dots are.
import type { KeyboardEvent, MouseEvent, PointerEvent } from 'react';
import { translate } from '../i18n';
import type { TrackStatus } from '../store/catalog/catalogTypes';
import { useDotFace } from './StatusDot';
import { statusLabel } from './statusInfo';

/** What the matrix does for a cell; the view keeps these stable. */
export interface MatrixCellActions {
  quickToggle(trackId: string, platformId: string): void;
  openPicker(trackId: string, platformId: string, anchor: DOMRect): void;
  dragPick(trackId: string, platformId: string, status: TrackStatus | null): void;
  startPaint(trackId: string, platformId: string): void;
  continuePaint(trackId: string, platformId: string): void;
  /** Enter, Space or a click without a pointer: paints the one dot and commits. */
  paintOne(trackId: string, platformId: string): void;
}

export interface PaintCellProps {
  trackId: string;
  platformId: string;
  platformName: string;
  status: TrackStatus;
  /** The brush's status. */
  armed: TrackStatus;
  actions: MatrixCellActions;
  /** The row's classes of the cell: its gap, fade and bulk marks. */
  className: string;
}

export function PaintCell({ trackId, platformId, platformName, status, armed, actions, className }: PaintCellProps) {
  const face = useDotFace<HTMLButtonElement>(status);
  const text = translate('{platform}: paint {status}', { platform: platformName, status: statusLabel(armed) });
  const onPointerDown = (event: PointerEvent<HTMLButtonElement>) => {
    if (event.button !== 0) return;
    event.preventDefault();
    actions.startPaint(trackId, platformId);
  };
  const onPointerEnter = (event: PointerEvent<HTMLButtonElement>) => {
    if ((event.buttons & 1) === 1) actions.continuePaint(trackId, platformId);
  };
  const onClick = (event: MouseEvent<HTMLButtonElement>) => {
    event.stopPropagation();
    if (event.detail === 0) actions.paintOne(trackId, platformId);
  };
  const onKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    event.stopPropagation();
    actions.paintOne(trackId, platformId);
  };
  return (
    <button
      ref={face.ref}
      type="button"
      className={`status-btn paint-dot ${face.className} ${className}`}
      title={text}
      aria-label={text}
      data-status={status}
      data-paint-track={trackId}
      data-platform={platformId}
      onPointerDown={onPointerDown}
      onPointerEnter={onPointerEnter}
      onClick={onClick}
      onKeyDown={onKeyDown}
    />
  );
}
