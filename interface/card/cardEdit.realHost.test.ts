// The card's save step against a real host and catalogue file.
import { describe, expect, it } from 'vitest';
import { useCatalogSuite } from '../store/testing/catalogFixture';
import { createTrack, loadTrack, saveDescription } from '../store/tracks/tracks';
import { createWriteQueue } from '../store/undo/writeQueue';
import type { UndoOptions } from '../store/undo/undoCommands';
import { createCardEditor, undoMessageOf, type CardEditHost } from './cardEdit';

const suite = useCatalogSuite();

interface Step {
  message: string;
  undo(): Promise<void>;
  options?: UndoOptions;
}

async function hostFor(overrides: Partial<CardEditHost> = {}) {
  const { db } = suite;
  const trackId = await createTrack(db, { title: 'Rain' });
  await db.execute("UPDATE tracks SET touched_at = '2020-01-01 00:00:00' WHERE id = ?", [trackId]);
  const steps: Step[] = [];
  const toasts: string[] = [];
  const rereads: string[] = [];
  let changes = 0;
  const host: CardEditHost = {
    db,
    queue: createWriteQueue(),
    scheduleUndo: (message, undo, _kind, options) => steps.push({ message, undo, options }),
    toast: (text) => toasts.push(text),
    trackId,
    title: ' Rain ',
    reread: (id) => rereads.push(id),
    changed: () => (changes += 1),
    ...overrides,
  };
  return { host, editor: createCardEditor(() => host), trackId, steps, toasts, rereads, changes: () => changes };
}

const touchedOf = async (trackId: string) => (await suite.db.select('SELECT touched_at FROM tracks WHERE id = ?', [trackId]))[0].touched_at;

describe('undoMessageOf', () => {
  it.each([
    ['Changed BPM', 'Rain', 'Changed BPM on “Rain”'],
    ['Changed BPM', '  ', 'Changed BPM on “this track”'],
    ['Renamed “Rain” to “Snow”', 'Rain', 'Renamed “Rain” to “Snow”'],
    ['Set Live on «X»', 'Rain', 'Set Live on «X»'],
  ])('%s for %j', (action, title, message) => {
    expect(undoMessageOf(action, title)).toBe(message);
  });
});

describe('the card’s save step', () => {
  it('writes, stamps the track and pushes one quiet step whose undo and redo swap the rows', async () => {
    const { editor, trackId, steps, rereads } = await hostFor();
    const saved = await editor.run({ what: 'description', action: 'Changed Description', write: () => saveDescription(suite.db, trackId, 'Soft') });
    expect(saved).toBe(true);
    expect(steps.map((step) => [step.message, step.options?.quiet])).toEqual([['Changed Description on “Rain”', true]]);
    expect(await touchedOf(trackId)).not.toBe('2020-01-01 00:00:00');
    expect(rereads).toContain(trackId);
    await steps[0].undo();
    expect((await loadTrack(suite.db, trackId))?.description).toBeNull();
    expect(await touchedOf(trackId)).toBe('2020-01-01 00:00:00');
    await steps[0].options!.redo!();
    expect((await loadTrack(suite.db, trackId))?.description).toBe('Soft');
  });

  it('asks for a loud toast when the edit does', async () => {
    const { editor, trackId, steps } = await hostFor();
    await editor.run({ what: 'description', action: 'Changed Description', loud: true, write: () => saveDescription(suite.db, trackId, 'Loud') });
    expect(steps[0].options?.quiet).toBe(false);
  });

  it('pushes nothing and stamps nothing when the write changed nothing', async () => {
    const { editor, trackId, steps, changes } = await hostFor();
    expect(await editor.run({ what: 'description', action: 'Changed Description', write: () => saveDescription(suite.db, trackId, '') })).toBe(true);
    expect(steps).toEqual([]);
    expect(changes()).toBe(0);
    expect(await touchedOf(trackId)).toBe('2020-01-01 00:00:00');
  });

  it('names what it could not save and pushes no step when the write fails', async () => {
    const { editor, steps, toasts } = await hostFor();
    const saved = await editor.run({ what: 'notes', action: 'Changed Notes', write: () => Promise.reject(new Error('disk full')) });
    expect(saved).toBe(false);
    expect(toasts).toEqual(['Couldn’t save notes — disk full']);
    expect(steps).toEqual([]);
  });

  it('runs its steps one after another without a queue', async () => {
    const { editor, trackId } = await hostFor({ queue: null });
    const order: string[] = [];
    const slow = editor.run({
      what: 'description',
      action: 'A',
      write: async () => {
        await new Promise((resolve) => setTimeout(resolve, 60));
        order.push('first');
        await saveDescription(suite.db, trackId, 'one');
      },
    });
    const quick = editor.run({ what: 'description', action: 'B', write: async () => void order.push('second') });
    await Promise.all([slow, quick]);
    expect(order).toEqual(['first', 'second']);
  });

  it('tells the queue’s time-out and reads the card again once the late save lands', async () => {
    const { editor, trackId, toasts, rereads } = await hostFor({ queue: createWriteQueue(30) });
    let land!: () => void;
    const landed = new Promise<void>((resolve) => (land = resolve));
    const saved = await editor.run({
      what: 'description',
      action: 'Late',
      write: async () => {
        await landed;
        await saveDescription(suite.db, trackId, 'late');
      },
    });
    expect(saved).toBe(false);
    expect(toasts).toEqual(['The change took too long and was stopped. Try again.']);
    const before = rereads.length;
    land();
    await expect.poll(() => rereads.length).toBeGreaterThan(before);
    expect((await loadTrack(suite.db, trackId))?.description).toBe('late');
  });
});
