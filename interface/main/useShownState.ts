// What the window shows and has selected: the view, the Library's list, the
// track of the details panel, whether the panel shows and what its card is
// asked, with the ways to change them.
import { useCallback, useRef, useState } from 'react';
import { useBodyClass } from '../kit/useBodyClass';
import type { MainDialogs } from '../window/dialogs';
import { ALL_TRACKS, type ActiveList, type MainView } from '../window/shownView';
import type { ViewCommands } from '../window/windowCommands';
import { panelIsVisible, togglePanelState, type PanelState } from './layout';

// The view draws the newly shown track before it is scrolled to.
const SHOW_REVEAL_MS = 60;

export function useShownState(dialogs: MainDialogs, viewCommands: () => ViewCommands | null) {
  const [view, setView] = useState<MainView>('lib');
  const [activeList, setActiveList] = useState<ActiveList>(ALL_TRACKS);
  const [selectedTrackId, setSelectedTrackId] = useState<string | null>(null);
  const [panel, setPanel] = useState<PanelState>({ pinned: false, hidden: false });
  const panelVisible = panelIsVisible(view, panel, selectedTrackId);
  useBodyClass('panel-open', panelVisible);
  // The latest selection and view, for work that finishes after a render.
  const selectedRef = useRef(selectedTrackId);
  selectedRef.current = selectedTrackId;
  const viewRef = useRef(view);
  viewRef.current = view;

  const openView = useCallback(
    (next: MainView, list?: ActiveList) => {
      setView(next);
      if (next === 'lib' && list !== undefined) setActiveList(list);
      dialogs.close('addTrack', 'settings');
    },
    [dialogs],
  );
  const selectTrack = useCallback((id: string | null) => {
    setSelectedTrackId((was) => (id !== null && id === was ? null : id));
    if (id !== null) setPanel((was) => (was.hidden ? { ...was, hidden: false } : was));
  }, []);
  const togglePanel = useCallback(() => setPanel(togglePanelState(panelVisible)), [panelVisible]);
  // The copy's card may still be reading when the rename is asked: it waits there.
  const [renameTrackId, setRenameTrackId] = useState<string | null>(null);
  const renameStarted = useCallback(() => setRenameTrackId(null), []);
  // The player's "Find file…": the track's card asks where its files are now.
  const [findFilesTrackId, setFindFilesTrackId] = useState<string | null>(null);
  const findFilesStarted = useCallback(() => setFindFilesTrackId(null), []);
  const findFileOf = useCallback((trackId: string) => {
    setSelectedTrackId(trackId);
    setFindFilesTrackId(trackId);
  }, []);
  const showTrack = (id: string) => {
    if (view !== 'lib' && view !== 'wip') openView('lib');
    setPanel((was) => ({ ...was, hidden: false }));
    setSelectedTrackId(id);
    setTimeout(() => viewCommands()?.reveal?.(id), SHOW_REVEAL_MS);
  };

  return {
    view,
    setView,
    activeList,
    setActiveList,
    selectedTrackId,
    setSelectedTrackId,
    selectedRef,
    viewRef,
    panel,
    setPanel,
    panelVisible,
    openView,
    selectTrack,
    togglePanel,
    showTrack,
    renameTrackId,
    setRenameTrackId,
    renameStarted,
    findFilesTrackId,
    findFilesStarted,
    findFileOf,
  };
}
