// One object of functions that stays the same for the component's life and
// always runs the latest ones given, so that its readers re-render only when
// the data they read changes.
import { useRef, useState } from 'react';

type Functions<T> = { [K in keyof T]: (...args: never[]) => unknown };

/** The forwarders are made once, from the keys of the first object given. */
export function useStableFunctions<T extends Functions<T>>(latest: T): T {
  const current = useRef(latest);
  current.current = latest;
  const [stable] = useState(() => {
    const forwarders: Partial<Record<keyof T, unknown>> = {};
    for (const key of Object.keys(latest) as (keyof T)[]) {
      forwarders[key] = (...args: never[]) => current.current[key](...args);
    }
    return forwarders as T;
  });
  return stable;
}
