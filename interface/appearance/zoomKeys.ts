// The zoom keys of every window, apart from the main window's key handler.
import { throttleByKey } from '../shell/throttle';
import { matchShortcutAmong } from '../shortcuts/matchShortcut';
import { setZoom, ZOOM_DEFAULT, zoomBy } from './appearance';

const ZOOM_ACTIONS: Record<string, () => void> = {
  'zoom-in': () => zoomBy(1),
  'zoom-out': () => zoomBy(-1),
  'zoom-reset': () => setZoom(ZOOM_DEFAULT),
};

/** Installs the window key handler of the three zoom commands. */
export function installZoomKeys(target: Window = window): () => void {
  const onKey = (event: KeyboardEvent) => {
    const id = matchShortcutAmong(event, Object.keys(ZOOM_ACTIONS));
    if (!id) return;
    event.preventDefault();
    throttleByKey(id, ZOOM_ACTIONS[id]);
  };
  target.addEventListener('keydown', onKey);
  return () => target.removeEventListener('keydown', onKey);
}
