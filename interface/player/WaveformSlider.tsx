import { useEffect, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent, type PointerEvent } from 'react';
import { formatClock, formatDurationWords } from '../format/durations';
import { translate } from '../i18n/translate';
import { snapToPixel } from '../shell/pixels';
import { drawWaveform, waveformColours } from './drawWaveform';
import { handleSeekKey, playerStore } from './playerStore';
import { shownLength, type PlayerState } from './playerState';
import { useElementWidth } from './useElementWidth';
import { waveBars } from './waveBars';

/** The position as a waveform the user clicks, drags and moves with keys. */
export function WaveformSlider({ s }: { s: PlayerState }) {
  const slider = useRef<HTMLDivElement>(null);
  const canvas = useRef<HTMLCanvasElement>(null);
  const width = useElementWidth(slider);
  const [hover, setHover] = useState<number | null>(null);
  const [dragging, setDragging] = useState(false);
  const [ratio, setRatio] = useState(() => globalThis.devicePixelRatio || 1);

  const length = shownLength(s);
  const progress = length > 0 ? Math.min(1, s.position / length) : 0;
  const off = s.problem !== null || s.trackId === null;
  const count = Math.floor(width / 4);
  const roundedLength = Math.round(length);
  const bars = useMemo(() => waveBars(s.peaks, count, roundedLength), [s.peaks, count, roundedLength]);

  useEffect(() => {
    const query = matchMedia(`(resolution: ${ratio}dppx)`);
    const onChange = () => setRatio(globalThis.devicePixelRatio || 1);
    query.addEventListener('change', onChange);
    return () => query.removeEventListener('change', onChange);
  }, [ratio]);

  useLayoutEffect(() => {
    const holder = slider.current;
    const element = canvas.current;
    if (!holder || !element) return;
    // Edges rounded outward to whole device pixels; the backing store is the size in device pixels.
    const box = holder.getBoundingClientRect();
    const left = Math.floor(box.left * ratio);
    const right = Math.ceil(box.right * ratio);
    const top = Math.floor(box.top * ratio);
    const bottom = Math.ceil(box.bottom * ratio);
    element.style.left = `${left / ratio - box.left}px`;
    element.style.top = `${top / ratio - box.top}px`;
    element.style.width = `${(right - left) / ratio}px`;
    element.style.height = `${(bottom - top) / ratio}px`;
    if (element.width !== right - left) element.width = right - left;
    if (element.height !== bottom - top) element.height = bottom - top;
    const context = element.getContext('2d');
    if (!context) return;
    drawWaveform(
      context,
      element.width,
      element.height,
      { bars, progress, hover, off, lengthKnown: length > 0 },
      waveformColours(element),
    );
  }, [bars, width, progress, hover, off, length, ratio]);

  const fractionAt = (clientX: number): number => {
    const box = slider.current!.getBoundingClientRect();
    return box.width > 0 ? Math.min(1, Math.max(0, (clientX - box.left) / box.width)) : 0;
  };
  const usable = !off && length > 0;

  const onPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    if (event.button !== 0 || !usable) return;
    event.currentTarget.setPointerCapture(event.pointerId);
    setDragging(true);
    playerStore.seek(fractionAt(event.clientX) * length);
  };
  const onPointerMove = (event: PointerEvent<HTMLDivElement>) => {
    const fraction = fractionAt(event.clientX);
    setHover(fraction);
    if (dragging && usable) playerStore.seek(fraction * length);
  };
  const endDrag = () => setDragging(false);
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (off || event.altKey || event.ctrlKey || event.metaKey) return;
    if (handleSeekKey(event.key, length)) {
      event.preventDefault();
      event.stopPropagation();
    }
  };

  const valueText =
    length > 0
      ? translate('{a} of {b}', { a: formatDurationWords(s.position), b: formatDurationWords(length) })
      : formatDurationWords(s.position);
  const bubbleLeft = hover !== null && width > 0 ? snapToPixel(hover * width) : 0;

  return (
    <div
      ref={slider}
      className={`ply-wave${off ? ' is-off' : ''}${dragging ? ' is-dragging' : ''}`}
      role="slider"
      aria-label={translate('Position')}
      aria-valuemin={0}
      aria-valuemax={roundedLength}
      aria-valuenow={Math.round(s.position)}
      aria-valuetext={valueText}
      aria-disabled={off || undefined}
      tabIndex={off ? -1 : 0}
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={endDrag}
      onPointerCancel={endDrag}
      onPointerLeave={() => !dragging && setHover(null)}
      onLostPointerCapture={endDrag}
      onKeyDown={onKeyDown}
    >
      <canvas ref={canvas} className="ply-wave-canvas" aria-hidden="true" />
      {hover !== null && usable && (
        <>
          <span className="ply-wave-ghost" style={{ transform: `translateX(${bubbleLeft}px)` }} aria-hidden="true" />
          <span className="ply-wave-bubble" style={{ left: `${bubbleLeft}px` }} aria-hidden="true">
            {formatClock(hover * length)}
          </span>
        </>
      )}
    </div>
  );
}
