// A collapsible zone of the track card; the card can open or close all at once.
import { createContext, useContext, useEffect, useId, useRef, useState, type ReactNode } from 'react';

export interface CardZonesValue {
  open: boolean;
  /** Changes whenever every zone should take `open`. */
  signal: number;
}

export const CardZonesContext = createContext<CardZonesValue | null>(null);

export interface CardZoneProps {
  id: string;
  /** The tour's anchor name, when a hint points at this zone. */
  hint?: string;
  title: string;
  action?: ReactNode;
  onOpenChange?(id: string, open: boolean): void;
  initiallyOpen?: boolean;
  children?: ReactNode;
}

export function CardZone({ id, hint, title, action, onOpenChange, initiallyOpen = true, children }: CardZoneProps) {
  const [open, setOpen] = useState(initiallyOpen);
  const zones = useContext(CardZonesContext);
  const body = useRef<HTMLDivElement>(null);
  const bodyId = useId();
  const report = useRef(onOpenChange);
  report.current = onOpenChange;
  const firstSignal = useRef(zones?.signal);

  useEffect(() => {
    if (zones && zones.signal !== firstSignal.current) {
      firstSignal.current = zones.signal;
      setOpen(zones.open);
    }
  }, [zones]);

  useEffect(() => {
    report.current?.(id, open);
  }, [id, open]);

  useEffect(() => () => report.current?.(id, true), [id]);

  useEffect(() => {
    if (body.current) body.current.inert = !open;
  }, [open]);

  return (
    <section className={`kit-zone${open ? ' is-open' : ''}`} data-zone={id} data-hint={hint}>
      <div className="kit-zone-head" data-fill-keep="">
        <button type="button" className="kit-zone-toggle" data-fill-pass="" aria-expanded={open} aria-pressed={open} aria-controls={bodyId} onClick={() => setOpen(!open)}>
          <span className="kit-zone-chevron" aria-hidden="true">
            ›
          </span>
          <span className="kit-zone-title">{title}</span>
        </button>
        {action && <div className="kit-zone-action">{action}</div>}
      </div>
      <div ref={body} id={bodyId} className="kit-zone-body">
        {children}
      </div>
    </section>
  );
}
