import { describe, expect, it } from 'vitest';
import { catalogOpenCause, dataFolderOf, isNewerCatalogError, localDiagnostics, openFailureLines, restoreFailureText } from './openFailure';

const NEWER = 'This catalog was made by a newer version of quillmar.';
const UNREADABLE = 'quillmar couldn’t read the catalog file.';
const NOT_A_CATALOG = 'The file couldn’t be read as a catalog.';
const OTHER = 'The catalog file couldn’t be opened.';

describe('why the catalogue did not open', () => {
  it.each([
    ['migration 30 was previously applied but is missing in the resolved migrations', true, NEWER],
    ['migration 4 was previously applied but has been modified', true, NEWER],
    ['Checksum Mismatch in migration 2', true, NEWER],
    ['unable to open database file', false, UNREADABLE],
    ['open: Permission denied', false, UNREADABLE],
    ['Operation not permitted', false, UNREADABLE],
    ['file is not a database', false, NOT_A_CATALOG],
    ['database disk image is malformed', false, NOT_A_CATALOG],
    ['the file is corrupt', false, NOT_A_CATALOG],
    ['That isn’t a quillmar catalog.', false, OTHER],
    ['That is NOT A QUILLMAR catalog', false, NOT_A_CATALOG],
    ['migration 3 is partially applied; fix and remove row', false, OTHER],
    ['', false, OTHER],
  ])('%j', (error, newer, cause) => {
    expect(isNewerCatalogError(error)).toBe(newer);
    expect(catalogOpenCause(error)).toBe(cause);
  });
});

describe('restoreFailureText', () => {
  it.each([
    ['Restoring: Permission denied. Nothing was changed.', 'Couldn’t restore — quillmar can’t change the catalog file. Restart your computer, then open quillmar again.'],
    ['Operation not permitted', 'Couldn’t restore — quillmar can’t change the catalog file. Restart your computer, then open quillmar again.'],
    ['The file isn’t there any more.', 'Couldn’t restore — that copy isn’t there any more. Try another copy below.'],
    ["The file isn't there any more.", 'Couldn’t restore — that copy isn’t there any more. Try another copy below.'],
    ['No such file or directory', 'Couldn’t restore — that copy isn’t there any more. Try another copy below.'],
    ['That isn’t a quillmar catalog.', 'Couldn’t restore — that file isn’t a usable catalog copy. Try another copy below.'],
    ['Only part of the file is here — let your cloud folder finish downloading it.', 'Couldn’t restore — that file isn’t a usable catalog copy. Try another copy below.'],
    ['The copy is damaged: file is not a database', 'Couldn’t restore — that file isn’t a usable catalog copy. Try another copy below.'],
    ['Restoring: disk full', 'Couldn’t restore that copy. Try another copy below, or restart your computer. (Restoring: disk full)'],
  ])('%j', (error, text) => {
    expect(restoreFailureText(error)).toBe(text);
  });
});

describe('the details of the failure', () => {
  const facts = { error: 'file is not a database', dataFolder: '/home/u/.config/app.quillmar.desktop', copies: 3, recent: '09:12:01 pressed Back Up Now' };

  it('name the problem, the error, the folder, the copies and what happened', () => {
    expect(openFailureLines(facts)).toBe(
      [
        'problem: the catalog file wouldn’t open',
        'error: file is not a database',
        'data folder: /home/u/.config/app.quillmar.desktop',
        'backups available: 3',
        'recent: 09:12:01 pressed Back Up Now',
      ].join('\n'),
    );
  });

  it('say what is unknown', () => {
    expect(openFailureLines({ ...facts, dataFolder: null, copies: null, recent: '' }).split('\n').slice(2)).toEqual([
      'data folder: unknown',
      'backups available: unknown',
      'recent: nothing noted this launch',
    ]);
    expect(openFailureLines({ ...facts, copies: 0 })).toContain('backups available: 0');
  });

  it('are wrapped with the time, the version and the system when built here', () => {
    const text = localDiagnostics('a\nb', new Date('2026-03-05T10:00:00Z'), null, 'Mozilla/5.0 (X11; Linux x86_64)');
    expect(text).toBe('quillmar — diagnostics\nwhen: 2026-03-05T10:00:00.000Z\na\nb\napp version: unknown\nsystem: Mozilla/5.0 (X11; Linux x86_64)');
  });

  it.each([
    ['/home/u/.config/app.quillmar.desktop/pemdro-tracks.db', '/home/u/.config/app.quillmar.desktop'],
    ['pemdro-tracks.db', 'pemdro-tracks.db'],
  ])('find the data folder of %s', (path, folder) => {
    expect(dataFolderOf(path)).toBe(folder);
  });
});
