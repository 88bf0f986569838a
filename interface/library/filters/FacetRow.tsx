// One choice in a facet popover: a tick when on, an optional status dot, the label and the count.
import { StatusDot } from '../../kit/MenuMarks';
import { uiLocale } from '../../i18n';
import { formatCount } from '../../i18n/placeholders';
import type { TrackStatus } from '../../store/catalog/catalogTypes';

export interface FacetRowProps {
  label: string;
  on: boolean;
  count?: number;
  dot?: TrackStatus;
  onToggle(): void;
}

export function FacetRow({ label, on, count, dot, onToggle }: FacetRowProps) {
  return (
    <button type="button" role="menuitemcheckbox" aria-checked={on} className={`facet-row${on ? ' is-on' : ''}`} onClick={onToggle}>
      <span className="facet-tick" aria-hidden="true">{on ? '✓' : ''}</span>
      {dot && <StatusDot status={dot} />}
      <span className="facet-row-label">{label}</span>
      {count !== undefined && <span className="facet-row-count">{formatCount(count, uiLocale)}</span>}
    </button>
  );
}
