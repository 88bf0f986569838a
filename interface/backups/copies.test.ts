import { describe, expect, it } from 'vitest';
import { copyOriginLabel, intactCopiesByTime, mergeCopiesByName, savedCopyName, type BackupEntry } from './copies';

function entry(name: string, when: number, place: BackupEntry['place'], intact = true, device = 'studio.a1b2'): BackupEntry {
  const folder = place === 'local' ? '/home/u/.config/q/backups' : '/mnt/cloud';
  return { name, path: `${folder}/${name}`, when, size: 4096, place, device, intact };
}

describe('mergeCopiesByName', () => {
  it('makes one row of a copy that is here and in the mirror folder, restoring from the local one', () => {
    const local = entry('a.db', 100, 'local');
    const mirror = entry('a.db', 100, 'folder');
    const [row] = mergeCopiesByName([mirror, local]);
    expect(row).toMatchObject({ key: 'a.db', places: ['folder', 'local'], intact: true });
    expect(row.source).toBe(local);
  });

  it.each([
    ['only the mirror file is intact', [entry('a.db', 1, 'local', false), entry('a.db', 1, 'folder', true)], 'folder', true],
    ['neither is intact', [entry('a.db', 1, 'local', false), entry('a.db', 1, 'folder', false)], 'local', false],
    ['only the local file is intact', [entry('a.db', 1, 'folder', false), entry('a.db', 1, 'local', true)], 'local', true],
  ] as const)('restores from the right entry when %s', (_case, entries, place, intact) => {
    const [row] = mergeCopiesByName(entries);
    expect(row.source.place).toBe(place);
    expect(row.intact).toBe(intact);
  });

  it('sorts rows newest first and keeps the first entry’s time, size and device', () => {
    const rows = mergeCopiesByName([
      entry('old.db', 10, 'local'),
      { ...entry('new.db', 30, 'folder'), size: 1, device: 'other.0000' },
      { ...entry('new.db', 30, 'local'), size: 2 },
      entry('mid.db', 20, 'folder'),
    ]);
    expect(rows.map((row) => row.key)).toEqual(['new.db', 'mid.db', 'old.db']);
    expect(rows[0]).toMatchObject({ size: 1, device: 'other.0000' });
  });
});

describe('intactCopiesByTime', () => {
  it('keeps intact entries, one per time with the local one first choice, newest first', () => {
    const local = entry('b.db', 20, 'local');
    const copies = intactCopiesByTime([
      entry('a.db', 10, 'folder'),
      entry('b.db', 20, 'folder'),
      local,
      entry('c.db', 30, 'local', false),
    ]);
    expect(copies.map((copy) => [copy.when, copy.place])).toEqual([
      [20, 'local'],
      [10, 'folder'],
    ]);
    expect(copies[0]).toBe(local);
  });
});

describe('copyOriginLabel', () => {
  it.each([
    ['a copy without a slug', '', 'studio.a1b2', null],
    ['a copy of this computer', 'studio.a1b2', 'studio.a1b2', null],
    ['a copy of another name', 'laptop.0f0f', 'studio.a1b2', 'laptop'],
    ['a copy of another name without an id', 'laptop', 'studio.a1b2', 'laptop'],
    ['the same name with another machine id', 'studio.ffff', 'studio.a1b2', 'another studio'],
    ['the same name, this computer without an id', 'studio.ffff', 'studio', null],
    ['the same name, the copy without an id', 'studio', 'studio.a1b2', null],
  ])('%s', (_case, copySlug, thisSlug, label) => {
    expect(copyOriginLabel(copySlug, thisSlug)).toBe(label);
  });
});

describe('savedCopyName', () => {
  it('names a saved copy by the UTC date', () => {
    expect(savedCopyName(new Date('2026-03-05T23:59:59Z'))).toBe('quillmar-2026-03-05.db');
    expect(savedCopyName(new Date('2026-03-06T00:00:01+03:00'))).toBe('quillmar-2026-03-05.db');
  });
});
