// Keys of inline text fields: Enter leaves (and the blur commits), Escape
// restores the old value even though leaving the field commits.
import { useCallback, useRef, type KeyboardEvent } from 'react';

export function useInlineEdit(revert: () => void) {
  const reverted = useRef(false);
  const revertRef = useRef(revert);
  revertRef.current = revert;

  const onKeyDown = useCallback((event: KeyboardEvent<HTMLElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      event.currentTarget.blur();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      reverted.current = true;
      revertRef.current();
      event.currentTarget.blur();
    }
  }, []);

  /** Wraps the commit: the first call after an Escape reverts again instead. */
  const commit = useCallback(
    <Args extends unknown[]>(save: (...args: Args) => void) =>
      (...args: Args) => {
        if (reverted.current) {
          reverted.current = false;
          revertRef.current();
          return;
        }
        save(...args);
      },
    [],
  );

  return { onKeyDown, commit };
}
