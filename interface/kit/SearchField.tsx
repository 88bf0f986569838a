// The one search box: a search input that hands its text, not its event, to the owner.
import type { CSSProperties, KeyboardEvent, Ref } from 'react';

export function SearchField(props: {
  value: string;
  onSearch: (text: string) => void;
  /** The name screen readers hear; also the hint shown while empty unless `placeholder` is given. */
  label: string;
  placeholder?: string;
  className?: string;
  inputRef?: Ref<HTMLInputElement>;
  style?: CSSProperties;
  onKeyDown?: (event: KeyboardEvent<HTMLInputElement>) => void;
}) {
  return (
    <input
      ref={props.inputRef}
      className={props.className ?? 'kit-input'}
      type="search"
      value={props.value}
      placeholder={props.placeholder ?? props.label}
      aria-label={props.label}
      style={props.style}
      onChange={(event) => props.onSearch(event.target.value)}
      onKeyDown={props.onKeyDown}
    />
  );
}
