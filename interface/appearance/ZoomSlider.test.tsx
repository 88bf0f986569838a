import { renderToStaticMarkup } from 'react-dom/server';
import { beforeEach, describe, expect, it } from 'vitest';
import { installMemoryStorage } from '../testing/memoryStorage';
import { resetAllBindings, setBinding } from '../shortcuts/bindings';
import { ZoomSlider } from './ZoomSlider';

beforeEach(() => {
  installMemoryStorage();
  resetAllBindings();
});

const tipOf = () => /data-tip="([^"]*)"/.exec(renderToStaticMarkup(<ZoomSlider />))?.[1];

describe('the interface size tip', () => {
  it.each<[string, Array<[string, string | null]>, string]>([
    ['the default keys', [], 'Interface size — 100%  ·  Ctrl+Plus  Ctrl+Minus  Ctrl+0'],
    ['a rebound zoom-in and no reset keys', [['zoom-in', '⌥⌘I'], ['zoom-reset', null]], 'Interface size — 100%  ·  Ctrl+Alt+I  Ctrl+Minus'],
    ['no keys at all', [['zoom-in', null], ['zoom-out', null], ['zoom-reset', null]], 'Interface size — 100%'],
  ])('names %s', (_name, bindings, tip) => {
    for (const [id, combo] of bindings) setBinding(id, combo);
    expect(tipOf()).toBe(tip);
  });
});
