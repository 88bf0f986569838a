// The set-status popover: the five statuses as radio items, as dots
// ("glyph") or as dots with their labels ("pill").
import { useCallback, useEffect, useRef, type KeyboardEvent } from 'react';
import { translate } from '../i18n';
import { isTabKey } from '../kit/dialogFocus';
import { usePopoverDismiss } from '../library/usePopoverDismiss';
import type { TrackStatus } from '../store/catalog/catalogTypes';
import { StatusDot } from './StatusDot';
import { statusCycle, statusLabel } from './statusInfo';
import type { PickerState, PickerVariant } from './useStatusPicker';

export interface StatusPickerPopoverProps<T> {
  pop: PickerState<T> | null;
  variant: PickerVariant;
  onPick(status: TrackStatus): void;
  onClose(options?: { keepFocus?: boolean }): void;
}

export function StatusPickerPopover<T>({ pop, variant, onPick, onClose }: StatusPickerPopoverProps<T>) {
  const box = useRef<HTMLDivElement>(null);
  const seq = pop?.seq ?? 0;
  const current = pop?.current;
  const open = pop !== null && !pop.closing;

  useEffect(() => {
    if (seq === 0) return;
    const items = [...(box.current?.querySelectorAll<HTMLElement>('[role="menuitemradio"]') ?? [])];
    (items.find((item) => item.getAttribute('aria-checked') === 'true') ?? items[0])?.focus();
  }, [seq, current]);

  const boxes = useRef([box]).current;
  const close = useCallback(() => onClose(), [onClose]);
  usePopoverDismiss(open, boxes, close);

  if (!pop) return null;

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const items = [...(box.current?.querySelectorAll<HTMLElement>('[role="menuitemradio"]') ?? [])];
    const at = items.indexOf(document.activeElement as HTMLElement);
    const focusAt = (index: number) => items[(index + items.length) % items.length]?.focus();
    if (event.key === 'ArrowDown') focusAt(at + 1);
    else if (event.key === 'ArrowUp') focusAt(at < 0 ? items.length - 1 : at - 1);
    else if (event.key === 'Home') focusAt(0);
    else if (event.key === 'End') focusAt(items.length - 1);
    else if (isTabKey(event)) {
      onClose({ keepFocus: true });
      return;
    } else return;
    event.preventDefault();
    event.stopPropagation();
  };

  return (
    <div
      ref={box}
      className={`dot-pop${variant === 'pill' ? ' labels' : ''}${pop.closing ? ' closing' : ''}`}
      role="menu"
      aria-label={translate('Set platform status')}
      style={{ left: pop.x, top: pop.y }}
      onKeyDown={onKeyDown}
      onClick={(event) => event.stopPropagation()}
    >
      {statusCycle.map((status) => {
        const label = statusLabel(status);
        return (
          <button
            key={status}
            type="button"
            role="menuitemradio"
            aria-checked={status === pop.current}
            aria-label={label}
            title={variant === 'glyph' ? label : undefined}
            className="dot-pop-item"
            data-status={status}
            onClick={() => onPick(status)}
          >
            <StatusDot status={status} />
            {variant === 'pill' && <span className="dot-pop-label">{label}</span>}
          </button>
        );
      })}
    </div>
  );
}
