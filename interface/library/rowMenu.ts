// The Library's menus as items: a row's, the empty area's, the "Track"
// heading's sorts and a platform code's.
import type { CheckDefinition } from '../fields/checks';
import { translate, translatePlural } from '../i18n';
import { SEPARATOR, type MenuAction, type MenuItem } from '../kit/menuItems';
import { TRACK_STATUSES, type CatalogList, type CatalogTrack, type Platform, type TrackStatus } from '../store/catalog/catalogTypes';
import { hasTagWords } from './allTags';
import { isCheckDone } from './bulkCheck';
import type { FacetState } from './filters/facets';
import { statusLabel } from '../matrix/statusInfo';
import { noSort, type SortKey, type SortState } from './rowOrder';

export interface RowMenuContext {
  tracks: readonly CatalogTrack[];
  openTrackId: string | null;
  otherLists: readonly CatalogList[];
  checks: readonly CheckDefinition[];
  /** The platforms the list shows; the "Status" submenu needs some. */
  platforms: readonly Platform[];
  setStatus(tracks: readonly CatalogTrack[], platform: Platform, status: TrackStatus): void;
  /** A key hint of a command as the bindings say now, in macOS glyphs, or null without one. */
  keyHint(command: string): string | undefined;
  open(id: string): void;
  setCheck(tracks: readonly CatalogTrack[], check: CheckDefinition, done: boolean): void;
  addToRelease(): void;
  moveTo(listId: string): void;
  backToInProgress(): void;
  duplicate(): void;
  copy(text: string, label: string): void;
  copyAllTags(track: CatalogTrack): void;
  copyDescription(track: CatalogTrack): void;
  openPath(path: string, failure: string): void;
  exportTracks(): void;
  deleteTracks(): void;
}

const nonBlank = (text: string | null | undefined) => (text ?? '').trim() !== '';

function checkItems(context: RowMenuContext): MenuItem[] {
  const { tracks, checks } = context;
  const enabled = checks.filter((check) => check.enabled);
  if (enabled.length === 0) return [];
  const items: MenuAction[] = enabled.map((check) => {
    const done = tracks.filter((track) => isCheckDone(track, check.id)).length;
    if (tracks.length === 1) {
      return { id: `check-${check.id}`, label: check.name, checked: done === 1, onSelect: () => context.setCheck(tracks, check, done === 0) };
    }
    return {
      id: `check-${check.id}`,
      label: `${check.name} · ${done}/${tracks.length}`,
      items: [
        { id: 'done', label: translate('Mark done'), disabled: done === tracks.length, onSelect: () => context.setCheck(tracks, check, true) },
        { id: 'clear', label: translate('Clear'), disabled: done === 0, onSelect: () => context.setCheck(tracks, check, false) },
      ],
    };
  });
  return [{ id: 'checks', label: translate('Checks'), items }];
}

function statusItems(context: RowMenuContext): MenuItem[] {
  const { tracks, platforms } = context;
  if (platforms.length === 0) return [];
  const items: MenuAction[] = platforms.map((platform) => ({
    id: `status-${platform.id}`,
    label: platform.name,
    dot: tracks.length === 1 ? (tracks[0].statusByPlatform[platform.id] ?? 'not_marked') : undefined,
    items: TRACK_STATUSES.map((status) => ({
      id: status,
      label: statusLabel(status),
      dot: status,
      checked: tracks.length === 1 && (tracks[0].statusByPlatform[platform.id] ?? 'not_marked') === status,
      onSelect: () => context.setStatus(tracks, platform, status),
    })),
  }));
  return [{ id: 'status', label: translate('Status'), items }];
}

function copyItems(context: RowMenuContext): MenuItem[] {
  const { tracks } = context;
  if (tracks.length > 1) {
    return [
      {
        id: 'copy-titles',
        label: translate('Copy {n} titles', { n: tracks.length }),
        onSelect: () => context.copy(tracks.map((track) => track.title).join('\n'), translate('Titles')),
      },
    ];
  }
  const [track] = tracks;
  const entries: MenuAction[] = [{ id: 'title', label: translate('Title'), onSelect: () => context.copy(track.title, translate('Title')) }];
  if (hasTagWords(track)) entries.push({ id: 'tags', label: translate('All tags'), onSelect: () => context.copyAllTags(track) });
  if (track.hasDescription) entries.push({ id: 'desc', label: translate('Description'), onSelect: () => context.copyDescription(track) });
  if (nonBlank(track.isrc)) entries.push({ id: 'isrc', label: 'ISRC', onSelect: () => context.copy(track.isrc!, 'ISRC') });
  if (nonBlank(track.iswc)) entries.push({ id: 'iswc', label: 'ISWC', onSelect: () => context.copy(track.iswc!, 'ISWC') });
  if (nonBlank(track.catalogNo)) {
    entries.push({ id: 'number', label: translate('Catalog number'), onSelect: () => context.copy(track.catalogNo!, translate('Catalog number')) });
  }
  return [{ id: 'copy', label: translate('Copy'), items: entries }];
}

function fileItems(context: RowMenuContext): MenuItem[] {
  if (context.tracks.length !== 1) return [];
  const [track] = context.tracks;
  const items: MenuItem[] = [];
  if (nonBlank(track.folderPath)) {
    items.push({
      id: 'show-files',
      label: translate('Show files in folder'),
      note: track.folderPath!,
      onSelect: () => context.openPath(track.folderPath!, translate('Couldn’t open the folder — it may have moved.')),
    });
  }
  if (nonBlank(track.projectFile)) {
    items.push({
      id: 'open-project',
      label: translate('Open project'),
      note: track.projectFile!,
      onSelect: () => context.openPath(track.projectFile!, translate('Couldn’t open the project — it may have moved.')),
    });
  }
  return items;
}

export function rowMenuItems(context: RowMenuContext): MenuItem[] {
  const { tracks } = context;
  const n = tracks.length;
  const single = n === 1;
  const items: MenuItem[] = [];
  if (single && tracks[0].id !== context.openTrackId) {
    items.push({ id: 'open', label: translate('Open'), hint: '↵', onSelect: () => context.open(tracks[0].id) }, SEPARATOR);
  }
  items.push(...statusItems(context), ...checkItems(context));
  items.push({
    id: 'release',
    label: single ? translate('Add to release…') : translate('Add {n} to release…', { n }),
    onSelect: context.addToRelease,
  });
  items.push(
    context.otherLists.length === 0
      ? { id: 'move', label: translate('Move to list'), disabled: true, note: translate('There is nowhere else to move it — make another list first.') }
      : {
          id: 'move',
          label: translate('Move to list'),
          items: context.otherLists.map((list) => ({ id: list.id, label: list.name, onSelect: () => context.moveTo(list.id) })),
        },
  );
  items.push({
    id: 'in-progress',
    label: single ? translate('Back to in progress') : translate('Send {n} back to in progress', { n }),
    note: translate('Takes it back out of the catalog'),
    onSelect: context.backToInProgress,
  });
  items.push(SEPARATOR, {
    id: 'duplicate',
    label: single ? translate('Duplicate') : translate('Duplicate {n} tracks', { n }),
    hint: context.keyHint('duplicate'),
    note: translate('Copies what describes the music — not statuses, codes or files'),
    onSelect: context.duplicate,
  });
  items.push(SEPARATOR, ...copyItems(context), ...fileItems(context));
  if (!single) {
    items.push({
      id: 'export',
      label: translate('Export {n} tracks…', { n }),
      note: translate('As a spreadsheet, with the columns you pick'),
      onSelect: context.exportTracks,
    });
  }
  items.push(SEPARATOR, {
    id: 'delete',
    label: translatePlural(n, 'Delete track', 'Delete {n} tracks'),
    hint: context.keyHint('delete'),
    danger: true,
    onSelect: context.deleteTracks,
  });
  return items;
}

export interface EmptyAreaContext {
  rowCount: number;
  selectedCount: number;
  filtered: boolean;
  keyHint(command: string): string | undefined;
  addTrack(): void;
  selectAll(): void;
  clearSelection(): void;
  clearFilters(): void;
}

export function emptyAreaMenuItems(context: EmptyAreaContext): MenuItem[] {
  return [
    { id: 'add', label: translate('Add track'), hint: context.keyHint('new-track'), onSelect: context.addTrack },
    { id: 'select-all', label: translate('Select all'), hint: context.keyHint('select-all'), disabled: context.rowCount === 0, onSelect: context.selectAll },
    { id: 'clear-selection', label: translate('Clear selection'), hint: 'Esc', disabled: context.selectedCount === 0, onSelect: context.clearSelection },
    SEPARATOR,
    {
      id: 'clear-filters',
      label: translate('Clear search & filters'),
      disabled: !context.filtered,
      ...(context.filtered ? {} : { note: translate('Nothing is filtered right now.') }),
      onSelect: context.clearFilters,
    },
  ];
}

export interface PlatformHeaderContext {
  platform: Platform;
  facets: FacetState;
  selectedCount: number;
  setFacets(facets: FacetState): void;
  /** Sets a status on the selection; the status matrix provides it. */
  setForSelected?: (status: TrackStatus) => void;
  hide(): void;
  openSettings(): void;
}

function headerStatusLabel(status: TrackStatus): string {
  return status === 'rejected' ? translate('Rejected') : statusLabel(status);
}

export function platformHeaderMenuItems(context: PlatformHeaderContext): MenuItem[] {
  const { platform, facets } = context;
  const only = (status: TrackStatus) =>
    facets.platformIds.length === 1 && facets.platformIds[0] === platform.id && facets.statuses.length === 1 && facets.statuses[0] === status;
  const items: MenuItem[] = TRACK_STATUSES.map((status) => ({
    id: `only-${status}`,
    label: translate('Show only: {status} here', { status: headerStatusLabel(status) }),
    checked: only(status),
    dot: status,
    onSelect: () =>
      context.setFacets(only(status) ? { ...facets, platformIds: [], statuses: [] } : { ...facets, platformIds: [platform.id], statuses: [status] }),
  }));
  items.push({
    id: 'clear-platform',
    label: translate('Clear platform filter'),
    disabled: facets.platformIds.length === 0,
    onSelect: () => context.setFacets({ ...facets, platformIds: [], statuses: [] }),
  });
  const setForSelected = context.setForSelected;
  if (context.selectedCount > 0 && setForSelected) {
    items.push(SEPARATOR, {
      id: 'set-selected',
      label: translate('Set for {n} selected', { n: context.selectedCount }),
      items: TRACK_STATUSES.map((status) => ({ id: status, label: statusLabel(status), dot: status, onSelect: () => setForSelected(status) })),
    });
  }
  items.push(
    SEPARATOR,
    { id: 'hide', label: translate('Hide this platform'), note: translate('Archives it everywhere. Past statuses are kept.'), onSelect: context.hide },
    { id: 'settings', label: translate('Platform settings…'), onSelect: context.openSettings },
  );
  return items;
}

export interface SortMenuContext {
  sort: SortState;
  /** Lists with platforms sort by catalogue number too; "All tracks" does not. */
  byNumber: boolean;
  setSort(sort: SortState): void;
}

/** The "Track" heading's menu, before the column items. */
export function sortMenuItems({ sort, byNumber, setSort }: SortMenuContext): MenuItem[] {
  const sortItem = (id: string, label: string, key: SortKey, direction: SortState['direction']): MenuItem => ({
    id,
    label,
    checked: sort.key === key && sort.direction === direction,
    onSelect: () => setSort({ key, direction }),
  });
  return [
    sortItem('az', translate('Sort A → Z'), 'title', 'asc'),
    sortItem('za', translate('Sort Z → A'), 'title', 'desc'),
    ...(byNumber ? [sortItem('n19', translate('Sort by number 1 → 9'), 'number', 'asc'), sortItem('n91', translate('Sort by number 9 → 1'), 'number', 'desc')] : []),
    SEPARATOR,
    {
      id: 'clear',
      label: translate('Clear sort'),
      disabled: sort.key === null,
      note: sort.key === null ? translate('Already in the default order — newest first.') : translate('Back to newest first'),
      onSelect: () => setSort(noSort),
    },
  ];
}
