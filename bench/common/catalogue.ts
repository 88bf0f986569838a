// Fills the catalogue of a benchmark's home with the generated 10,000-track
// catalogue, through a host of its own started in browser mode from Node, and
// then extra tag links (TAG_LINKS in all) when asked for.
import { generateCatalog, TRACKS } from '../load/page/generate';
import { openCatalogDb } from '../../interface/store/db/catalogDb';
import { insertChunked } from '../../interface/store/db/insertChunked';
import { installMemoryStorage } from '../../interface/testing/memoryStorage';
import { startRealHost } from '../../interface/testing/realHost';

/**
 * Makes the catalogue in `home` (an empty folder) with `binary`, then stops
 * that host and keeps the home. With `tagLinks`, tracks get more tags until
 * the catalogue holds that many links. Rejects when the host or a write fails.
 */
export async function makeBenchCatalogue(binary: string, home: string, tagLinks = 0): Promise<{ tracks: number; tagLinks: number }> {
  process.env.QUILLMAR_BINARY = binary;
  installMemoryStorage();
  const host = await startRealHost({ home });
  try {
    const db = await openCatalogDb();
    await generateCatalog(db);
    const count = async () => Number((await db.select('SELECT COUNT(*) AS n FROM track_tags'))[0].n);
    let links = await count();
    if (links < tagLinks) {
      const tracks = (await db.select('SELECT id FROM tracks ORDER BY id')).map((row) => String(row.id));
      const tags = (await db.select('SELECT id FROM tags ORDER BY id')).map((row) => String(row.id));
      // Tags a track does not have yet come from a fixed walk over the tags; OR IGNORE skips the ones it has.
      for (let round = 0; links < tagLinks && round < tags.length; round += 1) {
        const wanted = tracks.slice(0, Math.min(tracks.length, tagLinks - links)).map((trackId, n) => [trackId, tags[(n * 7 + round * 13) % tags.length]]);
        await insertChunked(db, 'INSERT OR IGNORE INTO track_tags (track_id, tag_id) VALUES', '(?, ?)', 2, wanted);
        links = await count();
      }
    }
    return { tracks: TRACKS, tagLinks: links };
  } finally {
    await host.stop({ keepHome: true });
  }
}
