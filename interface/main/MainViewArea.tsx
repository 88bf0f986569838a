// The window's middle column: the shown view's header with its tools, the
// notes above the view, the view itself and the folder drop's overlay.
import type { RefObject } from 'react';
import type { StepAvailability } from '../board/boardColumns';
import type { BoardHandles } from '../board/InProgressBoard';
import { DupeFlag } from '../duplicates/DupeFlag';
import type { MainDuplicates } from '../duplicates/useDuplicates';
import { MovedFoldersSlot } from '../files/moved/MovedFoldersSlot';
import { translate } from '../i18n';
import type { PendingFacet } from '../library/filters/useListFilters';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import { useDialogs } from '../window/dialogs';
import { useLoadedCatalog } from '../window/loadedCatalog';
import { ALL_TRACKS, useShownView } from '../window/shownView';
import type { PanelCommands } from '../window/windowCommands';
import type { ViewHeading } from './derived';
import { DropFolderOverlay } from './DropFolderOverlay';
import { BoardSlot, InsightsSlot, ReleasesSlot } from './laterParts';
import { LaunchBackupNotice } from './LaunchBackupNotice';
import { PanelActionsButton } from './PanelActionsButton';
import { ViewHeader } from './ViewHeader';
import { LibrarySlot } from './views/LibrarySlot';

export interface MainViewAreaProps {
  area: RefObject<HTMLElement>;
  heading: ViewHeading;
  duplicates: MainDuplicates;
  duplicatesOpen: boolean;
  pendingFacet: PendingFacet | null;
  onPendingFacetConsumed(): void;
  /** The track of the details panel, when there is one. */
  selectedTrack: CatalogTrack | null;
  panelCommands: () => PanelCommands | null;
  onBackToInProgress(trackId: string): void;
  onTogglePanel(): void;
  /** Set when the backup at launch failed. */
  launchFailed: boolean;
  onSeeWhy(): void;
  onBoardHandles(handles: BoardHandles | null): void;
  onBoardSteps(steps: StepAvailability | null): void;
  dropHovering: boolean;
}

export function MainViewArea(props: MainViewAreaProps) {
  const { duplicates, duplicatesOpen, selectedTrack } = props;
  const { db, hydrated } = useLoadedCatalog();
  const { view, activeList, panelVisible } = useShownView();
  const dialogs = useDialogs();
  return (
    <main className="pq-main" ref={props.area} aria-busy={!hydrated}>
      <ViewHeader
        heading={props.heading}
        duplicatesFlag={
          view === 'lib' &&
          activeList === ALL_TRACKS &&
          duplicates.newCount > 0 && (
            <DupeFlag
              count={duplicates.newCount}
              open={duplicatesOpen}
              onToggle={() => (duplicatesOpen ? dialogs.close('duplicates') : dialogs.show('duplicates', { focusKey: null }))}
            />
          )
        }
        zoom={view === 'lib' || view === 'wip'}
        panelActions={
          panelVisible &&
          selectedTrack && (
            <PanelActionsButton
              panel={props.panelCommands}
              inCatalog={selectedTrack.stage !== 'in_progress'}
              onBackToInProgress={() => props.onBackToInProgress(selectedTrack.id)}
            />
          )
        }
        panelToggle={view !== 'dash'}
        panelVisible={panelVisible}
        onTogglePanel={props.onTogglePanel}
      />
      {props.launchFailed && <LaunchBackupNotice onSeeWhy={props.onSeeWhy} />}
      {db && <MovedFoldersSlot shown={view === 'lib'} />}
      <div className="pq-view-body">
        {view === 'lib' &&
          (db ? (
            <LibrarySlot duplicates={duplicates} pendingFacet={props.pendingFacet} onPendingFacetConsumed={props.onPendingFacetConsumed} />
          ) : (
            <p className="pq-opening">{translate('Opening the catalog…')}</p>
          ))}
        {view === 'wip' && <BoardSlot onHandles={props.onBoardHandles} onStepAvailability={props.onBoardSteps} />}
        {view === 'rel' && <ReleasesSlot />}
        {view === 'dash' && <InsightsSlot />}
      </div>
      {props.dropHovering && <DropFolderOverlay />}
    </main>
  );
}
