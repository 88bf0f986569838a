// The catalogue load against a real host, over a small catalogue built
// through the data layer itself.
import { describe, expect, it } from 'vitest';
import type { CatalogDb } from '../db/catalogDb';
import { loadNameEntries } from './catalogReads';
import { loadCatalogTracks } from './catalogTracks';
import type { CatalogTrack } from './catalogTypes';
import { setTrackAttributeValues } from '../tracks/attributes';
import { setNameOnPlatform, saveTrackBasics } from './names';
import { addChosenPlatforms } from './platforms';
import { reloadCatalog } from './reloadCatalog';
import { setTrackStatus } from '../tracks/statuses';
import { recordingDb, useCatalogSuite } from '../testing/catalogFixture';
import { createTrack } from '../tracks/tracks';

const suite = useCatalogSuite();

interface Fixture {
  platforms: Record<'pond5' | 'bmi' | 'jamendo', string>;
  tracks: Record<'dated' | 'older' | 'unlisted' | 'emptyDate' | 'working', string>;
}

async function buildFixture(db: CatalogDb): Promise<Fixture> {
  const [pond5, bmi, jamendo] = await addChosenPlatforms(
    db,
    [
      { name: 'Pond5', group: 'Stocks', code: 'P5' },
      { name: 'BMI', group: 'Societies', code: 'BMI' },
      { name: 'Jamendo', group: 'Stocks', code: 'JAM' },
    ],
    'stocks',
  );
  const dated = await createTrack(db, {
    title: 'Rain',
    listId: 'stocks',
    catalogDate: '2024-03-01',
    durations: '3:12, 0:30, 0:15',
    tags: ['Piano', 'piano', ' '],
    genre: 'Ambient',
  });
  const older = await createTrack(db, { title: 'Storm', listId: 'stocks', catalogDate: '2023-01-01' });
  const unlisted = await createTrack(db, { title: 'Drift', listId: null, catalogDate: '2022-06-01' });
  const emptyDate = await createTrack(db, { title: 'Undated', listId: 'stocks' });
  await db.execute("UPDATE tracks SET catalog_date = '' WHERE id = ?", [emptyDate]);
  await db.execute("INSERT INTO wip_stages (id, name, color, sort_order) VALUES ('idea', 'Idea', 7, 0)");
  const working = await createTrack(db, { title: 'Sketch', stage: 'in_progress', listId: 'stocks' });
  await db.execute("UPDATE tracks SET catalog_date = NULL WHERE id = ?", [working]);

  await setTrackStatus(db, dated, pond5, 'uploaded');
  await setTrackStatus(db, dated, bmi, 'pending');
  await setTrackStatus(db, older, pond5, 'rejected');
  await setTrackStatus(db, older, jamendo, 'not_uploaded');
  await db.execute("UPDATE track_platform_status SET status = 'retired' WHERE track_id = ? AND platform_id = ?", [
    older,
    jamendo,
  ]);
  await setNameOnPlatform(db, dated, pond5, 'Rain on Glass');
  await setNameOnPlatform(db, dated, jamendo, 'RAIN');
  await saveTrackBasics(db, older, { title: 'Tempest', catalogDate: '2023-01-01', bpm: ' 120 ' });
  await setTrackAttributeValues(db, dated, 'instruments', ['Cello', 'Piano']);
  await setTrackAttributeValues(db, dated, 'check-mixed', ['1']);
  await db.execute("UPDATE tracks SET description = '<p>Soft&nbsp;rain &amp; &#x110000; glass</p>' WHERE id = ?", [dated]);
  await db.execute(
    "INSERT INTO track_versions (id, track_id, label, kind, path) VALUES ('v1', ?, 'Main', 'version', '/music/rain.wav')",
    [dated],
  );
  await db.execute("INSERT INTO track_versions (id, track_id, label, kind, path) VALUES ('v2', ?, 'Stem', 'stem', '/x.wav')", [
    older,
  ]);
  await db.execute("INSERT INTO releases (id, title, upc) VALUES ('r1', 'Night Drive', '0123')");
  await db.execute("INSERT INTO release_tracks (release_id, track_id, position) VALUES ('r1', ?, 1)", [dated]);
  for (const [id, text, done, order] of [
    ['t1', 'bounce stems', 1, 1],
    ['t2', 'fix the intro', 0, 3],
    ['t3', 'write bridge', 0, 2],
  ] as const) {
    await db.execute('INSERT INTO track_todos (id, track_id, text, done, sort_order) VALUES (?, ?, ?, ?, ?)', [
      id,
      working,
      text,
      done,
      order,
    ]);
  }
  await db.execute("INSERT INTO track_fixes (id, track_id, at_sec, text) VALUES ('f1', ?, 12, 'kick too loud')", [working]);
  return { platforms: { pond5, bmi, jamendo }, tracks: { dated, older, unlisted, emptyDate, working } };
}

describe('loadCatalogTracks', () => {
  async function loaded(): Promise<{ fixture: Fixture; tracks: Map<string, CatalogTrack>; order: string[] }> {
    suite.storage.setItem('pq.trackChecks', JSON.stringify([{ id: 'check-mixed', name: 'Mixed' }]));
    const fixture = await buildFixture(suite.db);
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
    const cases: Array<[keyof Fixture['tracks'], Record<string, string>]> = [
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
    const sourcesOf = (name: keyof Fixture['tracks']) =>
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
    await buildFixture(suite.db);
    const db = recordingDb(suite.db);
    await loadCatalogTracks(db);
    expect(db.statements).toHaveLength(12);
  });
});

describe('reloadCatalog', () => {
  it('answers all eight parts together', async () => {
    const fixture = await buildFixture(suite.db);
    await suite.db.execute('UPDATE platforms SET hidden = 1 WHERE id = ?', [fixture.platforms.bmi]);
    const state = await reloadCatalog(suite.db);
    expect(state.platforms.map((platform) => platform.name)).toEqual(['Pond5', 'Jamendo']);
    expect(state.tracks).toHaveLength(5);
    expect(state.lists.map((list) => list.id)).toEqual(['stocks']);
    expect(state.listPlatformMap).toEqual({
      stocks: [fixture.platforms.pond5, fixture.platforms.bmi, fixture.platforms.jamendo],
    });
    expect(state.releases.map((release) => release.title)).toEqual(['Night Drive']);
    expect(state.releaseLinks).toEqual([{ releaseId: 'r1', trackId: fixture.tracks.dated, position: 1, isrc: null }]);
    expect(state.stages.map((stage) => stage.id)).toEqual(['idea']);
    const names = new Map(state.nameEntries.map((entry) => [entry.id, entry]));
    expect(names.get(fixture.tracks.dated)!.aliases).toEqual({
      [fixture.platforms.pond5]: 'Rain on Glass',
      [fixture.platforms.jamendo]: 'RAIN',
    });
    expect(names.get(fixture.tracks.older)!.pastNames).toEqual(['Storm']);
  });

  it('leaves working titles of working tracks out of the names', async () => {
    const fixture = await buildFixture(suite.db);
    await suite.db.execute(
      "INSERT INTO track_title_history (id, track_id, platform_id, old_title) VALUES ('h1', ?, NULL, 'Demo 1'), ('h2', ?, ?, 'Old name')",
      [fixture.tracks.working, fixture.tracks.working, fixture.platforms.pond5],
    );
    const entry = (await loadNameEntries(suite.db)).find((name) => name.id === fixture.tracks.working)!;
    expect(entry.pastNames).toEqual(['Old name']);
  });

  it('rejects as a whole when one read fails', async () => {
    await buildFixture(suite.db);
    await suite.db.execute('ALTER TABLE wip_stages RENAME TO wip_stages_away');
    try {
      await expect(reloadCatalog(suite.db)).rejects.toMatch(/wip_stages/);
    } finally {
      await suite.db.execute('ALTER TABLE wip_stages_away RENAME TO wip_stages');
    }
  });
});
