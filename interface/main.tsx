import './theme/tokens.css';
import './kit/kit.css';
import { boot } from './boot/boot';
import { bootSteps } from './boot/bootSteps';
import { SideWindowApp } from './side/SideWindowApp';
import { windowKind } from './shell/windowKind';
import { readDriveParents } from './files/hostFiles';
import { installLanguageSetup } from './i18n';
import { initAppearance } from './appearance/appearance';
import { installZoomKeys } from './appearance/zoomKeys';
import { MainApp } from './main/MainApp';
import { installControlWidths } from './kit/controlWidths';
import { installHoverTips } from './kit/hoverTips';
import { installOverlaySnap } from './kit/overlaySnap';
import { suppressPageContextMenu } from './kit/suppressPageContextMenu';
import { installWindowsFonts } from './shell/fonts';
import { openCatalogDb } from './store/db/catalogDb';
import { sendEarlyCatalogRead } from './store/catalog/earlyCatalogRead';
import { syncPrefsFromDb } from './store/db/syncedPrefs';
import { MoveToApplicationsPrompt } from './updates/MoveToApplicationsPrompt';

// Page-wide set-up runs in this order in every window, before the boot.
initAppearance();
installWindowsFonts();
installLanguageSetup();
installZoomKeys();
suppressPageContextMenu();
installHoverTips();
installControlWidths();
installOverlaySnap();

const root = document.getElementById('root');
if (root) {
  const kind = windowKind(location.search);
  // The main window's catalogue is read from the moment it is open, not from the window's first render.
  const openForMain = () =>
    openCatalogDb().then((db) => {
      sendEarlyCatalogRead(db);
      return db;
    });
  const catalog = { openCatalogDb: kind.window === 'main' ? openForMain : openCatalogDb, syncPrefsFromDb };
  // Path rules read drives from the start: the host's drive folders are asked
  // first, so their answer lands before that of anything the boot asks.
  void readDriveParents();
  void boot(kind, bootSteps(root, { MainApp, SideWindowApp, MovePrompt: MoveToApplicationsPrompt, catalog }));
}
