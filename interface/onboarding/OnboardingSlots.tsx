// The getting-started dialogs as the main window hosts them: the first-run
// setup and the import introduction, and the Library's start screen.
import { ALL_TRACKS, UNFILED } from '../window/shownView';
import { useLoadedCatalog } from '../window/loadedCatalog';
import { useShownView } from '../window/shownView';
import { useWindowCommands } from '../window/windowCommands';
import { useDialogs } from '../window/dialogs';
import { FirstRunSetup } from './FirstRunSetup';
import { ImportIntroDialog } from './ImportIntroDialog';
import { StartHere } from './StartHere';
import { clearSetupSkipped, markSetupSkipped } from '../store/catalog/onboardingState';
import type { Door } from './doors';

function useFollowDoor(): (door: Door) => void {
  const main = { ...useWindowCommands(), dialogs: useDialogs() };
  return (door) => {
    if (door === 'import') main.startSpreadsheetImport();
    else if (door === 'folder') main.startFolderScan();
    else {
      main.openView('wip');
      main.dialogs.show('addTrack', { fromLibrary: false, listId: null });
    }
  };
}

export function SetupSlot() {
  const main = { ...useLoadedCatalog(), ...useShownView(), ...useWindowCommands(), dialogs: useDialogs() };
  const followDoor = useFollowDoor();
  const setup = main.dialogs.open.setup;
  if (!setup || !main.db) return null;
  const { activeList } = main;
  const listId = activeList !== ALL_TRACKS && activeList !== UNFILED ? activeList : (main.catalog.lists[0]?.id ?? null);
  return (
    <FirstRunSetup
      db={main.db}
      listId={listId}
      initialStep={setup.step}
      again={setup.again === true}
      onSkip={() => {
        markSetupSkipped();
        main.dialogs.close('setup');
      }}
      onDone={(door) => {
        main.dialogs.close('setup');
        void Promise.resolve(main.reload()).then(() => door && followDoor(door));
      }}
    />
  );
}

export function ImportIntroSlot() {
  const main = { ...useWindowCommands(), dialogs: useDialogs() };
  if (!main.dialogs.open.importIntro) return null;
  return (
    <ImportIntroDialog
      onChooseSpreadsheet={() => {
        main.dialogs.close('importIntro');
        main.pickSpreadsheet('bridge');
      }}
      onSkip={() => {
        main.dialogs.close('importIntro');
        main.pickSpreadsheet('pictures');
      }}
    />
  );
}

export function StartHereSlot() {
  const main = { ...useLoadedCatalog(), ...useWindowCommands(), dialogs: useDialogs() };
  const followDoor = useFollowDoor();
  return (
    <StartHere
      hasPlatforms={main.catalog.platforms.length > 0}
      onDoor={(door) => (door === 'scratch' ? main.newTrack() : followDoor(door))}
      onPickPlatforms={() => {
        clearSetupSkipped();
        main.dialogs.show('setup', { step: 2 });
      }}
    />
  );
}
