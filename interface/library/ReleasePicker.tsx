// "Add to release…": the picker of releases for the selection or a row's
// tracks, with a create entry for a new one.
import { translate } from '../i18n';
import { PickerPopover } from '../kit/PickerPopover';
import { releaseKindLabel } from '../releases/releaseKind';
import type { Release } from '../store/catalog/releases';

export interface ReleasePick {
  anchor: HTMLElement | null;
  ids: string[];
  /** Opened from a row's menu rather than from the bulk bar. */
  fromRow: boolean;
}

export interface ReleasePickerProps {
  pick: ReleasePick;
  releases: readonly Release[];
  onAdd(ids: string[], release: { id: string } | { title: string }): void;
  onClose(): void;
}

export function ReleasePicker({ pick, releases, onAdd, onClose }: ReleasePickerProps) {
  return (
    <PickerPopover
      anchor={pick.anchor}
      label={pick.fromRow ? translate('Add to a release') : translate('Add the selected tracks to a release')}
      placeholder={translate('Find or name a release…')}
      items={releases.map((release) => ({ id: release.id, label: release.title, meta: releaseKindLabel(release.kind) }))}
      createLabel={(title) => translate('+ New release “{title}”', { title })}
      emptyNote={translate('No releases yet — type a name to start one.')}
      onPick={(item) => {
        onAdd(pick.ids, { id: item.id });
        onClose();
      }}
      onCreate={(title) => {
        onAdd(pick.ids, { title });
        onClose();
      }}
      onClose={onClose}
    />
  );
}
