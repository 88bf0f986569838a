// Folders dropped on the main window's Library: where the pointer is in CSS
// pixels, whether it is over the main area, and what a drop there does.
import { useEffect, useRef, useState } from 'react';
import { translate } from '../i18n';
import { callCommand, currentWindow, type PhysicalPoint } from '../shell/host';

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

const inside = (box: Box | null, x: number, y: number) => !!box && x >= box.left && x < box.right && y >= box.top && y < box.bottom;

/**
 * Whether a drag at this physical point is over the main area: divided by
 * the pixel ratio, inside the main area, outside the details panel, and no
 * modal scrim shown.
 */
export function dropIsOverMain(position: PhysicalPoint, ratio: number, main: Box | null, panel: Box | null, scrimShown: boolean): boolean {
  if (scrimShown) return false;
  const x = position.x / (ratio || 1);
  const y = position.y / (ratio || 1);
  return inside(main, x, y) && !inside(panel, x, y);
}

async function isFolder(path: string): Promise<boolean> {
  return callCommand('list_folder', { path }).then(
    () => true,
    () => false,
  );
}

export interface FolderDropsInputs {
  /** The Library is shown and the catalogue is open. */
  enabled: boolean;
  mainArea(): Element | null;
  panel(): Element | null;
  onFolder(path: string): void;
  flash(message: string): void;
}

/** Follows the window's file drags; answers whether the overlay shows. */
export function useFolderDrops(inputs: FolderDropsInputs): boolean {
  const [hovering, setHovering] = useState(false);
  const latest = useRef(inputs);
  latest.current = inputs;

  useEffect(() => {
    const overMain = (position: PhysicalPoint) => {
      const { enabled, mainArea, panel } = latest.current;
      const scrim = document.querySelector('.kit-scrim') !== null;
      return enabled && dropIsOverMain(position, window.devicePixelRatio, mainArea()?.getBoundingClientRect() ?? null, panel()?.getBoundingClientRect() ?? null, scrim);
    };
    const host = currentWindow();
    const stops = [
      host.onDragEnter((_paths, position) => setHovering(overMain(position))),
      host.onDragOver((position) => setHovering(overMain(position))),
      host.onDragLeave(() => setHovering(false)),
      host.onDragDrop(async (paths, position) => {
        setHovering(false);
        if (!overMain(position)) return;
        if (paths.length === 1 && (await isFolder(paths[0]))) latest.current.onFolder(paths[0]);
        else latest.current.flash(translate('Drop a file on a track’s card. A folder dropped here shows what quillmar finds in it.'));
      }),
    ];
    return () => stops.forEach((stop) => void stop.then((unlisten) => unlisten()).catch(() => {}));
  }, []);

  return hovering;
}
