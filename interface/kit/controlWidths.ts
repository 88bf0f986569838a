// Compact controls whose right edge must land on a device pixel, so that the
// borders of neighbouring controls stay sharp at fractional scales and zooms.
// These class names are a contract with the areas that draw such controls.
import { roundedMinWidth } from './pixelGrid';

export const ROUNDED_CONTROLS = [
  '.facet-pop-wrap > .facet-trigger',
  '.facet-pop-wrap > button',
  '.catpick-chip',
  'button.meta-inline',
  '.relb-add',
  'button.chip.chip-sm',
  '.cols-menu-wrap > .cols-btn',
  '.cols-preset',
  '.meta-list',
  '.meta-numsign',
  '.sk-actions',
  '.ins-controls',
  '.ip-count',
  '.ip-old',
].join(', ');

const CAPPED = '.ipc-stage .catpick-chip';

const watched = new Set<HTMLElement>();
const asking = new Set<HTMLElement>();
let everyControl = false;
let frame: number | null = null;
let sizes: ResizeObserver | null = null;

function ratio(): number {
  const value = window.devicePixelRatio;
  return Number.isFinite(value) && value > 0 ? value : 1;
}

function pass(): void {
  frame = null;
  for (const control of [...watched]) if (!control.isConnected) watched.delete(control);
  const controls = everyControl ? [...watched] : [...asking].filter((control) => watched.has(control));
  everyControl = false;
  asking.clear();
  // Cleared first, all of them, so that no measure sees a width set by this pass.
  for (const control of controls) if (control.dataset.roundedWidth !== undefined) control.style.minWidth = '';
  const widths = controls.map((control) => [control, control.getBoundingClientRect().width, Number.parseFloat(getComputedStyle(control).width)] as const);
  for (const [control, w, c] of widths) {
    const least = roundedMinWidth(w, c, ratio());
    if (least === null) {
      delete control.dataset.roundedWidth;
      continue;
    }
    control.dataset.roundedWidth = '';
    control.style.minWidth = control.matches(CAPPED) ? `min(${least}px, 100%)` : `${least}px`;
  }
}

function schedule(control: HTMLElement | null): void {
  if (control) asking.add(control);
  else everyControl = true;
  if (frame === null) frame = requestAnimationFrame(pass);
}

function watch(control: HTMLElement): void {
  if (watched.has(control)) return;
  watched.add(control);
  sizes?.observe(control);
  schedule(control);
}

function watchWithin(node: Node): void {
  if (!(node instanceof HTMLElement)) return;
  if (node.matches(ROUNDED_CONTROLS)) watch(node);
  node.querySelectorAll<HTMLElement>(ROUNDED_CONTROLS).forEach(watch);
}

/** Watches every rounded control of the page, now and as they appear. */
export function installControlWidths(): void {
  if (sizes) return;
  sizes = new ResizeObserver((entries) => {
    for (const entry of entries) if (entry.target instanceof HTMLElement) schedule(entry.target);
  });
  watchWithin(document.body);
  new MutationObserver((records) => {
    for (const record of records) {
      const owner = (record.target instanceof Element ? record.target : record.target.parentElement)?.closest<HTMLElement>(ROUNDED_CONTROLS);
      if (owner && watched.has(owner)) schedule(owner);
      record.addedNodes.forEach(watchWithin);
    }
  }).observe(document.body, { childList: true, subtree: true, characterData: true });
  window.addEventListener('resize', () => schedule(null));
  void document.fonts?.ready.then(() => schedule(null));
}
