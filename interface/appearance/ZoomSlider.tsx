// The interface size in the view header: 80 to 150 per cent, following
// every change made elsewhere (keys, menu, settings).
import { useEffect, useState, type CSSProperties } from 'react';
import { translate } from '../i18n';
import { comboHint } from '../kit/keyText';
import { useShortcuts } from '../shortcuts/useShortcuts';
import { currentZoom, setZoom, ZOOM_EVENT, ZOOM_MAX, ZOOM_MIN } from './appearance';

/** The filled share of the track, in per cent. */
export function zoomFill(zoom: number): number {
  return ((zoom - ZOOM_MIN) / (ZOOM_MAX - ZOOM_MIN)) * 100;
}

// The tip names the keys these commands have now, rebindings included.
const ZOOM_COMMANDS = ['zoom-in', 'zoom-out', 'zoom-reset'] as const;

export function ZoomSlider() {
  const [zoom, setShown] = useState(currentZoom);
  useEffect(() => {
    const follow = (event: Event) => setShown((event as CustomEvent<number>).detail);
    window.addEventListener(ZOOM_EVENT, follow);
    return () => window.removeEventListener(ZOOM_EVENT, follow);
  }, []);
  const bindings = useShortcuts();
  const keys = ZOOM_COMMANDS.flatMap((id) => (bindings[id] ? [comboHint(bindings[id])] : [])).join('  ');
  const tip = keys ? translate('Interface size — {zoom}%  ·  {keys}', { zoom, keys }) : translate('Interface size — {zoom}%', { zoom });
  return (
    <input
      type="range"
      className="pq-zoom"
      min={ZOOM_MIN}
      max={ZOOM_MAX}
      step={1}
      value={zoom}
      aria-label={translate('Interface size')}
      aria-valuetext={translate('{zoom} percent', { zoom })}
      data-tip={tip}
      style={{ '--fill': zoomFill(zoom) } as CSSProperties}
      onChange={(event) => setZoom(event.currentTarget.value)}
    />
  );
}
