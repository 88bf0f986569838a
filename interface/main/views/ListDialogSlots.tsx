// The list dialogs the main window hosts: the list editor, deleting a list
// and clearing the catalogue.
import { useEffect, useRef, useState } from 'react';
import { builtInTextFields, loadTextFields } from '../../fields/textFields';
import { builtInVocabularies, loadVocabularies } from '../../fields/vocabularies';
import { translate } from '../../i18n';
import { ClearCatalogDialog } from '../../lists/ClearCatalogDialog';
import { DeleteListDialog } from '../../lists/DeleteListDialog';
import { ListEditorDialog } from '../../lists/ListEditorDialog';
import { DEFAULT_LIST_ID, trackIdsOfList } from '../../store/tracks/tracks';
import type { MainDialogs } from '../../window/dialogs';
import { useLoadedCatalog } from '../../window/loadedCatalog';
import { useWindowCommands } from '../../window/windowCommands';

const ownCount = (defined: ReadonlyArray<{ id: string }>, builtIn: ReadonlyArray<{ id: string }>) =>
  defined.filter((definition) => !builtIn.some((known) => known.id === definition.id)).length;

function DeleteListSlot({ listId, onClose }: { listId: string; onClose(): void }) {
  const main = { ...useLoadedCatalog(), ...useWindowCommands() };
  const [trackIds, setTrackIds] = useState<string[] | null>(null);
  const list = main.catalog.lists.find((candidate) => candidate.id === listId);
  const { db } = main;
  const failed = useRef((error: unknown) => {
    main.flash(translate('Couldn’t delete that list: {error}', { error: String(error) }));
    onClose();
  });

  // The same set the deletion takes: every stage, and for "stocks" the unfiled tracks too.
  useEffect(() => {
    if (!db) return;
    let live = true;
    trackIdsOfList(db, listId)
      .then((ids) => live && setTrackIds(ids))
      .catch((error: unknown) => failed.current(error));
    return () => {
      live = false;
    };
  }, [db, listId]);

  if (!list || trackIds === null) return null;
  return (
    <DeleteListDialog
      list={list}
      trackCount={trackIds.length}
      unfiledCount={listId === DEFAULT_LIST_ID ? main.catalog.tracks.filter((track) => !track.listId && trackIds.includes(track.id)).length : 0}
      otherLists={main.catalog.lists.filter((other) => other.id !== listId)}
      onMoveAll={(target) => {
        onClose();
        void main.operations.moveTracksToList(trackIds, target);
      }}
      onConfirm={() => void main.operations.deleteList(listId, list.name, trackIds)}
      onClose={onClose}
    />
  );
}

export function ListDialogSlots({ dialogs }: { dialogs: MainDialogs }) {
  const main = { ...useLoadedCatalog(), ...useWindowCommands() };
  const editing = dialogs.open.listEditor;
  const deleting = dialogs.open.deleteList;
  const editedList = editing?.listId ? main.catalog.lists.find((list) => list.id === editing.listId) : undefined;
  return (
    <>
      {editing && main.db && (
        <ListEditorDialog
          key={editing.listId ?? 'new'}
          db={main.db}
          listId={editing.listId}
          initialName={editedList?.name ?? ''}
          initialColor={editing.color}
          onClose={() => dialogs.close('listEditor')}
          onSaved={(listId, name) => main.operations.listSaved(listId, name, editing.listId === null)}
          onOpenPlatformSettings={() => main.openSettings('platforms')}
        />
      )}
      {deleting && <DeleteListSlot key={deleting.listId} listId={deleting.listId} onClose={() => dialogs.close('deleteList')} />}
      {dialogs.open.clearCatalog && (
        <ClearCatalogDialog
          counts={{
            tracks: main.catalog.tracks.length,
            platforms: main.catalog.platforms.length,
            lists: main.catalog.lists.length,
            fields: ownCount(loadTextFields(), builtInTextFields),
            vocabularies: ownCount(loadVocabularies(), builtInVocabularies),
          }}
          onCancel={() => dialogs.close('clearCatalog')}
          onConfirm={(scope) => void main.operations.clearCatalog(scope)}
        />
      )}
    </>
  );
}
