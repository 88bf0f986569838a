// An input that stores its text when it is left: Enter leaves, Escape puts
// the stored text back. The caller decides what a left text means.
import { useEffect, useState, type KeyboardEvent } from 'react';

export function useBlurEdit(stored: string, onLeave: (text: string) => void, shape: (text: string) => string = (text) => text) {
  const [text, setText] = useState(stored);
  useEffect(() => setText(stored), [stored]);
  return {
    value: text,
    onChange: (event: { target: { value: string } }) => setText(shape(event.target.value)),
    onBlur: () => onLeave(text),
    onKeyDown: (event: KeyboardEvent<HTMLInputElement>) => {
      if (event.key === 'Enter') event.currentTarget.blur();
      else if (event.key === 'Escape') {
        event.preventDefault();
        setText(stored);
        // Left with the stored text: nothing changes.
        const input = event.currentTarget;
        requestAnimationFrame(() => input.blur());
      }
    },
    reset: () => setText(stored),
  };
}

/** The trimmed text when it is non-empty and differs from the stored one, else null. */
export function changedName(text: string, stored: string): string | null {
  const trimmed = text.trim();
  return trimmed !== '' && trimmed !== stored ? trimmed : null;
}
