// A files save through the card's save step against a real host and catalogue
// file: one that fails part way leaves the track's files as they were.
import { afterEach, describe, expect, it } from 'vitest';
import { useCatalogSuite } from '../../store/testing/catalogFixture';
import { loadTrackVersions, saveTrackFiles } from '../../store/files/trackFiles';
import { createTrack, loadTrack } from '../../store/tracks/tracks';
import { createCardEditor, type CardEditHost } from '../cardEdit';

const suite = useCatalogSuite();

afterEach(async () => {
  await suite.db.execute('DROP TRIGGER IF EXISTS refuse_file_rows');
});

const found = (folder: string, names: string[]) => ({
  files: names.map((name) => ({ path: `${folder}/${name}`, size: 10, kind: 'version' as const, durationSecs: 60 })),
  versionsFolder: folder,
  projectFolder: null,
  projectFile: null,
  stemsFolder: null,
  updateDurations: true,
});

describe('a files save through the card', () => {
  it('puts the track back when its row insert fails after the track was updated, and pushes no undo step', async () => {
    const { db } = suite;
    const trackId = await createTrack(db, { title: 'Rain' });
    await saveTrackFiles(db, trackId, found('/home/u/Old', ['Rain.wav']));
    const before = { track: await loadTrack(db, trackId), rows: await loadTrackVersions(db, trackId) };
    // Refuses only the new rows: the update of the track itself has gone through by then.
    await db.execute("CREATE TRIGGER refuse_file_rows BEFORE INSERT ON track_versions WHEN NEW.path LIKE '/home/u/New/%' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const steps: string[] = [];
    const toasts: string[] = [];
    const host: CardEditHost = {
      db,
      queue: null,
      scheduleUndo: (message) => steps.push(message),
      toast: (text) => toasts.push(text),
      trackId,
      title: 'Rain',
      reread: () => {},
      changed: () => {},
    };
    const saved = await createCardEditor(() => host).run({
      what: 'folder',
      action: 'Read the files from a folder',
      write: () => saveTrackFiles(db, trackId, found('/home/u/New', ['Rain.wav', 'Rain 30s.wav'])),
    });
    expect(saved).toBe(false);
    expect(toasts).toEqual([expect.stringMatching(/^Couldn’t save folder — .*refused/)]);
    expect(steps).toEqual([]);
    const after = await loadTrack(db, trackId);
    expect(after?.folderPath).toBe('/home/u/Old');
    expect(after?.durations).toBe(before.track?.durations);
    expect(await loadTrackVersions(db, trackId)).toEqual(before.rows);
  });
});
