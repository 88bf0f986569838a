import type { ComponentType } from 'react';
import { createRoot } from 'react-dom/client';
import { callCommand } from '../shell/host';
import { forwardPageErrors } from '../shell/pageErrors';
import { markStart } from '../shell/startMarks';
import { sideErrorNote } from '../shell/sideErrorNote';
import type { BootSteps } from './boot';
import type { InstallPlace } from '../updates/installPlace';
import type { SideMode } from '../shell/windowKind';

/** The catalogue's opening: the window's shared open request, then the preference sync. */
export interface CatalogOpening<Handle> {
  openCatalogDb(): Promise<Handle>;
  syncPrefsFromDb(handle: Handle): Promise<void>;
}

export interface PageParts<Handle> {
  MainApp: ComponentType;
  SideWindowApp: ComponentType<{ mode: SideMode }>;
  MovePrompt?: ComponentType<{ place: InstallPlace; onSkip: () => void }>;
  catalog?: CatalogOpening<Handle>;
}

/** Renders the prompt alone into the root element and removes it once the user skips it. */
function showMovePrompt(
  root: HTMLElement,
  MovePrompt: NonNullable<PageParts<unknown>['MovePrompt']>,
  place: InstallPlace,
): Promise<void> {
  return new Promise((resolve) => {
    const promptRoot = createRoot(root);
    const skip = () =>
      queueMicrotask(() => {
        promptRoot.unmount();
        resolve();
      });
    promptRoot.render(<MovePrompt place={place} onSkip={skip} />);
  });
}

/** The boot steps of this page, rendering into `root` with the given parts. */
export function bootSteps<Handle>(root: HTMLElement, parts: PageParts<Handle>): BootSteps {
  const { MainApp, SideWindowApp, MovePrompt, catalog } = parts;
  return {
    installPlace: () => callCommand<InstallPlace>('install_place'),
    offerMove: (place) => (MovePrompt ? showMovePrompt(root, MovePrompt, place) : Promise.resolve()),
    openCatalog: async () => {
      if (!catalog) return;
      await catalog.syncPrefsFromDb(await catalog.openCatalogDb());
    },
    prepareSideWindow: () => {
      // The style sheet narrows some pop-overs for the small window by this class.
      document.body.classList.add('is-side-window');
      sideErrorNote();
    },
    renderRoot: (kind) => {
      // The side window's note forwards its own.
      if (kind.window === 'main') forwardPageErrors();
      markStart('root-rendered');
      createRoot(root).render(kind.window === 'side' ? <SideWindowApp mode={kind.mode} /> : <MainApp />);
    },
  };
}
