// A small catalogue built through the data layer itself: three platforms and
// five tracks that between them hold every kind of row the load reads.
import type { CatalogDb } from '../db/catalogDb';
import { setTrackAttributeValues } from '../tracks/attributes';
import { setNameOnPlatform, saveTrackBasics } from '../catalog/names';
import { addChosenPlatforms } from '../catalog/platforms';
import { setTrackStatus } from '../tracks/statuses';
import { createTrack } from '../tracks/tracks';

export interface LoadFixture {
  platforms: Record<'pond5' | 'bmi' | 'jamendo', string>;
  tracks: Record<'dated' | 'older' | 'unlisted' | 'emptyDate' | 'working', string>;
}

export async function buildLoadFixture(db: CatalogDb): Promise<LoadFixture> {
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
