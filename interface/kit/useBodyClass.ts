// A class on the page's body while a component wants it, for styles that reach outside it.
import { useEffect } from 'react';

export function useBodyClass(name: string, on: boolean): void {
  useEffect(() => {
    document.body.classList.toggle(name, on);
    return () => document.body.classList.remove(name);
  }, [name, on]);
}
