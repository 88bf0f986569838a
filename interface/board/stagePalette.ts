// The twelve stage colours (0 is none), each in four steps that views take
// as the style variables --h, --h2, --h3 and --h4 from the theme's tokens.
import type { CSSProperties } from 'react';
import { translate } from '../i18n';

export const stagePalette: ReadonlyArray<{ index: number; name: () => string }> = [
  { index: 1, name: () => translate('Red') },
  { index: 2, name: () => translate('Orange') },
  { index: 3, name: () => translate('Amber') },
  { index: 4, name: () => translate('Lime') },
  { index: 5, name: () => translate('Green') },
  { index: 6, name: () => translate('Teal') },
  { index: 7, name: () => translate('Cyan') },
  { index: 8, name: () => translate('Sky') },
  { index: 9, name: () => translate('Blue') },
  { index: 10, name: () => translate('Violet') },
  { index: 11, name: () => translate('Magenta') },
  { index: 12, name: () => translate('Rose') },
];

/** The four style variables of a palette entry; none gives the neutral greys. */
export function stageColorVars(color: number): CSSProperties {
  if (!Number.isInteger(color) || color < 1 || color > 12) {
    return { '--h': 'var(--list-neutral)', '--h2': 'var(--text-muted)', '--h3': 'var(--surface-3)', '--h4': 'var(--surface-2)' } as CSSProperties;
  }
  return {
    '--h': `var(--stage-${color})`,
    '--h2': `var(--stage-${color}-2)`,
    '--h3': `var(--stage-${color}-3)`,
    '--h4': `var(--stage-${color}-4)`,
  } as CSSProperties;
}
