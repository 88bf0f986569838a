import { describe, expect, it } from 'vitest';
import type { Platform, PlatformGroup } from '../store/catalog/catalogTypes';
import { chosenAtStart, colourPopoverPlace, dirtyKey, newListColor, platformSections, shownPlatforms } from './listEditorModel';

const platform = (id: string, groupId: string | null, hidden = false): Platform => ({
  id,
  name: id.toUpperCase(),
  code: null,
  sortOrder: 0,
  groupId,
  listId: null,
  hidden,
});
const group = (id: string, sortOrder: number): PlatformGroup => ({ id, name: id, sortOrder, listId: null });

describe('the list editor', () => {
  const all = [platform('aj', 'stocks'), platform('old', 'stocks', true), platform('dk', 'dist'), platform('lost', 'gone'), platform('free', null)];

  it('offers hidden platforms only to a list that has them, and chooses all shown ones for a new list', () => {
    expect(shownPlatforms(all, []).map((p) => p.id)).toEqual(['aj', 'dk', 'lost', 'free']);
    const editing = shownPlatforms(all, ['old', 'dk']);
    expect(editing.map((p) => p.id)).toEqual(['aj', 'old', 'dk', 'lost', 'free']);
    expect(chosenAtStart(editing, ['old', 'dk'])).toEqual(['old', 'dk']);
    expect(chosenAtStart(shownPlatforms(all, []), null)).toEqual(['aj', 'dk', 'lost', 'free']);
  });

  it('groups platforms in group order, the ungrouped under "Other" last, empty groups left out', () => {
    const sections = platformSections(shownPlatforms(all, []), [group('dist', 2), group('stocks', 1), group('empty', 0)]);
    expect(sections.map((s) => [s.group?.id ?? 'other', s.platforms.map((p) => p.id)])).toEqual([
      ['stocks', ['aj']],
      ['dist', ['dk']],
      ['other', ['lost', 'free']],
    ]);
  });

  it.each([
    ['only the colour changed', ['Beats', '#3987e5', ['a']], ['Beats', '#e66767', ['a']], true],
    ['spaces round the name', ['Beats', null, ['a', 'b']], [' Beats ', null, ['b', 'a']], false],
    ['a platform unticked', ['Beats', null, ['a', 'b']], ['Beats', null, ['a']], true],
  ] as const)('the dirty key: %s', (_case, before, after, differs) => {
    const key = (values: readonly [string, string | null, readonly string[]]) => dirtyKey(values[0], values[1], values[2]);
    expect(key(before) !== key(after)).toBe(differs);
  });

  it.each([
    [0, '#3987e5'],
    [7, '#d95926'],
    [10, '#c98500'],
  ])('a new list after %i lists gets %s', (count, colour) => {
    expect(newListColor(count)).toBe(colour);
  });

  it.each([
    ['below, under its right edge', { top: 100, bottom: 130, right: 500 }, false, { left: 272, top: 136 }],
    ['kept 12 px from the left', { top: 100, bottom: 130, right: 100 }, false, { left: 12, top: 136 }],
    ['kept 12 px from the right', { top: 100, bottom: 130, right: 1900 }, true, { left: 1200, top: 136 }],
    ['above when the slider would pass the bottom', { top: 700, bottom: 730, right: 500 }, true, { left: 272, top: 494 }],
    ['below when it just fits without the slider', { top: 700, bottom: 730, right: 500 }, false, { left: 272, top: 736 }],
  ])('the colour popover opens %s', (_case, button, slider, place) => {
    expect(colourPopoverPlace(button, { width: 1440, height: 900 }, slider)).toEqual(place);
  });
});
