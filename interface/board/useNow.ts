// The time the board's untouched marks are reckoned from: now, again every
// hour, when the window comes back, and when the untouched setting changes.
import { useEffect, useState } from 'react';
import { UNTOUCHED_EVENT } from './untouched';

const HOUR_MS = 3_600_000;

export function useNow(): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const refresh = () => setNow(Date.now());
    const onVisible = () => document.visibilityState === 'visible' && refresh();
    const timer = setInterval(refresh, HOUR_MS);
    window.addEventListener('focus', refresh);
    window.addEventListener(UNTOUCHED_EVENT, refresh);
    document.addEventListener('visibilitychange', onVisible);
    return () => {
      clearInterval(timer);
      window.removeEventListener('focus', refresh);
      window.removeEventListener(UNTOUCHED_EVENT, refresh);
      document.removeEventListener('visibilitychange', onVisible);
    };
  }, []);
  return now;
}
