// The main window's first catalogue read, sent as soon as the catalogue is
// open: the host answers it while the window renders for the first time,
// where asking from the window's first effect left the host idle until then.
import type { CatalogDb } from '../db/catalogDb';
import { readCatalog, type CatalogReads } from './reloadCatalog';

let early: { db: CatalogDb; reads: Promise<CatalogReads> } | null = null;

/** Sends the reads now, for the first `takeCatalogRead` of the same handle. Reads only. */
export function sendEarlyCatalogRead(db: CatalogDb): void {
  const reads = readCatalog(db);
  // Its failure is the first load's to show, once that takes it.
  reads.catch(() => undefined);
  early = { db, reads };
}

/**
 * The early read once, when one was sent on this handle; else the reads sent
 * now. Reads only; rejects with the first failing read's error.
 */
export function takeCatalogRead(db: CatalogDb): Promise<CatalogReads> {
  const sent = early;
  early = null;
  return sent !== null && sent.db === db ? sent.reads : readCatalog(db);
}
