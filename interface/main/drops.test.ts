import { describe, expect, it } from 'vitest';
import { dropIsOverMain, type Box } from './drops';

const main: Box = { left: 232, top: 0, right: 1440, bottom: 900 };
const panel: Box = { left: 1060, top: 0, right: 1440, bottom: 900 };

describe('where a drop lands', () => {
  it.each([
    ['inside the main area', { x: 600, y: 300 }, 1, panel, false, true],
    ['over the details panel', { x: 1200, y: 300 }, 1, panel, false, false],
    ['over the sidebar', { x: 100, y: 300 }, 1, panel, false, false],
    ['under a scrim', { x: 600, y: 300 }, 1, panel, true, false],
    ['at pixel ratio 2, physical 1200 is CSS 600', { x: 1200, y: 600 }, 2, panel, false, true],
    ['at pixel ratio 2, physical 2400 is over the panel', { x: 2400, y: 600 }, 2, panel, false, false],
    ['with the panel closed', { x: 1200, y: 300 }, 1, null, false, true],
  ])('%s', (_, position, ratio, panelBox, scrim, over) => {
    expect(dropIsOverMain(position, ratio, main, panelBox, scrim)).toBe(over);
  });
});
