import { describe, expect, it } from 'vitest';
import type { NameEntry } from '../store/catalog/catalogTypes';
import { duplicateNameGroups, keepDuplicateGroups } from './duplicateNames';
import { keepButtonLabel, panelSections, panelTracks, panelTrackText } from './panelRows';

const entry = (id: string, title: string, more: Partial<NameEntry> = {}): NameEntry => ({ id, title, stage: 'catalog', aliases: {}, pastNames: [], ...more });

describe('the panel', () => {
  const two = [entry('a', 'Rain'), entry('b', 'Storm', { aliases: { p: 'Rain' } }), entry('x', 'Sun'), entry('y', 'sun')];
  const kept = keepDuplicateGroups({}, ['rain'], duplicateNameGroups(two));

  it('a track joining a kept group comes first marked new, the others kept before', () => {
    const groups = duplicateNameGroups([...two, entry('c', 'Cloud', { pastNames: ['Rain'] })]);
    const sections = panelSections(groups, kept);
    expect(sections.newGroups.map((group) => group.key)).toEqual(['rain', 'sun']);
    expect(sections.keptGroups).toEqual([]);
    expect(panelTracks(sections.newGroups[0], kept)).toEqual([
      { id: 'c', mark: 'new' },
      { id: 'a', mark: 'kept before' },
      { id: 'b', mark: 'kept before' },
    ]);
    expect(panelTracks(sections.newGroups[1], kept)).toEqual([
      { id: 'x', mark: null },
      { id: 'y', mark: null },
    ]);
  });

  it('a kept group is listed unmarked in the kept section', () => {
    const sections = panelSections(duplicateNameGroups(two), kept);
    expect(sections.keptGroups.map((group) => group.key)).toEqual(['rain']);
    expect(panelTracks(sections.keptGroups[0], kept).map((track) => track.mark)).toEqual([null, null]);
  });

  it.each([
    [2, 'Keep both'],
    [3, 'Keep all 3'],
  ])('%i tracks: %s', (count, label) => {
    expect(keepButtonLabel(count)).toBe(label);
  });

  it.each([
    { name: 'Rain', title: ' rain ', brief: 'Stocks · #4', text: 'Stocks · #4' },
    { name: 'Rain', title: 'Storm', brief: 'Stocks', text: 'Storm — Stocks' },
    { name: 'Rain', title: 'Storm', brief: null, text: 'Storm — A track' },
    { name: 'Rain', title: 'Rain', brief: null, text: 'A track' },
  ])('$title as $name: $text', ({ name, title, brief, text }) => {
    expect(panelTrackText(name, title, brief)).toBe(text);
  });
});
