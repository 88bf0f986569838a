// The main window's first catalogue read, sent as soon as the catalogue is
// open: the host answers it while the window renders for the first time,
// where asking from the window's first effect left the host idle until then.
import type { CatalogDb } from '../db/catalogDb';
import { readCatalog, type CatalogReads } from './reloadCatalog';

let early: { db: CatalogDb; reads: CatalogReads } | null = null;

/** Sends the reads now, for the first `takeCatalogRead` of the same handle. Reads only; a failure is the first load's to show. */
export function sendEarlyCatalogRead(db: CatalogDb): void {
  early = { db, reads: readCatalog(db) };
}

/**
 * The early reads once, when they were sent on this handle; else the reads
 * sent now. Reads only; each read rejects with its own failure.
 */
export function takeCatalogRead(db: CatalogDb): CatalogReads {
  const sent = early;
  early = null;
  return sent !== null && sent.db === db ? sent.reads : readCatalog(db);
}
