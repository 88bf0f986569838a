import { describe, expect, it } from 'vitest';
import { stageDisplayName } from './stageNames';

describe('stageDisplayName', () => {
  it.each([
    ['Mix', 'Mix'],
    ['Сведение', 'Mix'],
    ['  waiting FOR feedback ', 'Waiting for feedback'],
    ['Ждёт отзыва', 'Waiting for feedback'],
    ['Vocals', 'Vocals'],
    ['', ''],
  ])('%s is shown as %s in English', (name, shown) => {
    expect(stageDisplayName(name)).toBe(shown);
  });
});
