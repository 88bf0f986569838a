// A text area that grows with its content; a long text is clamped to a peek
// height with "Show all" / "Show less" under it.
import { useContext, useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent, type ReactNode, type Ref } from 'react';
import { translate } from '../i18n/translate';
import { findMatches, normalizeQuery } from '../store/catalog/queryMatch';
import { isMotionReduced } from './motion';
import { MatchOverlay } from './MatchOverlay';
import { SearchTextContext } from './SearchTextContext';
import { useClientWidth } from './useClientWidth';
import './autoText.css';

export interface AutoTextProps {
  value: string;
  onChange(value: string): void;
  onBlur?(): void;
  onFocus?(): void;
  onKeyDown?(event: KeyboardEvent<HTMLTextAreaElement>): void;
  placeholder?: string;
  className?: string;
  ariaLabel?: string;
  minHeight?: number;
  peekHeight?: number;
  /** A new key collapses the field again. */
  collapseKey?: unknown;
  footer?: ReactNode;
  corner?: ReactNode;
  autoFocus?: boolean;
  outerRef?: Ref<HTMLDivElement>;
  textRef?: Ref<HTMLTextAreaElement>;
  disabled?: boolean;
}

const GROW_MS = 180;

export function AutoText({
  value,
  onChange,
  onBlur,
  onFocus,
  onKeyDown,
  placeholder,
  className,
  ariaLabel,
  minHeight = 84,
  peekHeight = 108,
  collapseKey,
  footer,
  corner,
  autoFocus,
  outerRef,
  textRef,
  disabled,
}: AutoTextProps) {
  const area = useRef<HTMLTextAreaElement | null>(null);
  const [collapsed, setCollapsed] = useState(true);
  const [contentHeight, setContentHeight] = useState(minHeight);

  // Once the user folded or unfolded it, a search match no longer opens it.
  const toggledByUser = useRef(false);
  useEffect(() => {
    toggledByUser.current = false;
    setCollapsed(true);
  }, [collapseKey]);
  const search = normalizeQuery(useContext(SearchTextContext));
  const matched = search !== '' && findMatches(value, search, 'word').length > 0;
  useEffect(() => {
    if (matched && !toggledByUser.current) setCollapsed(false);
  }, [matched]);

  // A box measured while hidden (in a closed zone) or at another width is measured again once its width changes.
  const widthSeen = useClientWidth(area);

  useLayoutEffect(() => {
    const element = area.current;
    if (!element) return;
    const shown = element.style.height;
    element.style.height = '0px';
    const measured = Math.max(minHeight, element.scrollHeight);
    element.style.height = shown;
    setContentHeight(measured);
  }, [value, minHeight, widthSeen]);

  const tall = contentHeight > peekHeight;
  const clamped = tall && collapsed;
  const height = clamped ? peekHeight : contentHeight;

  const toggle = (next: boolean) => {
    const element = area.current;
    if (element && !isMotionReduced()) {
      element.animate([{ height: `${height}px` }, { height: `${next ? peekHeight : contentHeight}px` }], {
        duration: GROW_MS,
        easing: 'cubic-bezier(.22,1,.36,1)',
      });
    }
    toggledByUser.current = true;
    setCollapsed(next);
  };

  const setArea = (element: HTMLTextAreaElement | null) => {
    area.current = element;
    if (typeof textRef === 'function') textRef(element);
    else if (textRef) (textRef as { current: HTMLTextAreaElement | null }).current = element;
  };

  return (
    <div className={['kit-autotext', className].filter(Boolean).join(' ')} ref={outerRef}>
      <div className="kit-autotext-box">
        <textarea
          ref={setArea}
          className={`kit-input kit-autotext-area${clamped ? ' is-clamped' : ''}`}
          style={{ height }}
          value={value}
          placeholder={placeholder}
          aria-label={ariaLabel}
          autoFocus={autoFocus}
          disabled={disabled}
          onChange={(event) => onChange(event.target.value)}
          onFocus={() => {
            if (clamped) setCollapsed(false);
            onFocus?.();
          }}
          onBlur={onBlur}
          onKeyDown={onKeyDown}
        />
        <MatchOverlay value={value} />
        {corner && <div className="kit-autotext-corner">{corner}</div>}
      </div>
      {(tall || footer) && (
        <div className="kit-autotext-foot">
          {tall && (
            <button type="button" className="kit-link" onClick={() => toggle(!collapsed)}>
              {collapsed ? translate('Show all') : translate('Show less')}
            </button>
          )}
          {footer}
        </div>
      )}
    </div>
  );
}
