// A date button with a month pop-up: a typed date, steppers, the days from
// Monday, the month or the year alone, Today and Clear.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { translate } from '../i18n/translate';
import { uiLanguage } from '../i18n/language';
import { dateHint, formatDateLong, formatDateShort, isoParts, monthName, parsePartialDate, type PartialDate } from '../format/partialDate';
import { monthGrid, pickDay, pickMonth, pickYear, placeDatePopup, stepMonth, weekdayLetters } from './datePickerMonth';
import './datePicker.css';

export interface DatePickerProps {
  value: PartialDate | null;
  onPick(value: PartialDate | null): void;
  placeholder: string;
  label: string;
  short?: boolean;
  className?: string;
  /** Told when the pop-up opens and closes, for a dialog that must leave its keys alone meanwhile. */
  onOpenChange?(open: boolean): void;
}

function todayIso(): string {
  const { year, month, day } = isoParts(null);
  return `${year}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`;
}

export function DatePicker({ value, onPick, placeholder, label, short, className, onOpenChange }: DatePickerProps) {
  const button = useRef<HTMLButtonElement>(null);
  const [open, setShownOpen] = useState(false);
  const setOpen = (next: boolean) => {
    setShownOpen(next);
    onOpenChange?.(next);
  };
  const shownText = value ? (short ? formatDateShort(value) : formatDateLong(value)) : '';
  const pick = (next: PartialDate | null) => {
    setOpen(false);
    onPick(next);
    button.current?.focus();
  };
  return (
    <>
      <button
        ref={button}
        type="button"
        className={['kit-date', value ? '' : 'is-empty', className].filter(Boolean).join(' ')}
        data-tip={label}
        aria-label={shownText ? `${label}: ${shownText}` : label}
        aria-expanded={open}
        onClick={() => setOpen(!open)}
      >
        {shownText || placeholder}
      </button>
      {open && <DatePopup anchor={button.current} value={value} onPick={pick} onClose={() => setOpen(false)} />}
    </>
  );
}

function DatePopup({
  anchor,
  value,
  onPick,
  onClose,
}: {
  anchor: HTMLElement | null;
  value: PartialDate | null;
  onPick(value: PartialDate | null): void;
  onClose(): void;
}) {
  const popup = useRef<HTMLDivElement>(null);
  const start = isoParts(value?.iso ?? null);
  const [shown, setShown] = useState({ year: start.year, month: start.month });
  const [typed, setTyped] = useState('');
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  const today = todayIso();

  useLayoutEffect(() => {
    if (!anchor) return;
    const rect = anchor.getBoundingClientRect();
    setPlace(placeDatePopup(rect, { width: window.innerWidth, height: window.innerHeight }));
  }, [anchor]);

  useEffect(() => {
    const onPress = (event: PointerEvent) => {
      const target = event.target as Node;
      if (!popup.current?.contains(target) && !anchor?.contains(target)) onClose();
    };
    const onScroll = (event: Event) => {
      if (!popup.current?.contains(event.target as Node)) onClose();
    };
    // Escape closes the pop-up wherever the focus is, before what lies under it hears the key.
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopPropagation();
      onClose();
      anchor?.focus();
    };
    document.addEventListener('pointerdown', onPress, true);
    document.addEventListener('scroll', onScroll, true);
    window.addEventListener('keydown', onKey, true);
    return () => {
      document.removeEventListener('pointerdown', onPress, true);
      document.removeEventListener('scroll', onScroll, true);
      window.removeEventListener('keydown', onKey, true);
    };
  }, [anchor, onClose]);

  const parsed = parsePartialDate(typed);
  const hint = typed.trim() === '' ? null : dateHint(typed);
  const step = (months: number) => setShown((was) => stepMonth(was, months));
  const dayValue = value?.precision === 'day' ? value.iso : null;
  const monthMarked = value?.precision === 'month' && value.iso.startsWith(`${shown.year}-${String(shown.month).padStart(2, '0')}`);
  const yearMarked = value?.precision === 'year' && value.iso.startsWith(String(shown.year));

  return createPortal(
    <div
      ref={popup}
      className="kit-date-pop"
      role="dialog"
      aria-label={translate('Pick a date')}
      style={{ left: place?.left ?? 0, top: place?.top ?? 0, visibility: place ? 'visible' : 'hidden' }}
    >
      <input
        className="kit-input kit-date-typed"
        value={typed}
        autoFocus
        placeholder={translate('2026 · March 2026 · 12.03.2026')}
        aria-label={translate('Type a date')}
        aria-invalid={hint?.error ?? false}
        onChange={(event) => setTyped(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter' && parsed) {
            event.preventDefault();
            onPick(parsed);
          }
        }}
      />
      <div className={`kit-date-hint${hint?.error ? ' is-error' : ''}`} aria-live="polite">
        {hint?.text ?? (parsed ? formatDateLong(parsed) : '')}
      </div>
      <div className="kit-date-steps">
        <button type="button" className="kit-icon-button" aria-label={translate('Previous year')} data-tip={translate('Previous year')} onClick={() => step(-12)}>
          «
        </button>
        <button type="button" className="kit-icon-button" aria-label={translate('Previous month')} data-tip={translate('Previous month')} onClick={() => step(-1)}>
          ‹
        </button>
        <span className="kit-date-shown">
          {monthName(shown.month)} {shown.year}
        </span>
        <button type="button" className="kit-icon-button" aria-label={translate('Next month')} data-tip={translate('Next month')} onClick={() => step(1)}>
          ›
        </button>
        <button type="button" className="kit-icon-button" aria-label={translate('Next year')} data-tip={translate('Next year')} onClick={() => step(12)}>
          »
        </button>
      </div>
      <div className="kit-date-grid" role="grid">
        <div className="kit-date-week" role="row">
          {weekdayLetters(uiLanguage).map((letter, index) => (
            <span key={index} className="kit-date-weekday" role="columnheader">
              {letter}
            </span>
          ))}
        </div>
        {monthGrid(shown.year, shown.month).map((week, index) => (
          <div key={index} className="kit-date-week" role="row">
            {week.map((cell, at) =>
              cell ? (
                <button
                  key={at}
                  type="button"
                  role="gridcell"
                  className={['kit-date-day', cell.iso === dayValue && 'is-picked', cell.iso === today && 'is-today'].filter(Boolean).join(' ')}
                  aria-pressed={cell.iso === dayValue}
                  onClick={() => onPick(pickDay(cell.iso))}
                >
                  {cell.day}
                </button>
              ) : (
                <span key={at} className="kit-date-day is-blank" />
              ),
            )}
          </div>
        ))}
      </div>
      <div className="kit-date-coarse">
        <button type="button" className={`kit-button${monthMarked ? ' is-on' : ''}`} aria-pressed={monthMarked} onClick={() => onPick(pickMonth(shown.year, shown.month))}>
          {monthName(shown.month)} {shown.year}
        </button>
        <button type="button" className={`kit-button${yearMarked ? ' is-on' : ''}`} aria-pressed={yearMarked} onClick={() => onPick(pickYear(shown.year))}>
          {translate('{year} only', { year: String(shown.year) })}
        </button>
      </div>
      <div className="kit-date-ends">
        <button type="button" className="kit-button" onClick={() => onPick(pickDay(today))}>
          {translate('Today')}
        </button>
        {value && (
          <button type="button" className="kit-button" onClick={() => onPick(null)}>
            {translate('Clear')}
          </button>
        )}
      </div>
    </div>,
    document.body,
  );
}
