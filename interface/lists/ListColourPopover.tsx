// The list colour popover: the eight palette colours, a custom colour, and
// while it is custom the hue slider.
import { useEffect, useLayoutEffect, useRef, useState, type CSSProperties } from 'react';
import { translate } from '../i18n';
import { hueColor, hueGradient, listPalette, listPaletteNames } from '../fields/listColours';
import { colourPopoverPlace } from './listEditorModel';

export interface ListColourPopoverProps {
  button: HTMLElement;
  color: string | null;
  hue: number;
  customOn: boolean;
  /** A palette colour, chosen: the popover closes. */
  onChoose(color: string): void;
  /** The custom colour at the current hue. */
  onCustom(color: string): void;
  onHue(hue: number, color: string): void;
  onClose(): void;
}

export function ListColourPopover({ button, color, hue, customOn, onChoose, onCustom, onHue, onClose }: ListColourPopoverProps) {
  const popover = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  const names = listPaletteNames();

  useLayoutEffect(() => {
    const box = button.getBoundingClientRect();
    setPlace(colourPopoverPlace(box, { width: window.innerWidth, height: window.innerHeight }, customOn));
  }, [button, customOn]);

  useEffect(() => {
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node;
      if (!popover.current?.contains(target) && !button.contains(target)) onClose();
    };
    const onScroll = (event: Event) => {
      if (!popover.current?.contains(event.target as Node)) onClose();
    };
    document.addEventListener('mousedown', onPress, true);
    window.addEventListener('scroll', onScroll, true);
    return () => {
      document.removeEventListener('mousedown', onPress, true);
      window.removeEventListener('scroll', onScroll, true);
    };
  }, [button, onClose]);

  return (
    <div
      ref={popover}
      className="lists-colour-popover"
      role="dialog"
      aria-label={translate('Choose a colour')}
      style={place ? { left: place.left, top: place.top } : { visibility: 'hidden' }}
    >
      <div className="lists-colour-title">{translate('Choose a colour')}</div>
      <div className="lists-colour-swatches">
        {listPalette.map((swatch, at) => (
          <button
            key={swatch}
            type="button"
            className={`lists-colour-swatch${color === swatch ? ' is-on' : ''}`}
            style={{ '--swatch': swatch } as CSSProperties}
            aria-label={names[at]}
            aria-pressed={color === swatch}
            data-tip={names[at]}
            onClick={() => onChoose(swatch)}
          />
        ))}
        <button
          type="button"
          className={`lists-colour-swatch is-custom${customOn ? ' is-on' : ''}`}
          style={{ '--swatch': hueColor(hue) } as CSSProperties}
          aria-label={translate('Custom colour')}
          aria-pressed={customOn}
          data-tip={translate('Custom colour')}
          onClick={() => onCustom(hueColor(hue))}
        />
      </div>
      {customOn && (
        <label className="lists-hue">
          <span className="kit-field-label">{translate('Hue')}</span>
          <input
            type="range"
            min={0}
            max={360}
            step={1}
            value={hue}
            className="lists-hue-slider"
            style={{ '--hue-track': hueGradient } as CSSProperties}
            aria-label={translate('Hue')}
            aria-valuetext={translate('{hue} degrees', { hue })}
            onChange={(event) => {
              const next = Number(event.target.value);
              onHue(next, hueColor(next));
            }}
          />
        </label>
      )}
    </div>
  );
}
