import './theme/tokens.css';
import './kit/kit.css';
import { boot } from './boot/boot';
import { bootSteps } from './boot/bootSteps';
import { windowKind } from './shell/windowKind';
import { readDriveParents } from './files/hostFiles';
import { installLanguageSetup } from './i18n';
import { initAppearance } from './appearance/appearance';
import { installZoomKeys } from './appearance/zoomKeys';
import { installControlWidths } from './kit/controlWidths';
import { installHoverTips } from './kit/hoverTips';
import { later } from './kit/later';
import { installOverlaySnap } from './kit/overlaySnap';
import { suppressPageContextMenu } from './kit/suppressPageContextMenu';
import { installWindowsFonts } from './shell/fonts';
import { openCatalogDb } from './store/db/catalogDb';
import { sendEarlyCatalogRead } from './store/catalog/earlyCatalogRead';
import { syncPrefsFromDb } from './store/db/syncedPrefs';
import { MoveToApplicationsPrompt } from './updates/MoveToApplicationsPrompt';
import { markStart } from './shell/startMarks';

markStart('modules-evaluated');

// Each kind of window has a script of its own, so neither loads the other's.
const MainApp = later(() => import('./main/MainApp').then((module) => module.MainApp));
const SideWindowApp = later(() => import('./side/SideWindowApp').then((module) => module.SideWindowApp));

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
  // The window's script loads while the boot asks the host, not after it.
  (kind.window === 'main' ? MainApp : SideWindowApp).preload();
  // The main window's catalogue is read from the moment it is open, not from the window's first render.
  const openForMain = () =>
    openCatalogDb().then((db) => {
      markStart('catalog-open');
      sendEarlyCatalogRead(db);
      return db;
    });
  const catalog = { openCatalogDb: kind.window === 'main' ? openForMain : openCatalogDb, syncPrefsFromDb };
  // Path rules read drives from the start: the host's drive folders are asked
  // first, so their answer lands before that of anything the boot asks.
  void readDriveParents();
  void boot(kind, bootSteps(root, { MainApp, SideWindowApp, MovePrompt: MoveToApplicationsPrompt, catalog }));
}
