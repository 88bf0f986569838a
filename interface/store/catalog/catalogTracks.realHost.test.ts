// The catalogue's track load against a real host, over a small catalogue
// built through the data layer itself.
import { describe, expect, it, vi } from 'vitest';
import { storedAttributeNames } from '../attributeNames';
import { buildCatalogTracks, loadCatalogTracks, runCatalogTrackQueries, setSearchSources, trackBuild } from './catalogTracks';
import type { CatalogTrack } from './catalogTypes';
import { recordingDb, useCatalogSuite } from '../testing/catalogFixture';
import { buildLoadFixture, type LoadFixture } from '../testing/loadFixture';

const suite = useCatalogSuite();

describe('loadCatalogTracks', () => {
  async function loaded(): Promise<{ fixture: LoadFixture; tracks: Map<string, CatalogTrack>; order: string[] }> {
    suite.storage.setItem('pq.trackChecks', JSON.stringify([{ id: 'check-mixed', name: 'Mixed' }]));
    const fixture = await buildLoadFixture(suite.db);
    const list = await loadCatalogTracks(suite.db);
    return { fixture, tracks: new Map(list.map((track) => [track.id, track])), order: list.map((track) => track.id) };
  }

  it('orders dated tracks newest first, then the rest by when they joined, newest row first', async () => {
    const { fixture, order } = await loaded();
    const { dated, older, unlisted, emptyDate, working } = fixture.tracks;
    expect(order).toEqual([dated, older, unlisted, working, emptyDate]);
  });

  it('unpacks statuses; a missing row is absent and an unknown value reads as not marked', async () => {
    const { fixture, tracks } = await loaded();
    const { pond5, bmi, jamendo } = fixture.platforms;
    const cases: Array<[keyof LoadFixture['tracks'], Record<string, string>]> = [
      ['dated', { [pond5]: 'uploaded', [bmi]: 'pending', [jamendo]: 'not_marked' }],
      ['older', { [pond5]: 'rejected', [bmi]: 'not_marked', [jamendo]: 'not_marked' }],
      ['unlisted', {}],
    ];
    for (const [name, statuses] of cases) {
      expect(tracks.get(fixture.tracks[name])!.statusByPlatform, name).toEqual(statuses);
    }
  });

  it('fills the record from every table', async () => {
    const { fixture, tracks } = await loaded();
    const rain = tracks.get(fixture.tracks.dated)!;
    expect(rain).toMatchObject({
      listId: 'stocks',
      stage: 'catalog',
      catalogNo: '1',
      year: 2024,
      tagCount: 1,
      versionCount: 3,
      lengthSec: 192,
      hasDescription: true,
      hasNotes: false,
      playable: true,
      attributes: { instruments: ['Cello', 'Piano'], 'check-mixed': ['1'] },
    });
    expect(tracks.get(fixture.tracks.older)).toMatchObject({ title: 'Tempest', bpm: '120', playable: false });
    expect(tracks.get(fixture.tracks.unlisted)!.listId).toBeNull();
    expect(tracks.get(fixture.tracks.working)).toMatchObject({
      stage: 'in_progress',
      catalogNo: null,
      wipStageId: 'idea',
      wipSort: 1,
      todoTotal: 3,
      todoDone: 1,
      nextTodo: 'write bridge',
    });
    for (const track of tracks.values()) expect(track.touchedAt).toMatch(/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/);
  });

  it('builds the search sources of a track', async () => {
    const { fixture, tracks } = await loaded();
    const sourcesOf = (name: keyof LoadFixture['tracks']) =>
      tracks.get(fixture.tracks[name])!.searchSources.map((source) => [source.label, source.value]);
    expect(sourcesOf('dated')).toEqual([
      ['title', 'Rain'],
      ['on Pond5', 'Rain on Glass'],
      ['number', '#1'],
      ['in genre', 'Ambient'],
      ['in tag', 'piano'],
      ['in description', 'Soft rain & &#x110000; glass'],
      ['in release', 'Night Drive 0123'],
      ['in instruments', 'Cello'],
      ['in instruments', 'Piano'],
    ]);
    expect(sourcesOf('older')).toEqual([
      ['title', 'Tempest'],
      ['past title', 'Storm'],
      ['number', '#2'],
    ]);
    expect(sourcesOf('working')).toEqual([
      ['title', 'Sketch'],
      ['in to-do', 'bounce stems'],
      ['in to-do', 'write bridge'],
      ['in to-do', 'fix the intro'],
      ['in fix', 'kick too loud'],
    ]);
    expect(tracks.get(fixture.tracks.dated)!.searchText.split('\u0001')[1]).toBe('rain on glass');
  });

  it('issues twelve statements whatever the size', async () => {
    await buildLoadFixture(suite.db);
    const db = recordingDb(suite.db);
    await loadCatalogTracks(db);
    expect(db.statements).toHaveLength(12);
  });

  it('builds the same records in steps and slices, letting the window in between them', async () => {
    await buildLoadFixture(suite.db);
    const answers = await runCatalogTrackQueries(suite.db);
    const whole = buildCatalogTracks(answers, storedAttributeNames());
    // A clock that runs a whole slice on every look: each record but the last ends its slice.
    let now = 0;
    const clock = vi.spyOn(performance, 'now').mockImplementation(() => (now += 1000));
    const pause = vi.fn(() => Promise.resolve());
    try {
      // The search sources before the statuses: the steps after the fields come in either order.
      const build = trackBuild(answers.map((answer) => Promise.resolve(answer)), storedAttributeNames());
      const records = await build.fields(pause);
      setSearchSources(records, await build.searchSources(pause));
      await build.statuses(pause);
      expect(records).toEqual(whole);
    } finally {
      clock.mockRestore();
    }
    expect(pause).toHaveBeenCalledTimes(3 * (whole.length - 1));
  });
});
