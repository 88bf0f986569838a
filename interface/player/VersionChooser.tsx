import { useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent } from 'react';
import { formatClock } from '../format/durations';
import { translate } from '../i18n/translate';
import { PlayerIcon } from './PlayerIcons';
import { itemPositionLabel, typeAheadRow } from './playerList';
import { playerStore } from './playerStore';
import type { PlayerState } from './playerState';
import { isTabKey } from '../kit/dialogFocus';
import { isMotionReduced } from '../kit/motion';
import { useCutOff } from './useCutOff';

/** How long the closing list stays for its animation, at most. */
const LIST_LEAVE_MS = 160;

/** The current version or stem, and the list of the others. */
export function VersionChooser({ s, hint }: { s: PlayerState; hint: string | null }) {
  const item = s.items[s.index];
  const label = useCutOff<HTMLSpanElement>();
  const button = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const [open, setOpen] = useState(false);
  const [leaving, setLeaving] = useState(false);
  const [focusRow, setFocusRow] = useState(s.index);
  const measured = useRef<{ key: string; width: number } | null>(null);
  const [listWidth, setListWidth] = useState<number | null>(null);
  const [highlightTop, setHighlightTop] = useState<number | null>(null);

  const stems = s.items[0]?.kind === 'stem';
  const setKey = `${s.trackId}\n${s.items.map((entry) => entry.path).join('\n')}`;

  const close = (focusButton = false) => {
    setOpen(false);
    if (isMotionReduced()) setLeaving(false);
    else {
      setLeaving(true);
      setTimeout(() => setLeaving(false), LIST_LEAVE_MS);
    }
    if (focusButton) button.current?.focus();
  };

  // A new track closes the list.
  useEffect(() => {
    setOpen(false);
    setLeaving(false);
  }, [s.trackId]);

  useEffect(() => {
    if (!open) return;
    const onPointerDown = (event: globalThis.PointerEvent) => {
      const target = event.target as Node;
      if (!list.current?.contains(target) && !button.current?.contains(target)) close();
    };
    document.addEventListener('pointerdown', onPointerDown, true);
    return () => document.removeEventListener('pointerdown', onPointerDown, true);
  }, [open]);

  // The list's width is measured once per track and set of items, to fit the widest row.
  useLayoutEffect(() => {
    if (!open || !list.current) return;
    if (measured.current?.key !== setKey) {
      list.current.style.width = 'max-content';
      measured.current = { key: setKey, width: Math.ceil(list.current.getBoundingClientRect().width) };
      list.current.style.width = '';
    }
    setListWidth(measured.current.width);
    list.current.focus();
  }, [open, setKey]);

  // The highlight slides to the current row (placed at once under reduced motion, by the style sheet).
  useLayoutEffect(() => {
    if (!open || !list.current) return;
    const row = list.current.querySelector<HTMLElement>(`[data-row="${s.index}"]`);
    setHighlightTop(row ? row.offsetTop : null);
  }, [open, s.index, listWidth]);

  if (!item) return null;
  if (s.items.length <= 1) {
    return (
      <span ref={label.ref} className="ply-version is-single" data-tip={label.cut ? item.label : undefined} onPointerEnter={label.measure}>
        {item.label}
      </span>
    );
  }

  const line = itemPositionLabel(s.items, s.index);
  const kindTip = stems ? translate('Stems') : translate('Versions');
  const tip = [label.cut ? item.label : null, hint ? `${kindTip} ${translate('({keys} next)', { keys: hint })}` : kindTip]
    .filter(Boolean)
    .join('\n');
  const pick = (index: number) => {
    playerStore.pickVersion(index);
    close(true);
  };

  const onListKey = (event: KeyboardEvent<HTMLDivElement>) => {
    const last = s.items.length - 1;
    const move = (to: number) => {
      event.preventDefault();
      setFocusRow(Math.max(0, Math.min(last, to)));
    };
    switch (isTabKey(event) ? 'Tab' : event.key) {
      case 'ArrowDown':
        return move(focusRow + 1);
      case 'ArrowUp':
        return move(focusRow - 1);
      case 'Home':
        return move(0);
      case 'End':
        return move(last);
      case 'Enter':
      case ' ':
        event.preventDefault();
        return pick(focusRow);
      case 'Escape':
        event.preventDefault();
        event.stopPropagation();
        return close(true);
      case 'Tab':
        return close();
    }
    if (event.key.length === 1 && !event.ctrlKey && !event.altKey && !event.metaKey) {
      const row = typeAheadRow(
        s.items.map((entry) => entry.label),
        focusRow,
        event.key,
      );
      if (row !== null) {
        event.preventDefault();
        setFocusRow(row);
      }
    }
  };

  const listId = `ply-versions-${s.trackId}`;
  return (
    <div className="ply-version-box">
      <button
        ref={button}
        type="button"
        className={`ply-version is-choice${open ? ' is-open' : ''}`}
        aria-label={
          stems
            ? translate('Version: {line}. Show all stems', { line })
            : translate('Version: {line}. Show all versions', { line })
        }
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-controls={open ? listId : undefined}
        data-tip={tip}
        onPointerEnter={label.measure}
        onClick={() => {
          if (open) close();
          else {
            setFocusRow(s.index);
            setOpen(true);
          }
        }}
      >
        <span ref={label.ref} className="ply-version-label">
          {item.label}
        </span>
        <PlayerIcon name="chevron" />
      </button>
      {(open || leaving) && (
        <div
          ref={list}
          id={listId}
          className={`ply-versions${open ? '' : ' is-leaving'}`}
          role="listbox"
          aria-label={kindTip}
          aria-activedescendant={open ? `${listId}-${focusRow}` : undefined}
          tabIndex={-1}
          style={listWidth ? { width: `${listWidth}px` } : undefined}
          onKeyDown={onListKey}
          onAnimationEnd={() => setLeaving(false)}
        >
          {highlightTop !== null && (
            <span className="ply-versions-highlight" style={{ transform: `translateY(${highlightTop}px)` }} aria-hidden="true" />
          )}
          {s.items.map((entry, index) => (
            <div
              key={`${entry.id}-${index}`}
              id={`${listId}-${index}`}
              data-row={index}
              role="option"
              aria-selected={index === s.index}
              className={`ply-versions-row${index === focusRow ? ' is-focus' : ''}`}
              onPointerDown={(event) => event.preventDefault()}
              onClick={() => pick(index)}
              onPointerEnter={() => setFocusRow(index)}
            >
              <PlayerIcon name="wave" />
              <span className="ply-versions-label">{entry.label}</span>
              <span className="ply-versions-length">{entry.secs ? formatClock(entry.secs) : '—'}</span>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
