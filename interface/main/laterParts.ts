// The parts of the main window its first screen does not show: the other
// views, the details panel, the dialogs and the start's notices, each loaded
// when first shown or once the first rows have painted.
import { later } from '../kit/later';

export const BoardSlot = later(() => import('./views/BoardSlot').then((module) => module.BoardSlot));
export const ReleasesSlot = later(() => import('./views/ReleasesSlot').then((module) => module.ReleasesSlot));
export const InsightsSlot = later(() => import('./views/InsightsSlot').then((module) => module.InsightsSlot));
export const TrackPanelSlot = later(() => import('./views/TrackPanelSlot').then((module) => module.TrackPanelSlot));
export const DialogSlots = later(() => import('./views/DialogSlots').then((module) => module.DialogSlots));
export const MainWindowUpdates = later(() => import('../updates/MainWindowUpdates').then((module) => module.MainWindowUpdates));
export const MainWindowUsage = later(() => import('../usage/MainWindowUsage').then((module) => module.MainWindowUsage));

const PARTS = [BoardSlot, ReleasesSlot, InsightsSlot, TrackPanelSlot, DialogSlots, MainWindowUpdates, MainWindowUsage];

/** Loads every part now, so that none waits for its script when it is first shown. */
export function preloadLaterParts(): void {
  for (const part of PARTS) part.preload();
}
