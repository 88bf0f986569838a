// A release's facts: who put it out, its date, its UPC and its link.
import { useRef, useState } from 'react';
import { translate } from '../i18n';
import { PickerPopover } from '../kit/PickerPopover';
import { datedValue } from '../format/partialDate';
import { DatePicker } from '../kit/DatePicker';
import { callCommand } from '../shell/host';
import type { Platform } from '../store/catalog/catalogTypes';
import type { Release } from '../store/catalog/releases';
import type { ReleaseChanges } from '../store/catalog/releaseWrites';
import { EditableValue } from './EditableValue';
import { linkAddress, shownLink } from './releaseRows';

export interface ReleaseFactsProps {
  release: Release;
  platforms: readonly Platform[];
  flash(message: string): void;
  save(changes: ReleaseChanges): Promise<boolean>;
  openPlatformSettings(): void;
}

const NO_PLATFORM_ITEM = '\u0000none';

export function ReleaseFacts({ release, platforms, flash, save, openPlatformSettings }: ReleaseFactsProps) {
  const [picking, setPicking] = useState(false);
  const platformButton = useRef<HTMLButtonElement>(null);
  const platform = platforms.find((candidate) => candidate.id === release.releasedBy) ?? null;
  const date = datedValue(release.releaseDate, release.datePrecision);

  const openLink = () => {
    if (!release.link) return;
    callCommand('plugin:opener|open_url', { url: linkAddress(release.link) }).catch((error: unknown) =>
      flash(translate('Couldn’t open the link — {err}', { err: error instanceof Error ? error.message : String(error) })),
    );
  };

  return (
    <dl className="rel-facts">
      <dt>{translate('Released by')}</dt>
      <dd>
        <button type="button" ref={platformButton} className={platform ? 'rel-value-text' : 'rel-value-empty'} onClick={() => setPicking(true)}>
          {platform ? platform.name : translate('Add platform')}
        </button>
        {picking && (
          <PickerPopover
            anchor={platformButton.current}
            label={translate('Released by — pick a platform')}
            placeholder={translate('Find a platform…')}
            items={[
              ...(release.releasedBy ? [{ id: NO_PLATFORM_ITEM, label: translate('No platform') }] : []),
              ...platforms.map((candidate) => ({ id: candidate.id, label: candidate.name })),
            ]}
            emptyNote={translate('No platform by that name.')}
            footer={{ label: translate('Not in your platforms? Add it in Settings → Platforms'), onSelect: openPlatformSettings }}
            onPick={(item) => {
              setPicking(false);
              void save({ releasedBy: item.id === NO_PLATFORM_ITEM ? null : item.id });
            }}
            onClose={() => setPicking(false)}
          />
        )}
      </dd>
      <dt>{translate('Date')}</dt>
      <dd>
        <DatePicker
          value={date}
          short
          placeholder={translate('Add date')}
          label={translate('Release date')}
          onPick={(picked) => void save(picked ? { releaseDate: picked.iso, datePrecision: picked.precision } : { releaseDate: null, datePrecision: null })}
        />
      </dd>
      <dt>{translate('UPC')}</dt>
      <dd>
        <EditableValue label={translate('UPC')} value={release.upc} emptyLabel={translate('Add UPC')} mono flash={flash} onSave={(upc) => save({ upc })} />
      </dd>
      <dt>
        {release.link ? (
          <button type="button" className="rel-link-label" aria-label={translate('Open the link: {link}', { link: release.link })} onClick={openLink}>
            {translate('Link')}
          </button>
        ) : (
          translate('Link')
        )}
      </dt>
      <dd>
        <EditableValue
          label={translate('Link')}
          value={release.link}
          shown={release.link ? shownLink(release.link) : undefined}
          emptyLabel={translate('Add link')}
          flash={flash}
          onSave={(link) => save({ link })}
        />
      </dd>
    </dl>
  );
}
