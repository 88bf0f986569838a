// The menus of the Library's header: the "Track" heading's sorts, a platform
// code's filter, status and hiding items, and a field heading's hide item,
// each ending with the column items.
import type { MouseEvent } from 'react';
import type { FieldRecord } from '../fields/placement';
import { translate } from '../i18n';
import type { OpenContextMenu } from '../kit/ContextMenu';
import type { MenuItem } from '../kit/menuItems';
import type { CatalogDb } from '../store/db/catalogDb';
import type { Platform, TrackStatus } from '../store/catalog/catalogTypes';
import { setPlatformHidden } from '../store/catalog/platforms';
import type { FacetState } from './filters/facets';
import { platformHeaderMenuItems, sortMenuItems } from './rowMenu';
import type { SortState } from './rowOrder';

export interface HeaderMenusContext {
  db: CatalogDb;
  openMenu: OpenContextMenu;
  sort: SortState;
  setSort(sort: SortState): void;
  /** Whether the view sorts by catalogue number too. */
  byNumber: boolean;
  facets: FacetState;
  setFacets(facets: FacetState): void;
  selectedCount: number;
  setForSelected(platform: Platform, status: TrackStatus): void;
  hideField(key: string): void;
  columnItems(): MenuItem[];
  reload(): Promise<void> | void;
  toast(text: string): void;
  openSettings(tab: string): void;
}

export function headerMenus(context: HeaderMenusContext) {
  const { openMenu, columnItems } = context;
  /**
   * Hiding a platform writes it hidden in the catalogue, then reloads and
   * says where to bring it back; a failed write is a message only.
   */
  const hide = (platform: Platform) =>
    void setPlatformHidden(context.db, platform.id, true)
      .then(async () => {
        await context.reload();
        context.toast(translate('{name} hidden — bring it back in Settings → Platforms.', { name: platform.name }));
      })
      .catch((error: unknown) => context.toast(translate('Couldn’t hide the platform — {error}', { error: String(error) })));
  return {
    onSortMenu: (event: MouseEvent) =>
      openMenu(event, {
        title: translate('Track'),
        items: [...sortMenuItems({ sort: context.sort, byNumber: context.byNumber, setSort: context.setSort }), ...columnItems()],
      }),
    onPlatformMenu: (event: MouseEvent, platform: Platform) =>
      openMenu(event, {
        title: platform.name,
        items: platformHeaderMenuItems({
          platform,
          facets: context.facets,
          selectedCount: context.selectedCount,
          setFacets: context.setFacets,
          setForSelected: (status) => context.setForSelected(platform, status),
          hide: () => hide(platform),
          openSettings: () => context.openSettings('platforms'),
        }),
      }),
    onFieldMenu: (event: MouseEvent, field: FieldRecord) =>
      openMenu(event, {
        title: field.name,
        items: [{ id: 'hide', label: translate('Hide “{name}”', { name: field.name }), onSelect: () => context.hideField(field.key) }, ...columnItems()],
      }),
  };
}
