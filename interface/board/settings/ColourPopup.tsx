// The pop-up of a stage's colour mark: the twelve swatches and "No colour",
// below the mark (above it when there is no room), kept inside the window.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { translate } from '../../i18n';
import { stageColorVars, stagePalette } from '../stagePalette';

const POPUP = { width: 308, height: 92, gap: 6, margin: 12 };

/** Where the pop-up goes for a mark's box in a window of the given size. */
export function colourPopupPlace(mark: { left: number; top: number; bottom: number }, view: { width: number; height: number }): { left: number; top: number } {
  const left = Math.min(Math.max(POPUP.margin, mark.left), view.width - POPUP.width - POPUP.margin);
  const below = mark.bottom + POPUP.gap;
  const top = below + POPUP.height > view.height - POPUP.margin ? mark.top - POPUP.gap - POPUP.height : below;
  return { left, top: Math.max(POPUP.margin, top) };
}

export function ColourPopup({ anchor, current, onPick, onClose }: { anchor: HTMLElement; current: number; onPick(color: number): void; onClose(): void }) {
  const popup = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  useLayoutEffect(() => {
    setPlace(colourPopupPlace(anchor.getBoundingClientRect(), { width: window.innerWidth, height: window.innerHeight }));
    popup.current?.querySelector<HTMLElement>('[aria-pressed="true"]')?.focus();
  }, [anchor]);
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') {
        event.stopPropagation();
        onClose();
      }
    };
    const onPress = (event: PointerEvent) => {
      if (!popup.current?.contains(event.target as Node) && event.target !== anchor) onClose();
    };
    const onScroll = (event: Event) => {
      if (!popup.current?.contains(event.target as Node)) onClose();
    };
    window.addEventListener('keydown', onKey, true);
    window.addEventListener('pointerdown', onPress, true);
    window.addEventListener('scroll', onScroll, true);
    return () => {
      window.removeEventListener('keydown', onKey, true);
      window.removeEventListener('pointerdown', onPress, true);
      window.removeEventListener('scroll', onScroll, true);
    };
  }, [anchor, onClose]);
  return createPortal(
    <div ref={popup} className="wip-colours" role="dialog" aria-label={translate('Choose a colour')} style={place ?? { visibility: 'hidden' }}>
      {stagePalette.map((colour) => (
        <button
          key={colour.index}
          type="button"
          className="wip-swatch"
          style={stageColorVars(colour.index)}
          aria-label={colour.name()}
          title={colour.name()}
          aria-pressed={colour.index === current}
          onClick={() => onPick(colour.index)}
        />
      ))}
      <button type="button" className="wip-no-colour" aria-pressed={current === 0} onClick={() => onPick(0)}>
        {translate('No colour')}
      </button>
    </div>,
    document.body,
  );
}
