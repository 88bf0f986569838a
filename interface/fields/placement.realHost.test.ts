// The field placement travels with the catalogue: a reset must still hold
// after the program starts again and the catalogue's copy wins.
import { rmSync } from 'node:fs';
import { afterAll, describe, expect, it } from 'vitest';
import { closeCatalogDb, openCatalogDb, type CatalogDb } from '../store/db/catalogDb';
import { syncPrefsFromDb } from '../store/db/syncedPrefs';
import { installMemoryStorage } from '../testing/memoryStorage';
import { startRealHost, type RealHost } from '../testing/realHost';
import { matrixColumns, placementOrder, readPlacement, resetFieldPlacement, setFieldOrder } from './placement';

let host: RealHost | undefined;

afterAll(async () => {
  await host?.stop();
  // The second host was given the first one's home, which it leaves behind.
  if (host) rmSync(host.home, { recursive: true, force: true });
});

async function storedPlacement(db: CatalogDb): Promise<unknown> {
  const rows = await db.select("SELECT value FROM app_state WHERE key = 'pq.fieldPlacement'");
  return rows.length === 0 ? null : JSON.parse(String(rows[0].value));
}

/** A window starting afresh on the catalogue: empty storage, then the catalogue's preferences. */
async function startWindow(): Promise<CatalogDb> {
  installMemoryStorage();
  const db = await openCatalogDb();
  await syncPrefsFromDb(db);
  return db;
}

describe('resetting the field placement', () => {
  it('gives the default order after a restart', async () => {
    host = await startRealHost();
    let db = await startWindow();
    const defaultPlacement = readPlacement();
    const defaultOrder = placementOrder(matrixColumns());
    const moved = placementOrder([...matrixColumns()].reverse());
    setFieldOrder(moved);
    await expect.poll(() => storedPlacement(db)).toEqual({ order: moved });

    resetFieldPlacement();
    await expect.poll(() => storedPlacement(db)).toEqual({ order: defaultPlacement });

    await closeCatalogDb();
    await host.stop({ keepHome: true });
    host = await startRealHost({ home: host.home });
    db = await startWindow();
    expect(placementOrder(matrixColumns())).toEqual(defaultOrder);
  });
});
