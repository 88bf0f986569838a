// The BPM facet: "No BPM", or a range typed as From and To.
import { useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import type { BpmRange } from './facets';
import { FacetRow } from './FacetRow';

export interface BpmFacetPanelProps {
  range: BpmRange | null;
  noBpm: boolean;
  noBpmCount: number;
  countInRange(range: BpmRange): number;
  onRange(range: BpmRange | null): void;
  onNoBpm(on: boolean): void;
}

/** A typed bound: a decimal comma accepted; blank or not a number is no bound. */
function boundOf(text: string): number | null {
  const value = Number(text.trim().replace(',', '.'));
  return text.trim() === '' || !Number.isFinite(value) ? null : value;
}

export function BpmFacetPanel({ range, noBpm, noBpmCount, countInRange, onRange, onNoBpm }: BpmFacetPanelProps) {
  const [from, setFrom] = useState(range?.min?.toString() ?? '');
  const [to, setTo] = useState(range?.max?.toString() ?? '');
  const typed = (nextFrom: string, nextTo: string) => {
    setFrom(nextFrom);
    setTo(nextTo);
    const min = boundOf(nextFrom);
    const max = boundOf(nextTo);
    onRange(min === null && max === null ? null : { min, max });
  };
  return (
    <>
      <div className="facet-panel-rows" role="menu">
        <FacetRow
          label={translate('No BPM')}
          count={noBpmCount}
          on={noBpm}
          onToggle={() => {
            if (!noBpm) {
              setFrom('');
              setTo('');
            }
            onNoBpm(!noBpm);
          }}
        />
      </div>
      <div className="facet-bpm">
        <label className="facet-bpm-field">
          <span>{translate('From')}</span>
          <input className="kit-input" inputMode="decimal" aria-label={translate('BPM from')} value={from} onChange={(event) => typed(event.target.value, to)} />
        </label>
        <label className="facet-bpm-field">
          <span>{translate('To')}</span>
          <input className="kit-input" inputMode="decimal" aria-label={translate('BPM to')} value={to} onChange={(event) => typed(from, event.target.value)} />
        </label>
      </div>
      {range && (
        <p className="facet-hint">{translatePlural(countInRange(range), '{n} track in this range', '{n} tracks in this range')}</p>
      )}
    </>
  );
}
