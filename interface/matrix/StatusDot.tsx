// A platform status as its dot. Each change of status counts a landing and
// re-mounts the dot with `is-landed`, so its ring plays once per change.
import { useState } from 'react';
import type { TrackStatus } from '../store/catalog/catalogTypes';

/** The dot's mark after `landings` changes of status; keyed so that each landing mounts it afresh. */
export function statusDotMark(status: TrackStatus, landings: number) {
  return (
    <span key={landings} className={`pdot pdot-${status}${landings > 0 ? ' is-landed' : ''}`} aria-hidden="true">
      {status === 'rejected' ? '✕' : ''}
    </span>
  );
}

export function StatusDot({ status }: { status: TrackStatus }) {
  const [seen, setSeen] = useState(status);
  const [landings, setLandings] = useState(0);
  if (seen !== status) {
    setSeen(status);
    setLandings(landings + 1);
  }
  return statusDotMark(status, landings);
}
