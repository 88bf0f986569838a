import { describe, expect, it } from 'vitest';
import { SEPARATOR, firstEnabled, lastEnabled, stepActive, type MenuItem } from './menuItems';

const item = (id: string, disabled = false): MenuItem => ({ id, label: id, disabled });
const items: MenuItem[] = [item('a', true), item('b'), SEPARATOR, item('c'), item('d', true)];

describe('walking menu items', () => {
  it.each([
    [null, 1, 1],
    [null, -1, 3],
    [1, 1, 3],
    [3, 1, 1],
    [1, -1, 3],
  ] as const)('from %s stepping %d lands on %s', (active, step, expected) => {
    expect(stepActive(items, active, step)).toBe(expected);
  });

  it('finds the first and last enabled items', () => {
    expect(firstEnabled(items)).toBe(1);
    expect(lastEnabled(items)).toBe(3);
  });

  it.each([
    ['only separators', [SEPARATOR, SEPARATOR]],
    ['only disabled items', [item('x', true), SEPARATOR, item('y', true)]],
    ['no items', []],
  ] as Array<[string, MenuItem[]]>)('with %s nothing becomes active', (_, list) => {
    expect(stepActive(list, null, 1)).toBeNull();
    expect(stepActive(list, null, -1)).toBeNull();
    expect(firstEnabled(list)).toBeNull();
  });
});
