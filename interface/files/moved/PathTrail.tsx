// A path as a trail of folder names that drops leading folders until it fits.
import { useLayoutEffect, useRef, useState } from 'react';
import { useClientWidth } from '../../kit/useClientWidth';
import { formatPathTrail } from './pathTrail';

export function PathTrail({ segments, title }: { segments: readonly string[]; title: string }) {
  const [start, setStart] = useState(0);
  const box = useRef<HTMLSpanElement>(null);
  const width = useClientWidth(box);
  const key = segments.join('\u0000');

  useLayoutEffect(() => setStart(0), [key, width]);
  useLayoutEffect(() => {
    const element = box.current;
    if (element && element.scrollWidth > element.clientWidth && start < segments.length - 1) setStart(start + 1);
  }, [start, segments.length, key, width]);

  return (
    <span ref={box} className="relink-trail" title={title}>
      {formatPathTrail(segments, start)}
    </span>
  );
}
