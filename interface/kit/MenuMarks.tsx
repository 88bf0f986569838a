// The small marks a menu item may carry before its label.
import type { TrackStatus } from '../store/catalog/catalogTypes';
import type { MenuSwatch } from './menuItems';

/** A platform status as its coloured dot; the rejected dot carries a cross. */
export function StatusDot({ status }: { status: TrackStatus }) {
  return (
    <span className={`pdot pdot-${status}`} aria-hidden="true">
      {status === 'rejected' ? '✕' : ''}
    </span>
  );
}

export function MenuSwatchMark({ swatch }: { swatch: MenuSwatch }) {
  const className = `kit-swatch kit-swatch-${swatch.shape}${swatch.color === null ? ' is-none' : ''}`;
  if (swatch.shape === 'tray') {
    return (
      <svg className={className} viewBox="0 0 16 16" aria-hidden="true" style={{ color: swatch.color ?? undefined }}>
        <path d="M2 9.5 4 3.5h8l2 6V13H2z M2 9.5h3.5l1 1.5h3l1-1.5H14" fill="none" stroke="currentColor" strokeWidth="1.4" strokeLinejoin="round" />
      </svg>
    );
  }
  return <span className={className} aria-hidden="true" style={{ background: swatch.color ?? undefined }} />;
}
