import { describe, expect, it } from 'vitest';
import { introPictureHeight } from './introPicture';

describe('the introduction picture height', () => {
  it.each([
    [976, 900, 575],
    [976, 400, 400],
    [300, 100, 200],
  ])('width %i with %i free: %i', (width, free, height) => {
    expect(introPictureHeight(width, free)).toBe(height);
  });
});
