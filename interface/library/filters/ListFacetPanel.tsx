// A facet of values (year, vocabularies, key, a custom vocabulary): pinned
// rows for no value and "Has key", a search over many options, one row each.
import { useState } from 'react';
import { translate } from '../../i18n';
import { FacetRow } from './FacetRow';
import type { FacetOption } from './facetOptions';

export interface ListFacetPanelProps {
  options: readonly FacetOption[];
  chosen: readonly string[];
  pinned: ReadonlyArray<{ value: string; label: string; count: number }>;
  /** More options than this show a search box. */
  searchFrom: number;
  onToggle(value: string): void;
  onClear(): void;
}

export function ListFacetPanel({ options, chosen, pinned, searchFrom, onToggle, onClear }: ListFacetPanelProps) {
  const [filter, setFilter] = useState('');
  const needle = filter.trim().toLowerCase();
  const shown = needle === '' ? options : options.filter((option) => option.label.toLowerCase().includes(needle));
  return (
    <>
      <div className="facet-panel-rows" role="menu">
        {pinned.map((row) => (
          <FacetRow key={row.value} label={row.label} count={row.count} on={chosen.includes(row.value)} onToggle={() => onToggle(row.value)} />
        ))}
      </div>
      {options.length > searchFrom && (
        <input
          className="kit-input facet-search"
          placeholder={translate('Search…')}
          aria-label={translate('Search…')}
          value={filter}
          autoFocus
          onChange={(event) => setFilter(event.target.value)}
        />
      )}
      <div className="facet-panel-rows facet-panel-scroll" role="menu">
        {shown.map((option) => (
          <FacetRow key={option.value} label={option.label} count={option.count} on={chosen.includes(option.value)} onToggle={() => onToggle(option.value)} />
        ))}
        {shown.length === 0 && <p className="facet-empty">{translate('No matches')}</p>}
      </div>
      {chosen.length > 0 && (
        <div className="facet-panel-foot">
          <button type="button" className="kit-button" onClick={onClear}>
            {translate('Clear')}
          </button>
        </div>
      )}
    </>
  );
}
