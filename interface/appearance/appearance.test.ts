import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installMemoryStorage, type MemoryStorage } from '../testing/memoryStorage';
import {
  clampZoom,
  currentZoom,
  groupStarts,
  initAppearance,
  keepIds,
  setReduceMotion,
  setZoom,
  statusSoundsOn,
  zoomBy,
  ZOOM_EVENT,
} from './appearance';

/** A root element and window with just what the preferences touch. */
function fakePage(systemReduced: boolean) {
  const properties = new Map<string, string>();
  const dataset: Record<string, string> = {};
  const events: number[] = [];
  const root = {
    dataset,
    style: {
      setProperty: (name: string, value: string) => properties.set(name, value),
      removeProperty: (name: string) => properties.delete(name),
    },
  };
  Object.assign(globalThis, {
    document: { documentElement: root },
    window: {
      devicePixelRatio: 2,
      dispatchEvent: (event: CustomEvent) => {
        if (event.type === ZOOM_EVENT) events.push(event.detail as number);
        return true;
      },
    },
    matchMedia: (query: string) => ({
      matches: query.includes('reduced-motion') ? systemReduced : true,
      addEventListener: () => {},
    }),
  });
  return { properties, dataset, events };
}

let storage: MemoryStorage;
beforeEach(() => {
  storage = installMemoryStorage();
});
afterEach(() => {
  for (const name of ['document', 'window', 'matchMedia']) Reflect.deleteProperty(globalThis, name);
});

describe('zoom', () => {
  it.each([
    ['200', 150],
    ['abc', 100],
    ['95.6', 96],
    ['79', 80],
    ['', 100],
    [null, 100],
  ])('a stored %j reads as %i', (stored, zoom) => {
    if (stored !== null) storage.setItem('pq.zoom', stored);
    expect(currentZoom()).toBe(zoom);
    expect(clampZoom(stored)).toBe(zoom);
  });

  it('zooming out at 80 keeps 80 and still announces it', () => {
    const page = fakePage(false);
    setZoom(80);
    expect(zoomBy(-1)).toBe(80);
    expect(page.events).toEqual([80, 80]);
    expect(page.properties.get('--app-zoom')).toBe('0.8');
  });

  it('steps by ten and removes the variable at 100 instead of setting it to 1', () => {
    const page = fakePage(false);
    expect(zoomBy(1)).toBe(110);
    expect(page.properties.get('--app-zoom')).toBe('1.1');
    expect(zoomBy(-1)).toBe(100);
    expect(page.properties.has('--app-zoom')).toBe(false);
    expect(storage.getItem('pq.zoom')).toBe('100');
  });
});

describe('initAppearance', () => {
  it('applies stored density and zoom, drops the retired stage look and sets --dpr', () => {
    storage.setItem('pq.density', 'compact');
    storage.setItem('pq.zoom', '120');
    storage.setItem('pq.stageLook', 'cards');
    const page = fakePage(false);
    initAppearance();
    expect(page.dataset).toEqual({ density: 'compact' });
    expect(page.properties.get('--app-zoom')).toBe('1.2');
    expect(page.properties.get('--dpr')).toBe('2');
    expect(storage.getItem('pq.stageLook')).toBeNull();
  });

  it.each([
    ['0', true, 'reduced'],
    ['1', false, 'reduced'],
    ['0', false, undefined],
    [null, false, undefined],
  ])('stored reduceMotion %j with the system asking %s gives data-motion %s', (stored, system, motion) => {
    if (stored !== null) storage.setItem('pq.reduceMotion', stored);
    const page = fakePage(system);
    initAppearance();
    expect(page.dataset.motion).toBe(motion);
  });

  it('turning reduced motion off keeps it while the system asks for it', () => {
    const page = fakePage(true);
    setReduceMotion(false);
    expect(storage.getItem('pq.reduceMotion')).toBe('0');
    expect(page.dataset.motion).toBe('reduced');
  });
});

describe('small rules', () => {
  it('status sounds are on unless stored "0"', () => {
    expect(statusSoundsOn()).toBe(true);
    storage.setItem('pq.statusSounds', '0');
    expect(statusSoundsOn()).toBe(false);
  });

  it('keepIds keeps the records’ order, or all without ids', () => {
    const records = [{ id: 'a' }, { id: 'b' }, { id: 'c' }];
    expect(keepIds(records, ['c', 'a', 'x'])).toEqual([{ id: 'a' }, { id: 'c' }]);
    expect(keepIds(records, null)).toEqual(records);
  });

  it('groupStarts names the platforms that begin another group, never the first', () => {
    const platforms = [
      { id: 'p1', groupId: 'g1' },
      { id: 'p2', groupId: 'g1' },
      { id: 'p3', groupId: 'g2' },
      { id: 'p4', groupId: null },
      { id: 'p5', groupId: null },
    ];
    expect(groupStarts(platforms)).toEqual(['p3', 'p4']);
  });
});
