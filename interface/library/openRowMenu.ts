// A row's context menu: on the selection when the row is selected, else on
// the row alone; the items come from rowMenuItems, the acts from the view and
// the shell.
import type { CheckDefinition } from '../fields/checks';
import { translate, translatePlural } from '../i18n';
import type { MenuPoint, OpenContextMenu } from '../kit/ContextMenu';
import { copyText } from '../kit/copyText';
import { setStatusOnSome, type StatusHooks } from '../matrix/statusChanges';
import { callCommand } from '../shell/host';
import type { CatalogDb } from '../store/db/catalogDb';
import type { CatalogList, CatalogTrack, Platform } from '../store/catalog/catalogTypes';
import { loadTrack } from '../store/tracks/tracks';
import { readAllTags } from './allTags';
import type { ReleasePick } from './ReleasePicker';
import { rowMenuItems } from './rowMenu';

/** The shell's side of a row menu. */
export interface RowMenuShell {
  onOpenTrack(id: string): void;
  onMoveTracks?(ids: string[], listId: string): void;
  onSetStage?(ids: string[], stage: 'in_progress'): void;
  onDuplicateTracks?(ids: string[]): void;
  onExportTracks?(ids: string[]): void;
  onDeleteTracks?(ids: string[]): void;
  toast(text: string): void;
}

export interface RowMenuOpening {
  db: CatalogDb;
  openMenu: OpenContextMenu;
  shell: RowMenuShell;
  statusHooks: StatusHooks;
  openTrackId: string | null;
  otherLists: readonly CatalogList[];
  checks: readonly CheckDefinition[];
  platforms: readonly Platform[];
  keyHint(command: string): string | undefined;
  setCheck(tracks: readonly CatalogTrack[], check: CheckDefinition, done: boolean): void;
  pickRelease(pick: ReleasePick): void;
  clearSelection(): void;
  /** The row whose menu is open, or null once it closed. */
  setMenuTarget(id: string | null): void;
  rowElement(id: string): HTMLElement | null;
}

/**
 * Opens the menu of row `id` acting on `tracks` at `at`. Copying the tags or
 * the description reads the catalogue then; a failed read, copy or open is a
 * message, nothing else.
 */
export function openRowMenu(context: RowMenuOpening, id: string, tracks: readonly CatalogTrack[], at: MenuPoint): void {
  const { db, shell } = context;
  const ids = tracks.map((track) => track.id);
  context.setMenuTarget(id);
  context.openMenu(at, {
    title: ids.length > 1 ? translatePlural(ids.length, '{n} track', '{n} tracks') : undefined,
    onClose: () => context.setMenuTarget(null),
    items: rowMenuItems({
      tracks,
      openTrackId: context.openTrackId,
      otherLists: context.otherLists,
      checks: context.checks,
      platforms: context.platforms,
      setStatus: (targetTracks, platform, status) => void setStatusOnSome(context.statusHooks, targetTracks, platform, status),
      keyHint: context.keyHint,
      open: shell.onOpenTrack,
      setCheck: context.setCheck,
      addToRelease: () => context.pickRelease({ anchor: context.rowElement(id), ids, fromRow: true }),
      moveTo: (target) => {
        shell.onMoveTracks?.(ids, target);
        context.clearSelection();
      },
      backToInProgress: () => shell.onSetStage?.(ids, 'in_progress'),
      duplicate: () => shell.onDuplicateTracks?.(ids),
      copy: (text, label) => void copyText(text, label, shell.toast),
      copyAllTags: (track) =>
        void readAllTags(db, track.id)
          .then((text) => copyText(text, translate('All tags'), shell.toast))
          .catch((error: unknown) => shell.toast(translate('Couldn’t copy the tags — {error}', { error: String(error) }))),
      copyDescription: (track) =>
        void loadTrack(db, track.id)
          .then((detail) => copyText(detail?.description ?? '', translate('Description'), shell.toast))
          .catch((error: unknown) => shell.toast(translate('Couldn’t copy the description — {error}', { error: String(error) }))),
      openPath: (path, failure) => void callCommand('open_path', { path }).catch(() => shell.toast(failure)),
      exportTracks: () => shell.onExportTracks?.(ids),
      deleteTracks: () => shell.onDeleteTracks?.(ids),
    }),
  });
}
