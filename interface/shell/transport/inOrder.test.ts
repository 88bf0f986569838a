import { describe, expect, it } from 'vitest';
import { receiveInOrder } from './inOrder';
import type { HostMessage } from './transport';

const LOST = 'lost';

// Fetches that settle when the test says so, to put them out of step with the frames.
function heldFetches() {
  const held = new Map<string, { resolve: (m: HostMessage) => void; reject: (e: Error) => void }>();
  const fetchBulk = (name: string) =>
    new Promise<HostMessage>((resolve, reject) => held.set(name, { resolve, reject }));
  return { held, fetchBulk };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('receiveInOrder', () => {
  it('hands frames on at once while no fetch is waiting', () => {
    const got: HostMessage[] = [];
    const receive = receiveInOrder((m) => got.push(m), heldFetches().fetchBulk, LOST);
    receive({ id: 1, ok: 1 });
    receive({ event: 'e', id: 9, payload: null });
    expect(got).toEqual([{ id: 1, ok: 1 }, { event: 'e', id: 9, payload: null }]);
  });

  it('holds what comes after a large answer until it has been fetched, in the host\'s order', async () => {
    const got: unknown[] = [];
    const { held, fetchBulk } = heldFetches();
    const receive = receiveInOrder((m) => got.push(m), fetchBulk, LOST);
    receive({ id: 1, bulk: 'a' });
    receive({ event: 'after-a', id: 9, payload: null });
    receive({ id: 2, bulk: 'b' });
    receive({ id: 3, ok: 'small' });
    held.get('b')!.resolve({ id: 2, ok: 'B' });
    await settle();
    expect(got).toEqual([]);
    held.get('a')!.resolve({ id: 1, ok: 'A' });
    await settle();
    expect(got).toEqual([
      { id: 1, ok: 'A' },
      { event: 'after-a', id: 9, payload: null },
      { id: 2, ok: 'B' },
      { id: 3, ok: 'small' },
    ]);
    receive({ id: 4, ok: 'direct' });
    expect(got.at(-1)).toEqual({ id: 4, ok: 'direct' });
  });

  it('answers a failed fetch with the lost-connection error and goes on', async () => {
    const got: unknown[] = [];
    const { held, fetchBulk } = heldFetches();
    const receive = receiveInOrder((m) => got.push(m), fetchBulk, LOST);
    receive({ id: 1, bulk: 'gone' });
    receive({ id: 2, ok: 2 });
    held.get('gone')!.reject(new Error('404'));
    await settle();
    expect(got).toEqual([{ id: 1, err: LOST }, { id: 2, ok: 2 }]);
  });

  it('keeps delivering after a receiver throws', async () => {
    const got: unknown[] = [];
    const { held, fetchBulk } = heldFetches();
    const receive = receiveInOrder(
      (m) => {
        got.push(m);
        if ('ok' in m && m.ok === 'boom') throw new Error('handler failed');
      },
      fetchBulk,
      LOST,
    );
    receive({ id: 1, bulk: 'x' });
    receive({ id: 2, ok: 'after' });
    held.get('x')!.resolve({ id: 1, ok: 'boom' });
    await settle();
    expect(got).toEqual([{ id: 1, ok: 'boom' }, { id: 2, ok: 'after' }]);
  });
});
