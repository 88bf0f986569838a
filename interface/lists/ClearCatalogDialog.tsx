// Clearing the catalogue: its tracks only, or everything back to day one,
// with what goes and what stays counted out.
import { useState } from 'react';
import { translate, translateCount } from '../i18n';
import { ConfirmDialog } from '../kit/ConfirmDialog';
import './lists.css';

export type ClearScope = 'tracks' | 'all';

export interface CatalogCounts {
  tracks: number;
  platforms: number;
  lists: number;
  fields: number;
  vocabularies: number;
}

export interface ClearCatalogDialogProps {
  counts: CatalogCounts;
  onCancel(): void;
  onConfirm(scope: ClearScope): void;
}

/** What goes, counted: "{tracks}, with …" or "{tracks} and their releases, {platforms}, …". */
export function deletedText(scope: ClearScope, counts: CatalogCounts): string {
  const tracks = translateCount(counts.tracks, 'track', 'tracks');
  if (scope === 'tracks') return translate('{tracks}, with their statuses, tags, versions, releases and field values.', { tracks });
  return translate('{tracks} and their releases, {platforms}, {lists}, {fields} and {vocabs} — plus your column order and favorites.', {
    tracks,
    platforms: translateCount(counts.platforms, 'platform', 'platforms'),
    lists: translateCount(counts.lists, 'list', 'lists'),
    fields: translateCount(counts.fields, 'custom field', 'custom fields'),
    vocabs: translateCount(counts.vocabularies, 'custom vocabulary', 'custom vocabularies'),
  });
}

export function ClearCatalogDialog({ counts, onCancel, onConfirm }: ClearCatalogDialogProps) {
  const [scope, setScope] = useState<ClearScope>('tracks');
  const chips: Array<[ClearScope, string]> = [
    ['tracks', translate('Tracks only')],
    ['all', translate('Everything')],
  ];
  return (
    <ConfirmDialog
      title={translate('Clear catalog')}
      className="lists-clear"
      confirmLabel={scope === 'tracks' ? translate('Clear tracks') : translate('Reset everything')}
      initialFocus="cancel"
      onCancel={onCancel}
      onConfirm={() => onConfirm(scope)}
    >
      <h3 className="lists-section-title">{translate('What to clear')}</h3>
      <div className="kit-chips" role="radiogroup" aria-label={translate('What to clear')}>
        {chips.map(([value, label]) => (
          <button
            key={value}
            type="button"
            role="radio"
            aria-checked={scope === value}
            className={`kit-chip${scope === value ? ' is-on' : ''}`}
            onClick={() => setScope(value)}
          >
            {label}
          </button>
        ))}
      </div>
      <dl className="lists-clear-facts">
        <dt>{translate('Deleted')}</dt>
        <dd>{deletedText(scope, counts)}</dd>
        <dt>{translate('Kept')}</dt>
        <dd>
          {scope === 'tracks'
            ? translate('Your platforms, lists, custom fields, vocabularies and column layout.')
            : translate('Nothing — the app starts as it did on day one, with one empty list.')}
        </dd>
      </dl>
      <p className="kit-dialog-note">
        {translate('A backup of the catalog is saved to the backups folder first, so this can be undone by hand if it turns out to be a mistake.')}
      </p>
    </ConfirmDialog>
  );
}
