// The Platforms facet: platforms on the left, statuses on the right, and a
// hint that says what the choice means.
import { useState } from 'react';
import { translate } from '../../i18n';
import { TRACK_STATUSES, type Platform, type TrackStatus } from '../../store/catalog/catalogTypes';
import { FacetRow } from './FacetRow';
import { statusLabel } from '../../matrix/statusInfo';

const NOT_LIVE: readonly TrackStatus[] = TRACK_STATUSES.filter((status) => status !== 'uploaded');
const LIVE: readonly TrackStatus[] = ['uploaded'];

const sameSet = (a: readonly string[], b: readonly string[]) => a.length === b.length && a.every((value) => b.includes(value));
const toggled = <T,>(values: readonly T[], value: T): T[] => (values.includes(value) ? values.filter((entry) => entry !== value) : [...values, value]);

export interface PlatformStatusPanelProps {
  platforms: readonly Platform[];
  platformIds: readonly string[];
  statuses: readonly TrackStatus[];
  onChange(platformIds: string[], statuses: TrackStatus[]): void;
}

function hintOf(platformIds: readonly string[], statuses: readonly TrackStatus[]): string {
  if (platformIds.length > 0 && statuses.length === 0) return translate('Pick a status too — platforms alone match every track.');
  if (platformIds.length === 0 && statuses.length > 0) return translate('Any platform in one of the chosen statuses. Pick platforms to narrow it.');
  return translate('Show tracks where the chosen platform(s) are in one of the chosen statuses — e.g. “not live yet on Pond5”.');
}

export function PlatformStatusPanel({ platforms, platformIds, statuses, onChange }: PlatformStatusPanelProps) {
  const [filter, setFilter] = useState('');
  const needle = filter.trim().toLowerCase();
  const shown = platforms.filter((platform) => platform.name.toLowerCase().includes(needle));
  const preset = (label: string, set: readonly TrackStatus[]) => (
    <FacetRow label={label} on={sameSet(statuses, set)} onToggle={() => onChange([...platformIds], sameSet(statuses, set) ? [] : [...set])} />
  );
  return (
    <>
      <p className="facet-hint">{hintOf(platformIds, statuses)}</p>
      <div className="facet-columns">
        <div className="facet-column">
          <h3 className="facet-column-title">{translate('Platform')}</h3>
          <input className="kit-input facet-search" placeholder={translate('Search…')} aria-label={translate('Search…')} value={filter} onChange={(event) => setFilter(event.target.value)} />
          <div className="facet-panel-rows facet-panel-scroll" role="menu">
            {shown.map((platform) => (
              <FacetRow key={platform.id} label={platform.name} on={platformIds.includes(platform.id)} onToggle={() => onChange(toggled(platformIds, platform.id), [...statuses])} />
            ))}
            {shown.length === 0 && <p className="facet-empty">{translate('No matches')}</p>}
          </div>
        </div>
        <div className="facet-column">
          <h3 className="facet-column-title">{translate('Status')}</h3>
          <div className="facet-panel-rows facet-presets" role="menu">
            {preset(translate('Not live yet'), NOT_LIVE)}
            {preset(translate('Live'), LIVE)}
          </div>
          <div className="facet-panel-rows" role="menu">
            {TRACK_STATUSES.map((status) => (
              <FacetRow key={status} label={statusLabel(status)} dot={status} on={statuses.includes(status)} onToggle={() => onChange([...platformIds], toggled(statuses, status))} />
            ))}
          </div>
        </div>
      </div>
      {(platformIds.length > 0 || statuses.length > 0) && (
        <div className="facet-panel-foot">
          <button type="button" className="kit-button" onClick={() => onChange([], [])}>
            {translate('Clear')}
          </button>
        </div>
      )}
    </>
  );
}
