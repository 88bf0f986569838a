// Text fields over a stored value. A field shows the stored value whenever it
// is not being typed in, and what was typed while that is being saved; a
// focused field nobody typed in follows the stored value (an undo lands in
// it). Enter leaves one-line fields, Escape brings the stored value back and
// leaves them; leaving saves a text that differs from the stored one.
import { useCallback, useRef, useState, type KeyboardEvent } from 'react';

export interface HeldValue<T> {
  /** The value being saved, else the stored one. */
  value: T;
  saving: boolean;
  /** Shows `next` until `saving` settles, however it settles; a later hold wins. */
  hold(next: T, saving: Promise<unknown> | unknown): void;
}

export function useHeldValue<T>(stored: T): HeldValue<T> {
  const [held, setHeld] = useState<{ value: T } | null>(null);
  const holds = useRef(0);
  const hold = useCallback((next: T, saving: Promise<unknown> | unknown) => {
    const at = ++holds.current;
    setHeld({ value: next });
    const release = () => {
      if (holds.current === at) setHeld(null);
    };
    void Promise.resolve(saving).then(release, release);
  }, []);
  return { value: held ? held.value : stored, saving: held !== null, hold };
}

export interface InlineEditOptions {
  stored: string;
  /** Saves a left text whose trimmed form differs from the stored one (or with `pending`); the text shows until it settles. */
  save(text: string): Promise<unknown> | unknown;
  /** Every leave, saved or not, with the text left (a field opened for the edit closes). */
  onLeave?(text: string): void;
  /** A text box: Enter is a new line and Escape keeps the focus. */
  multiline?: boolean;
  /** Another part of the same edit waits to be saved with the text: leaving saves even an unchanged text. */
  pending?(): boolean;
}

export interface InlineEdit {
  /** What the field shows. */
  value: string;
  /** Typing; a text equal to the stored one is no edit. */
  change(text: string): void;
  onKeyDown(event: KeyboardEvent<HTMLElement>): void;
  /** The field lost focus. */
  leave(): void;
  /** Saves this text now, as leaving would. */
  commit(text: string): void;
}

export function useInlineEdit(options: InlineEditOptions): InlineEdit {
  const [draft, setDraft] = useState<string | null>(null);
  const held = useHeldValue(options.stored);
  const latest = useRef({ options, draft });
  latest.current.options = options;

  const setTyped = useCallback((text: string | null) => {
    latest.current.draft = text;
    setDraft(text);
  }, []);

  const change = useCallback((text: string) => setTyped(text === latest.current.options.stored ? null : text), [setTyped]);

  const { hold } = held;
  const commit = useCallback(
    (text: string) => {
      const { stored, save, pending } = latest.current.options;
      setTyped(null);
      if (text.trim() !== stored.trim() || pending?.()) hold(text, save(text));
    },
    [hold, setTyped],
  );

  const leave = useCallback(() => {
    const { draft: typed, options: now } = latest.current;
    if (typed !== null || now.pending?.()) commit(typed ?? now.stored);
    now.onLeave?.(typed ?? now.stored);
  }, [commit]);

  const onKeyDown = useCallback(
    (event: KeyboardEvent<HTMLElement>) => {
      const { multiline } = latest.current.options;
      if (event.key === 'Enter' && !multiline) {
        event.preventDefault();
        event.currentTarget.blur();
      } else if (event.key === 'Escape') {
        event.preventDefault();
        event.stopPropagation();
        setTyped(null);
        if (!multiline) event.currentTarget.blur();
      }
    },
    [setTyped],
  );

  return { value: draft ?? held.value, change, onKeyDown, leave, commit };
}
