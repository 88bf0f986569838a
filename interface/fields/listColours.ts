// List colours: eight palette colours by position, or a free hue on a strip.
import { translate } from '../i18n/translate';

export const listPalette: readonly string[] = ['#3987e5', '#199e70', '#c98500', '#008300', '#9085e9', '#e66767', '#d55181', '#d95926'];

export function listPaletteNames(): string[] {
  return [
    translate('Blue'),
    translate('Green'),
    translate('Gold'),
    translate('Emerald'),
    translate('Violet'),
    translate('Coral'),
    translate('Magenta'),
    translate('Orange'),
  ];
}

export const neutralColor = '#6f6f6a';

const DEFAULT_HUE = 210;
const OKLCH = /^oklch\(\s*(\S+)\s+(\S+)\s+([^\s)]+)\s*\)$/;

/** A free hue as stored: "oklch(0.65 0.15 210)". */
export function hueColor(hue: number): string {
  return `oklch(0.65 0.15 ${Math.round(hue)})`;
}

export function isHueColor(text: string | null | undefined): boolean {
  return OKLCH.test(text ?? '');
}

/** The hue of a free colour; 210 for anything else. */
export function hueOf(color: string | null | undefined): number {
  const hue = Number(OKLCH.exec(color ?? '')?.[3]);
  return OKLCH.test(color ?? '') && Number.isFinite(hue) ? hue : DEFAULT_HUE;
}

/** The hue strip: every 20 degrees from 0 to 360, left to right. */
export const hueGradient = `linear-gradient(to right, ${Array.from({ length: 19 }, (_, step) => {
  const hue = step * 20;
  return `${hueColor(hue)} ${Math.round((hue / 360) * 10000) / 100}%`;
}).join(', ')})`;

/** A lookup of shown list colours: the list's own, else the palette's at its position, else grey. */
export function listColorOf(lists: ReadonlyArray<{ id: string; color: string | null }>): (id: string | null | undefined) => string {
  const colours = new Map(lists.map((list, position) => [list.id, list.color || listPalette[position] || neutralColor]));
  return (id) => (id ? (colours.get(id) ?? neutralColor) : neutralColor);
}
