import { describe, expect, it } from 'vitest';
import { track } from '../../store/testing/tracks';
import { searchHit } from './searchGroups';

describe('the snippet of a hit', () => {
  const long = `${'word '.repeat(5)}unique finding ${'x'.repeat(200)}`;

  it('starts at the word of a match past 12 characters and ends with … past 140 more', () => {
    const hit = searchHit(track({ description: long }), 'find', null);
    expect(hit).toMatchObject({ label: 'in description', before: '', match: 'find' });
    expect(hit!.after).toHaveLength(140 + 1);
    expect(hit!.after.endsWith('…')).toBe(true);
  });

  it('starts a mid-word name hit at its word', () => {
    const named = track({ title: 'Sky', namesOnPlatforms: [{ platformId: 'p1', name: 'Over the long winding river' }] });
    expect(searchHit(named, 'inding', null)).toEqual({ label: 'on Pond5', before: 'w', match: 'inding', after: ' river' });
  });

  it('starts at 0 for a match within 12 characters, without … at the end', () => {
    expect(searchHit(track({ description: 'a quiet   choir here' }), 'choir', null)).toEqual({
      label: 'in description',
      before: 'a quiet ',
      match: 'choir',
      after: ' here',
    });
  });

  it.each([
    ['a title hit', track({ title: 'Choir', description: 'choir' }), 'choir'],
    ['a number hit', track({ catalogNo: '44', description: '#44' }), '44'],
  ])('has none for %s', (_, which, query) => expect(searchHit(which, query, null)).toBeNull());

  it('prefers a name over running text, and honours the scope', () => {
    const both = track({ title: 'Sky', description: 'sunrise', namesOnPlatforms: [{ platformId: 'p1', name: 'Sunrise' }] });
    expect(searchHit(both, 'sun', null)?.label).toBe('on Pond5');
    expect(searchHit(both, 'sun', 'descriptions')?.label).toBe('in description');
  });
});
