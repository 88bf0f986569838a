import { describe, expect, it } from 'vitest';
import { windowKind } from './windowKind';

describe('windowKind', () => {
  it.each([
    ['?window=side&mode=fill', { window: 'side', mode: 'fill' }],
    ['?window=side&mode=focus', { window: 'side', mode: 'focus' }],
    ['?window=side&mode=FILL', { window: 'side', mode: 'focus' }],
    ['?window=side', { window: 'side', mode: 'focus' }],
    ['?window=Side&mode=fill', { window: 'main', mode: 'fill' }],
    ['?window=main', { window: 'main', mode: 'focus' }],
    ['?window=sidebar', { window: 'main', mode: 'focus' }],
    ['', { window: 'main', mode: 'focus' }],
  ])('%j', (query, kind) => {
    expect(windowKind(query)).toEqual(kind);
  });
});
