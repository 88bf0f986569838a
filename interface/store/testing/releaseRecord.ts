// A release record for the interface's tables of cases: an undated album with nothing set.
import type { Release } from '../catalog/releases';

export function releaseRecord(id: string, more: Partial<Release> = {}): Release {
  return { id, title: id, kind: 'album', kindManual: false, releasedBy: null, releaseDate: null, datePrecision: null, link: null, upc: null, updatedAt: '', ...more };
}
