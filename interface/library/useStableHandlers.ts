// Handlers that keep their identity while calling what was given last: a
// memoised component fed with them re-renders only for what it shows.
import { useMemo, useRef } from 'react';

type Handlers = Record<string, (...args: never[]) => unknown>;

/** `handlers` must name the same keys on every render. */
export function useStableHandlers<T extends Handlers>(handlers: T): T {
  const latest = useRef(handlers);
  latest.current = handlers;
  return useMemo(
    () =>
      Object.fromEntries(
        Object.keys(latest.current).map((key) => [key, (...args: never[]) => latest.current[key](...args)]),
      ) as T,
    [],
  );
}
