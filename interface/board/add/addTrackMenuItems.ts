// The sidebar's add menu: one track by hand, a folder of tracks, a table.
import { translate } from '../../i18n';
import type { MenuItem } from '../../kit/menuItems';
import { bindingOf } from '../../shortcuts/bindings';

export function addTrackMenuItems(actions: { newTrack(): void; fromFolder(): void; importTable(): void }): MenuItem[] {
  return [
    { id: 'new-track', label: translate('New track'), hint: bindingOf('new-track') ?? undefined, onSelect: actions.newTrack },
    { id: 'from-folder', label: translate('Tracks from a folder…'), onSelect: actions.fromFolder },
    { id: 'import', label: translate('Import a table…'), onSelect: actions.importTable },
  ];
}
