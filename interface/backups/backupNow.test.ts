import { describe, expect, it } from 'vitest';
import { backupMessage } from './backupNow';

describe('back-up messages', () => {
  it.each([
    [{ mirrored: false, mirror_error: null }, true, 'Backup saved on this computer.'],
    [{ mirrored: true, mirror_error: null }, true, 'Backup saved — here and in your folder.'],
    [{ mirrored: false, mirror_error: 'gone' }, true, 'Backup saved on this computer — your other folder isn’t reachable right now.'],
    [
      { mirrored: true, mirror_error: null },
      false,
      'Backup saved, but the catalog was mid-write, so its journal could not be folded in — it may be missing the last minutes of work.',
    ],
  ])('%j, journal folded %s', (answer, folded, text) => {
    expect(backupMessage(answer, folded)).toBe(text);
  });
});
