// Per-window display preferences on the root element: reduced motion,
// density, status sounds, the interface zoom and the device pixel ratio.
import { readStored, removeStored, writeStored } from '../shell/storage';

export const ZOOM_MIN = 80;
export const ZOOM_MAX = 150;
export const ZOOM_DEFAULT = 100;
export const ZOOM_STEP = 10;
export const ZOOM_EVENT = 'pq:zoomchange';

const REDUCE_MOTION_KEY = 'pq.reduceMotion';
const DENSITY_KEY = 'pq.density';
const STATUS_SOUNDS_KEY = 'pq.statusSounds';
const ZOOM_KEY = 'pq.zoom';
const RETIRED_STAGE_LOOK_KEY = 'pq.stageLook';
const REDUCED_MOTION_QUERY = '(prefers-reduced-motion: reduce)';

function root(): HTMLElement | null {
  return typeof document === 'undefined' ? null : document.documentElement;
}

/** A zoom rounded to an integer and kept within 80 … 150; unreadable means 100. */
export function clampZoom(value: unknown): number {
  const number = typeof value === 'number' ? value : Number(String(value ?? '').trim() || NaN);
  if (!Number.isFinite(number)) return ZOOM_DEFAULT;
  return Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, Math.round(number)));
}

export function systemPrefersReducedMotion(): boolean {
  return typeof matchMedia === 'function' && matchMedia(REDUCED_MOTION_QUERY).matches;
}

export function prefersReducedMotion(): boolean {
  return readStored(REDUCE_MOTION_KEY) === '1' || systemPrefersReducedMotion();
}

export function applyReducedMotion(on: boolean): void {
  const element = root();
  if (!element) return;
  if (on) element.dataset.motion = 'reduced';
  else delete element.dataset.motion;
}

/** Stores the choice; the page stays reduced while the system asks for it. */
export function setReduceMotion(on: boolean): void {
  writeStored(REDUCE_MOTION_KEY, on ? '1' : '0');
  applyReducedMotion(on || systemPrefersReducedMotion());
}

function applyDensity(compact: boolean): void {
  const element = root();
  if (!element) return;
  if (compact) element.dataset.density = 'compact';
  else delete element.dataset.density;
}

export function compactDensityOn(): boolean {
  return readStored(DENSITY_KEY) === 'compact';
}

export function setCompactDensity(compact: boolean): void {
  writeStored(DENSITY_KEY, compact ? 'compact' : 'cozy');
  applyDensity(compact);
}

export function statusSoundsOn(): boolean {
  return readStored(STATUS_SOUNDS_KEY) !== '0';
}

export function setStatusSounds(on: boolean): void {
  writeStored(STATUS_SOUNDS_KEY, on ? '1' : '0');
}

export function currentZoom(): number {
  return clampZoom(readStored(ZOOM_KEY));
}

function applyZoom(zoom: number): void {
  const element = root();
  if (!element) return;
  if (zoom === ZOOM_DEFAULT) element.style.removeProperty('--app-zoom');
  else element.style.setProperty('--app-zoom', String(zoom / 100));
}

/** Clamps, stores and applies the zoom, announces it with "pq:zoomchange" and answers it. */
export function setZoom(value: unknown): number {
  const zoom = clampZoom(value);
  writeStored(ZOOM_KEY, String(zoom));
  applyZoom(zoom);
  if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent(ZOOM_EVENT, { detail: zoom }));
  return zoom;
}

export function zoomBy(steps: number): number {
  return setZoom(currentZoom() + steps * ZOOM_STEP);
}

/** Keeps `--dpr` on the current ratio, watching the resolution query of each ratio in turn. */
export function trackDevicePixelRatio(): void {
  const element = root();
  if (!element || typeof window === 'undefined') return;
  const ratio = window.devicePixelRatio || 1;
  element.style.setProperty('--dpr', String(ratio));
  if (typeof matchMedia !== 'function') return;
  matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', () => trackDevicePixelRatio(), { once: true });
}

/** Applies the stored preferences at the boot of every window. */
export function initAppearance(): void {
  applyReducedMotion(prefersReducedMotion());
  applyDensity(compactDensityOn());
  removeStored(RETIRED_STAGE_LOOK_KEY);
  applyZoom(currentZoom());
  trackDevicePixelRatio();
}

/** With ids, the records whose id is among them in the records' order; without, all. */
export function keepIds<T extends { id: string }>(records: readonly T[], ids: readonly string[] | null | undefined): T[] {
  if (!ids) return [...records];
  const wanted = new Set(ids);
  return records.filter((record) => wanted.has(record.id));
}

/** The ids of platforms whose group differs from the one before them (never the first). */
export function groupStarts(platforms: ReadonlyArray<{ id: string; groupId: string | null }>): string[] {
  return platforms.filter((platform, at) => at > 0 && platform.groupId !== platforms[at - 1].groupId).map((platform) => platform.id);
}
