import { describe, expect, it } from 'vitest';
import { zoomFill } from '../appearance/ZoomSlider';
import { edgeDragAction } from './windowDrags';

const expanded = { railOn: false, narrow: false, panelVisible: true };

describe('edge drags', () => {
  it.each([
    ['left', -48, expanded, 'collapse-sidebar'],
    ['left', -47, expanded, null],
    ['left', 60, expanded, null],
    ['left', 48, { ...expanded, railOn: true }, 'expand-sidebar'],
    ['left', 48, { ...expanded, railOn: true, narrow: true }, null],
    ['right', 48, expanded, 'hide-panel'],
    ['right', -48, expanded, null],
    ['right', -48, { ...expanded, panelVisible: false }, 'show-panel'],
  ] as const)('%s edge, %i px, %j → %s', (edge, dx, state, action) => {
    expect(edgeDragAction(edge, dx, state)).toBe(action);
  });
});

describe('the zoom slider’s fill', () => {
  it.each([
    [80, 0],
    [115, 50],
    [150, 100],
  ])('%i per cent fills %i', (zoom, fill) => {
    expect(zoomFill(zoom)).toBe(fill);
  });
});
