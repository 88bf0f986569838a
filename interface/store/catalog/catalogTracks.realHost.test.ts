// The catalogue's track load against a real host, over a small catalogue
// built through the data layer itself.
import { describe, expect, it, vi } from 'vitest';
import { storedAttributeNames } from '../attributeNames';
import { buildCatalogTracks, loadCatalogTracks, runCatalogTrackQueries, setSearchSources, trackBuild } from './catalogTracks';
import type { CatalogTrack } from './catalogTypes';
import type { CatalogDb } from '../db/catalogDb';
import { emptyCatalog, recordingDb, useCatalogSuite } from '../testing/catalogFixture';
import { buildLoadFixture, type LoadFixture } from '../testing/loadFixture';

const suite = useCatalogSuite();

const STATUS_CYCLE = ['uploaded', 'not_uploaded', 'pending', 'rejected', 'not_marked'] as const;

/** Adds `count` tracks, each with a status on a platform of its own; answers each track's statuses by id. */
async function addStatusTracks(count: number): Promise<Record<string, Record<string, string>>> {
  const statuses: Record<string, Record<string, string>> = {};
  for (let at = 0; at < count; at++) {
    const id = crypto.randomUUID();
    const platform = `platform-${id}`;
    const status = STATUS_CYCLE[at % STATUS_CYCLE.length];
    await suite.db.execute('INSERT INTO tracks (id, title) VALUES (?, ?)', [id, `Track ${at}`]);
    await suite.db.execute('INSERT INTO platforms (id, name) VALUES (?, ?)', [platform, platform]);
    await suite.db.execute('INSERT INTO track_platform_status (id, track_id, platform_id, status) VALUES (?, ?, ?, ?)', [crypto.randomUUID(), id, platform, status]);
    statuses[id] = { [platform]: status };
  }
  return statuses;
}

/** Adds `count` tracks whose ids sort before every random one, each with a status. */
async function addTracksFirst(count: number): Promise<void> {
  for (let at = 0; at < count; at++) {
    const id = `0-first-${at}`;
    const [platform] = await suite.db.select<{ id: string }>('SELECT id FROM platforms LIMIT 1');
    await suite.db.execute('INSERT INTO tracks (id, title) VALUES (?, ?)', [id, id]);
    await suite.db.execute("INSERT INTO track_platform_status (id, track_id, platform_id, status) VALUES (?, ?, ?, 'uploaded')", [crypto.randomUUID(), id, platform.id]);
  }
}

/** The track ids of the load's status answer, in order, each as often as it came. */
async function statusTrackIds(db: CatalogDb): Promise<string[]> {
  const [, , packed] = await runCatalogTrackQueries(db);
  return packed.column('track_id').filter((id) => id !== null).map(String).sort();
}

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

  it('issues fifteen statements whatever the size: eleven, and the statuses in four parts', async () => {
    await buildLoadFixture(suite.db);
    for (const more of [0, 40]) {
      await addStatusTracks(more);
      const db = recordingDb(suite.db);
      await loadCatalogTracks(db);
      expect(db.statements, `${more} more tracks`).toHaveLength(15);
    }
  });

  it('reads each status row once, in whichever part its track falls, the tracks at the bounds included', async () => {
    for (const count of [1, 2, 3, 4, 5, 9]) {
      await emptyCatalog(suite.db);
      const statuses = await addStatusTracks(count);
      const tracks = await loadCatalogTracks(suite.db);
      expect(Object.fromEntries(tracks.map((track) => [track.id, track.statusByPlatform])), `${count} tracks`).toEqual(statuses);
      expect(await statusTrackIds(suite.db), `${count} tracks`).toEqual(Object.keys(statuses).sort());
    }
  });

  it('reads the statuses whole again when tracks added between the parts moved their bounds', async () => {
    await addStatusTracks(9);
    // The first two parts answer before the rest start, and tracks sorting
    // before every other are added in between.
    const parts: Promise<unknown>[] = [];
    const db: CatalogDb = {
      ...suite.db,
      selectColumns: (query, values) => {
        if (!query.includes('part_from')) return suite.db.selectColumns(query, values);
        const part = parts.length;
        const answered = part < 2 ? suite.db.selectColumns(query, values) : Promise.all(parts.slice(0, 2)).then(async () => {
          if (part === 2) await addTracksFirst(3);
          return suite.db.selectColumns(query, values);
        });
        parts.push(answered);
        return answered;
      },
    };
    const ids = await statusTrackIds(db);
    const [{ n }] = await suite.db.select<{ n: number }>('SELECT COUNT(DISTINCT track_id) AS n FROM track_platform_status');
    expect(ids).toHaveLength(n);
    expect(new Set(ids).size).toBe(n);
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
