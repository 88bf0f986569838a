// The paint brush's button and its popover: the status to paint with, and
// "Turn off" while armed. Blocked while the Platforms column is off or hidden to fit.
import { useCallback, useRef } from 'react';
import { translate } from '../i18n';
import { RadioGlyph } from '../kit/RadioGlyph';
import { usePopoverDismiss } from '../library/usePopoverDismiss';
import type { TrackStatus } from '../store/catalog/catalogTypes';
import { StatusDot } from './StatusDot';
import { statusCycle, statusLabel } from './statusInfo';

export type BrushBlock = 'off' | 'hidden' | null;

export interface PaintBrushMenuProps {
  armed: TrackStatus | null;
  open: boolean;
  blocked: BrushBlock;
  onOpenChange(open: boolean): void;
  onArm(status: TrackStatus): void;
  onTurnOff(): void;
  /** Turns the Platforms column on for the list. */
  onShowPlatforms(): void;
  /** Opens the Columns menu and says why the brush cannot paint. */
  onShowColumns(reason: string): void;
}

export function brushBlockReason(blocked: BrushBlock): string | null {
  if (blocked === 'off') return translate('Show Platforms to paint statuses');
  if (blocked === 'hidden') return translate('Platforms is hidden by the current width. Hide another column or close details to paint.');
  return null;
}

export function PaintBrushMenu({ armed, open, blocked, onOpenChange, onArm, onTurnOff, onShowPlatforms, onShowColumns }: PaintBrushMenuProps) {
  const button = useRef<HTMLButtonElement>(null);
  const pop = useRef<HTMLDivElement>(null);
  const boxes = useRef([button, pop]).current;
  const close = useCallback(() => onOpenChange(false), [onOpenChange]);
  usePopoverDismiss(open, boxes, close);

  const reason = brushBlockReason(blocked);
  const armedLabel = armed === null ? null : statusLabel(armed);
  const label =
    reason !== null
      ? translate('Paint brush unavailable: {reason}', { reason })
      : armedLabel !== null
        ? translate('Paint brush armed: {status}', { status: armedLabel })
        : translate('Choose paint brush status');
  const tooltip =
    reason ?? (armedLabel !== null ? translate('Painting {status}. Drag across status dots.', { status: armedLabel }) : translate('Paint statuses across the matrix'));

  const onClick = () => {
    if (blocked === 'off') {
      onShowPlatforms();
      onOpenChange(true);
    } else if (blocked === 'hidden' && armed === null) onShowColumns(reason!);
    else onOpenChange(!open);
  };

  return (
    <div className="paint-brush">
      <button
        ref={button}
        type="button"
        className={`kit-button paint-brush-button${armed !== null ? ' is-armed' : ''}`}
        aria-label={label}
        aria-haspopup="menu"
        aria-expanded={open}
        aria-pressed={armed !== null}
        title={tooltip}
        onClick={onClick}
      >
        <svg className="paint-brush-icon" viewBox="0 0 16 16" aria-hidden="true">
          <path d="M10.5 2.2 13.8 5.5 8 11.3 4.7 8z M4 8.8l3.2 3.2c-.6 1.6-2 2.4-4.6 2.2.4-.9.2-1.8.1-2.6C2.6 10.4 3 9.4 4 8.8z" fill="currentColor" />
        </svg>
        {armed !== null && <StatusDot status={armed} />}
      </button>
      {open && (
        <div ref={pop} className="paint-brush-pop" role="menu" aria-label={translate('Paint status')}>
          {reason !== null ? (
            <p className="paint-brush-reason">{reason}</p>
          ) : (
            <>
              <p className="paint-brush-heading">{translate('Paint with')}</p>
              {statusCycle.map((status) => (
                <button
                  key={status}
                  type="button"
                  role="menuitemradio"
                  aria-checked={armed === status}
                  className="paint-brush-choice"
                  onClick={() => onArm(status)}
                >
                  <RadioGlyph checked={armed === status} />
                  <StatusDot status={status} />
                  {statusLabel(status)}
                </button>
              ))}
            </>
          )}
          {armed !== null && (
            <>
              <div className="paint-brush-sep" role="separator" />
              <button type="button" role="menuitem" className="paint-brush-choice" onClick={onTurnOff}>
                {translate('Turn off')}
              </button>
            </>
          )}
        </div>
      )}
    </div>
  );
}
