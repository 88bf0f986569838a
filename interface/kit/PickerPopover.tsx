// A small searchable list under a button: pick an item, or create one by name.
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { translate } from '../i18n/translate';
import { PICKER_MAX_HEIGHT, enterRow, pickerRows, placePicker, type PickerItem, type PickerRow } from './pickerRows';

export interface PickerPopoverProps {
  anchor: HTMLElement | null;
  items: readonly PickerItem[];
  placeholder?: string;
  label: string;
  onPick(item: PickerItem): void;
  onClose(): void;
  createLabel?: (name: string) => string;
  /** Offer the create row beside an item of the typed name too. */
  createBesideSame?: boolean;
  onCreate?(name: string): void;
  emptyNote?: string;
  footer?: { label: string; onSelect(): void };
  searchable?: boolean;
}

export function PickerPopover({
  anchor,
  items,
  placeholder,
  label,
  onPick,
  onClose,
  createLabel,
  createBesideSame,
  onCreate,
  emptyNote,
  footer,
  searchable = true,
}: PickerPopoverProps) {
  const [query, setQuery] = useState('');
  const [highlight, setHighlight] = useState(0);
  const [moved, setMoved] = useState(false);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  const popover = useRef<HTMLDivElement>(null);
  const search = useRef<HTMLInputElement>(null);

  const newLabel = onCreate ? (createLabel ?? ((name: string) => translate('+ New “{name}”', { name }))) : undefined;
  const rows = useMemo(
    () => pickerRows(items, query, { createLabel: newLabel, createBesideSame, footerLabel: footer?.label }),
    [items, query, newLabel, createBesideSame, footer?.label],
  );

  useLayoutEffect(() => {
    if (!anchor || !popover.current) return;
    const next = placePicker(anchor.getBoundingClientRect(), popover.current.offsetHeight, {
      width: window.innerWidth,
      height: window.innerHeight,
    });
    setPlace((old) => (old && old.left === next.left && old.top === next.top ? old : next));
  }, [anchor, rows.length]);

  // Focus moves in once the popover is placed: a hidden element takes no focus.
  const placed = place !== null;
  useEffect(() => {
    if (placed) (searchable ? search.current : popover.current)?.focus({ preventScroll: true });
  }, [placed, searchable]);

  useEffect(() => {
    const onPress = (event: PointerEvent) => {
      const target = event.target as Node;
      if (!popover.current?.contains(target) && !anchor?.contains(target)) onClose();
    };
    window.addEventListener('pointerdown', onPress, true);
    return () => window.removeEventListener('pointerdown', onPress, true);
  }, [anchor, onClose]);

  const run = (row: PickerRow | null) => {
    if (!row) return;
    if (row.kind === 'item') onPick(row.item);
    else if (row.kind === 'create') onCreate?.(row.name);
    else footer?.onSelect();
  };

  const onKeyDown = (event: React.KeyboardEvent) => {
    const count = rows.length;
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      onClose();
      anchor?.focus();
    } else if ((event.key === 'ArrowDown' || event.key === 'ArrowUp') && count > 0) {
      event.preventDefault();
      const step = event.key === 'ArrowDown' ? 1 : -1;
      setHighlight(moved || query === '' ? (((highlight + step) % count) + count) % count : step === 1 ? 0 : count - 1);
      setMoved(true);
    } else if (event.key === 'Enter') {
      event.preventDefault();
      run(enterRow(rows, query, moved, highlight));
    }
  };

  const showHighlight = moved || query === '';
  return createPortal(
    <div
      ref={popover}
      className="kit-picker"
      role="dialog"
      aria-label={label}
      tabIndex={-1}
      style={{ left: place?.left ?? 0, top: place?.top ?? 0, maxHeight: PICKER_MAX_HEIGHT, visibility: place ? 'visible' : 'hidden' }}
      onKeyDown={onKeyDown}
    >
      {searchable && (
        <input
          ref={search}
          className="kit-input kit-picker-search"
          type="text"
          value={query}
          placeholder={placeholder}
          aria-label={label}
          onChange={(event) => {
            setQuery(event.target.value);
            setHighlight(0);
            setMoved(false);
          }}
        />
      )}
      <div className="kit-picker-rows" role="listbox" aria-label={label}>
        {rows.length === 0 && emptyNote && <div className="kit-picker-empty">{emptyNote}</div>}
        {rows.map((row, index) => (
          <div
            key={row.kind === 'item' ? row.item.id : row.kind}
            role="option"
            aria-selected={showHighlight && highlight === index}
            className={[
              'kit-picker-row',
              `is-${row.kind}`,
              showHighlight && highlight === index && 'is-highlighted',
            ]
              .filter(Boolean)
              .join(' ')}
            onPointerMove={() => {
              if (highlight !== index || !moved) {
                setHighlight(index);
                setMoved(true);
              }
            }}
            onClick={() => run(row)}
          >
            <span className="kit-picker-label">{row.kind === 'item' ? row.item.label : row.label}</span>
            {row.kind === 'item' && row.item.meta && <span className="kit-picker-meta">{row.item.meta}</span>}
          </div>
        ))}
      </div>
    </div>,
    document.body,
  );
}
