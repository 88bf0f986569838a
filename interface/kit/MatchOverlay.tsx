// Marks inside a text field: a layer laid exactly over the field draws its
// value with the matches marked while the field does not have focus.
import { useContext, useLayoutEffect, useRef, useState, type CSSProperties } from 'react';
import { findMatches, normalizeQuery } from '../store/catalog/queryMatch';
import { HighlightedText } from './HighlightedText';
import { SearchTextContext } from './SearchTextContext';

const SECOND_MEASURE_MS = 320;
const COPIED = [
  'font-family',
  'font-size',
  'font-weight',
  'font-style',
  'letter-spacing',
  'word-spacing',
  'line-height',
  'text-align',
  'text-indent',
  'text-transform',
  'padding-top',
  'padding-right',
  'padding-bottom',
  'padding-left',
  'border-top-width',
  'border-right-width',
  'border-bottom-width',
  'border-left-width',
  'word-break',
  'overflow-wrap',
  'mask-image',
  '-webkit-mask-image',
] as const;

export interface MatchOverlayProps {
  value: string;
  mode?: 'word' | 'any';
  /** False turns the overlay off. */
  only?: boolean;
}

/** Placed right after the input or text area it covers. */
export function MatchOverlay({ value, mode = 'word', only = true }: MatchOverlayProps) {
  const search = normalizeQuery(useContext(SearchTextContext));
  const layer = useRef<HTMLDivElement>(null);
  const [focused, setFocused] = useState(false);
  const [box, setBox] = useState<CSSProperties | null>(null);
  const matches = only && search !== '' && findMatches(value, search, mode).length > 0;
  const shown = matches && !focused;

  useLayoutEffect(() => {
    const field = layer.current?.previousElementSibling;
    if (!(field instanceof HTMLInputElement || field instanceof HTMLTextAreaElement)) return;
    const onFocus = () => setFocused(true);
    const onBlur = () => setFocused(false);
    setFocused(document.activeElement === field);
    field.addEventListener('focus', onFocus);
    field.addEventListener('blur', onBlur);
    return () => {
      field.removeEventListener('focus', onFocus);
      field.removeEventListener('blur', onBlur);
    };
  }, []);

  useLayoutEffect(() => {
    const field = layer.current?.previousElementSibling;
    if (!shown || !(field instanceof HTMLElement)) return;
    // The text colour is read before the field hides its own text.
    field.classList.remove('is-overlaid');
    const colour = getComputedStyle(field).color;
    const measure = () => {
      const style = getComputedStyle(field);
      const copied: Record<string, string> = {};
      for (const property of COPIED) copied[property] = style.getPropertyValue(property);
      setBox({
        ...(Object.fromEntries(Object.entries(copied).map(([name, value]) => [name.replace(/-([a-z])/g, (_, letter: string) => letter.toUpperCase()), value])) as CSSProperties),
        left: field.offsetLeft,
        top: field.offsetTop,
        width: field.offsetWidth,
        height: field.offsetHeight,
        color: colour,
      });
    };
    measure();
    field.classList.add('is-overlaid');
    const later = setTimeout(measure, SECOND_MEASURE_MS);
    const sizes = new ResizeObserver(measure);
    sizes.observe(field);
    if (field.parentElement) sizes.observe(field.parentElement);
    return () => {
      clearTimeout(later);
      sizes.disconnect();
      field.classList.remove('is-overlaid');
    };
  }, [shown, value]);

  const area = layer.current?.previousElementSibling instanceof HTMLTextAreaElement;
  return (
    <div ref={layer} className={`match-overlay ${area ? 'is-area' : 'is-line'}`} aria-hidden="true" hidden={!shown} style={shown && box ? box : undefined}>
      {shown && <HighlightedText text={value} mode={mode} />}
    </div>
  );
}
