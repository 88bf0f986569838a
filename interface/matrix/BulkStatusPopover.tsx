// "Set status…" of the bulk bar: which platforms, which status, and the
// apply button that says what it will do.
import { translate } from '../i18n';
import { platformShortCode } from '../library/platformShortCode';
import type { Platform, TrackStatus } from '../store/catalog/catalogTypes';
import { bulkStatusText } from './statusChanges';
import { StatusDot } from './StatusDot';
import { statusCycle, statusLabel } from './statusInfo';

export interface BulkStatusChoice {
  platformIds: ReadonlySet<string>;
  status: TrackStatus | null;
}

export const noBulkChoice: BulkStatusChoice = { platformIds: new Set(), status: null };

export interface BulkStatusPopoverProps {
  platforms: readonly Platform[];
  trackCount: number;
  choice: BulkStatusChoice;
  running: boolean;
  onChoice(choice: BulkStatusChoice): void;
  onApply(): void;
}

export function bulkApplyText(choice: BulkStatusChoice, platforms: readonly Platform[], trackCount: number, running: boolean): string {
  if (running) return translate('Applying…');
  if (choice.platformIds.size === 0) return translate('Pick at least one platform');
  if (choice.status === null) return translate('Pick a status');
  return bulkStatusText(choice.status, platforms.filter((platform) => choice.platformIds.has(platform.id)), trackCount, false);
}

export function BulkStatusPopover({ platforms, trackCount, choice, running, onChoice, onApply }: BulkStatusPopoverProps) {
  const allChosen = platforms.length > 0 && platforms.every((platform) => choice.platformIds.has(platform.id));
  const togglePlatform = (id: string) => {
    const platformIds = new Set(choice.platformIds);
    if (platformIds.has(id)) platformIds.delete(id);
    else platformIds.add(id);
    onChoice({ ...choice, platformIds });
  };
  const ready = choice.platformIds.size > 0 && choice.status !== null && !running;
  return (
    <div className="bulk-popover bulk-status" role="dialog" aria-label={translate('Set a status on the selected tracks')}>
      <div className="bulk-status-head">
        <span className="bulk-status-heading">{translate('On which platforms')}</span>
        <button
          type="button"
          className="bulk-status-toggle"
          onClick={() => onChoice({ ...choice, platformIds: allChosen ? new Set() : new Set(platforms.map((platform) => platform.id)) })}
        >
          {allChosen ? translate('None') : translate('All in this list')}
        </button>
      </div>
      <div className="bulk-status-platforms">
        {platforms.map((platform) => (
          <label key={platform.id} className="bulk-status-platform">
            <input type="checkbox" checked={choice.platformIds.has(platform.id)} onChange={() => togglePlatform(platform.id)} />
            <span className="bulk-status-name">{platform.name}</span>
            <span className="bulk-status-code">{platformShortCode(platform)}</span>
          </label>
        ))}
      </div>
      <span className="bulk-status-heading">{translate('Set to')}</span>
      <div className="bulk-status-chips" role="group" aria-label={translate('Set to')}>
        {statusCycle.map((status) => (
          <button
            key={status}
            type="button"
            className="bulk-status-chip"
            aria-pressed={choice.status === status}
            onClick={() => onChoice({ ...choice, status: choice.status === status ? null : status })}
          >
            <StatusDot status={status} />
            {statusLabel(status)}
          </button>
        ))}
      </div>
      <button type="button" className="kit-button is-accent bulk-status-apply" disabled={!ready} onClick={onApply}>
        {bulkApplyText(choice, platforms, trackCount, running)}
      </button>
    </div>
  );
}
