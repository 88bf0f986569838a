// The whole catalogue reload against a real host, over a small catalogue
// built through the data layer itself.
import { describe, expect, it } from 'vitest';
import { loadNameEntries } from './nameEntries';
import { catalogStateOf, readCatalog, reloadCatalog, stagedCatalogState, withIndexes, type CatalogReads } from './reloadCatalog';
import { sendEarlyCatalogRead, takeCatalogRead } from './earlyCatalogRead';
import type { NameEntry } from './catalogTypes';
import { buildLoadFixture } from '../testing/loadFixture';
import { useCatalogSuite } from '../testing/catalogFixture';

const suite = useCatalogSuite();

describe('reloadCatalog', () => {
  it('answers all eight parts together', async () => {
    const fixture = await buildLoadFixture(suite.db);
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
    const fixture = await buildLoadFixture(suite.db);
    await suite.db.execute(
      "INSERT INTO track_title_history (id, track_id, platform_id, old_title) VALUES ('h1', ?, NULL, 'Demo 1'), ('h2', ?, ?, 'Old name')",
      [fixture.tracks.working, fixture.tracks.working, fixture.platforms.pond5],
    );
    const entry = (await loadNameEntries(suite.db)).find((name) => name.id === fixture.tracks.working)!;
    expect(entry.pastNames).toEqual(['Old name']);
  });

  it('takes a name of spaces only for no name, in the load and alone alike', async () => {
    const fixture = await buildLoadFixture(suite.db);
    const { dated } = fixture.tracks;
    const { pond5, jamendo } = fixture.platforms;
    await suite.db.execute("UPDATE track_platform_status SET name_on_platform = '   ' WHERE track_id = ? AND platform_id = ?", [dated, pond5]);
    await suite.db.execute("UPDATE track_platform_status SET name_on_platform = '\tRain ' WHERE track_id = ? AND platform_id = ?", [dated, jamendo]);
    const loaders: Array<[string, () => Promise<NameEntry[]>]> = [
      ['reloadCatalog', async () => (await reloadCatalog(suite.db)).nameEntries],
      ['loadNameEntries', () => loadNameEntries(suite.db)],
    ];
    for (const [name, load] of loaders) {
      const entry = (await load()).find((candidate) => candidate.id === dated)!;
      expect(entry.aliases, name).toEqual({ [jamendo]: '\tRain ' });
    }
  });

  it('rejects as a whole when one read fails', async () => {
    await buildLoadFixture(suite.db);
    await suite.db.execute('ALTER TABLE wip_stages RENAME TO wip_stages_away');
    try {
      await expect(reloadCatalog(suite.db)).rejects.toMatch(/wip_stages/);
    } finally {
      await suite.db.execute('ALTER TABLE wip_stages_away RENAME TO wip_stages');
    }
  });
});

describe('the early first read', () => {
  it('is taken once: the next take reads the catalogue afresh', async () => {
    const fixture = await buildLoadFixture(suite.db);
    sendEarlyCatalogRead(suite.db);
    const sent = takeCatalogRead(suite.db);
    // The sent reads are answered before the change, as at a real start.
    await Promise.all(sent.tracks);
    await suite.db.execute('UPDATE tracks SET title = ? WHERE id = ?', ['Renamed', fixture.tracks.dated]);
    const titleOf = async (reads: CatalogReads) => (await catalogStateOf(reads)).tracks.find((track) => track.id === fixture.tracks.dated)!.title;
    expect(await titleOf(sent)).not.toBe('Renamed');
    expect(await titleOf(takeCatalogRead(suite.db))).toBe('Renamed');
  });

  it('keeps a failing read for the take, which rejects with it', async () => {
    await buildLoadFixture(suite.db);
    await suite.db.execute('ALTER TABLE wip_stages RENAME TO wip_stages_away');
    try {
      sendEarlyCatalogRead(suite.db);
      await expect(catalogStateOf(takeCatalogRead(suite.db))).rejects.toMatch(/wip_stages/);
    } finally {
      await suite.db.execute('ALTER TABLE wip_stages_away RENAME TO wip_stages');
    }
  });
});

describe('the staged first load', () => {
  const pause = () => Promise.resolve();

  it('shows every record with its statuses first; the indexes then make the whole state', async () => {
    await buildLoadFixture(suite.db);
    const whole = await reloadCatalog(suite.db);
    const staged = stagedCatalogState(readCatalog(suite.db), pause);
    const rows = await staged.rows;
    expect(rows.tracks.map((track) => [track.id, track.statusByPlatform])).toEqual(whole.tracks.map((track) => [track.id, track.statusByPlatform]));
    expect(rows.tracks.every((track) => track.searchText === '' && track.searchSources.length === 0)).toBe(true);
    expect(rows.nameEntries).toEqual([]);
    expect(withIndexes(rows, await staged.indexes(pause))).toEqual(whole);
  });

  it('keeps a change patched in before the indexes came, and gives the patched record its sources', async () => {
    const fixture = await buildLoadFixture(suite.db);
    const whole = await reloadCatalog(suite.db);
    const staged = stagedCatalogState(readCatalog(suite.db), pause);
    const rows = await staged.rows;
    const { dated } = fixture.tracks;
    const patched = {
      ...rows,
      tracks: rows.tracks.map((track) => (track.id === dated ? { ...track, statusByPlatform: { [fixture.platforms.pond5]: 'rejected' as const } } : track)),
    };
    const state = withIndexes(patched, await staged.indexes(pause));
    const track = state.tracks.find((candidate) => candidate.id === dated)!;
    const before = whole.tracks.find((candidate) => candidate.id === dated)!;
    expect(track.statusByPlatform).toEqual({ [fixture.platforms.pond5]: 'rejected' });
    expect([track.searchSources, track.searchText]).toEqual([before.searchSources, before.searchText]);
    expect(state.tracks).not.toBe(patched.tracks);
    expect(state.nameEntries).toEqual(whole.nameEntries);
  });

  it('rejects the rows when one read fails', async () => {
    await buildLoadFixture(suite.db);
    await suite.db.execute('ALTER TABLE wip_stages RENAME TO wip_stages_away');
    try {
      await expect(stagedCatalogState(readCatalog(suite.db), pause).rows).rejects.toMatch(/wip_stages/);
    } finally {
      await suite.db.execute('ALTER TABLE wip_stages_away RENAME TO wip_stages');
    }
  });
});
