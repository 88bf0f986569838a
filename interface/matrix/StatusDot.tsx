// A platform status as its dot: a mark of its own (StatusDot), or drawn by a
// pressable dot on itself (its face: `pdot-face` reads its data-status), so
// that a row of forty dots costs one element each. Each change of status is
// a landing, and `is-landed` plays the dot's ring once per change.
import { useLayoutEffect, useRef, useState } from 'react';
import type { TrackStatus } from '../store/catalog/catalogTypes';
import { replayClass } from './replayClass';

const LANDED = 'is-landed';

/** The classes of a pressable dot drawn on itself, after `landings` changes of status. */
export function dotFaceClass(landings: number): string {
  return landings > 0 ? `pdot-face ${LANDED}` : 'pdot-face';
}

/** Plays a face's landing from its start: the dot stays, so its class may be on it already. */
export function replayLanding(face: Element): void {
  replayClass(face, LANDED);
}

/** The changes of status one dot has shown. */
function useLandings(status: TrackStatus): number {
  const [seen, setSeen] = useState(status);
  const [landings, setLandings] = useState(0);
  if (seen !== status) {
    setSeen(status);
    setLandings(landings + 1);
  }
  return landings;
}

/** Keyed by its landings, so that each one mounts the mark afresh. */
export function StatusDot({ status }: { status: TrackStatus }) {
  const landings = useLandings(status);
  return (
    <span key={landings} className={`pdot pdot-${status}${landings > 0 ? ` ${LANDED}` : ''}`} aria-hidden="true">
      {status === 'rejected' ? '✕' : ''}
    </span>
  );
}

/** A lone pressable dot's face: its classes, and the ref on which each landing plays. */
export function useDotFace<T extends HTMLElement>(status: TrackStatus) {
  const face = useRef<T>(null);
  const landings = useLandings(status);
  useLayoutEffect(() => {
    if (landings > 0 && face.current) replayLanding(face.current);
  }, [landings]);
  return { ref: face, className: dotFaceClass(landings) };
}
