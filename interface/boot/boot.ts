import type { WindowKind } from '../shell/windowKind';
import type { InstallPlace } from '../updates/installPlace';

/** What each boot step does; `bootSteps` gives the page's own. */
export interface BootSteps {
  /** Where the running copy lives; may fail. */
  installPlace(): Promise<InstallPlace>;
  /** Offers the move and settles once the user has dismissed the offer. */
  offerMove(place: InstallPlace): Promise<void>;
  /** Opens the catalogue and copies its preferences into local storage; may fail. */
  openCatalog(): Promise<void>;
  prepareSideWindow(): void;
  renderRoot(kind: WindowKind): void;
}

/**
 * Boots the window: the main window first offers the move of the application,
 * then every window opens the catalogue and renders its root.
 */
export async function boot(kind: WindowKind, steps: BootSteps): Promise<void> {
  if (kind.window === 'main') {
    // Any failure, an unknown command included, means there is nothing to offer.
    const place = await steps.installPlace().catch(() => null);
    if (place?.should_move) await steps.offerMove(place);
  }
  try {
    await steps.openCatalog();
  } catch {
    // The main window's catalogue load meets the same failure and shows it.
  }
  if (kind.window === 'side') steps.prepareSideWindow();
  steps.renderRoot(kind);
}
