// How each column is drawn: its width and alignment from the column model,
// and where platform groups start.
import type { CSSProperties } from 'react';
import { isCheckId } from '../../fields/checks';
import { columnAlign, columnFlex, columnMinWidth, platformsWidth } from './columnFit';

/** Where the Platforms column keeps its right margin: unless it is the last column. */
const PLATFORMS_MARGIN = 24;

export interface ColumnLayout {
  className: string;
  style: CSSProperties;
}

/**
 * The class and sizing of each shown column's heading and cells: field columns
 * grow from a zero basis by their flex above their minimum width; Platforms is
 * as wide as its dots and group gaps and does not grow. The numbers are CSS
 * pixels before the zoom, which the style sheet applies.
 */
export function columnLayouts(keys: readonly string[], platformCount: number, groupStartCount: number): Map<string, ColumnLayout> {
  const layouts = new Map<string, ColumnLayout>();
  keys.forEach((key, index) => {
    if (key === 'platforms') {
      const last = index === keys.length - 1;
      layouts.set(key, {
        className: 'col-platforms',
        style: { '--col-width': platformsWidth(platformCount, groupStartCount), '--col-after': last ? 0 : PLATFORMS_MARGIN } as CSSProperties,
      });
      return;
    }
    const kind = isCheckId(key) ? ' col-check' : '';
    layouts.set(key, {
      className: `col-field col-${columnAlign(key)}${kind}`,
      style: { '--col-min': columnMinWidth(key), '--col-grow': columnFlex(key) } as CSSProperties,
    });
  });
  return layouts;
}

/** The platform ids that start a new group, the first excepted. */
export function groupStartsOf(platforms: ReadonlyArray<{ id: string; groupId: string | null }>): Set<string> {
  const starts = new Set<string>();
  platforms.forEach((platform, index) => {
    if (index > 0 && platform.groupId !== platforms[index - 1].groupId) starts.add(platform.id);
  });
  return starts;
}
