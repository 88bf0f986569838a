import { describe, expect, it } from 'vitest';
import { PieceJoiner, piecesOf, SLICE, type Piece } from './workerPieces';

const files = (count: number) => Array.from({ length: count }, (_, n) => ({ path: `/Music/Night Drive ${n}.wav`, size: n, mtime: 1_700_000_000 + n }));

// Each piece passes through a structured clone, as a message does.
function roundTrip(value: unknown): { value: unknown; pieces: Piece[] } {
  const pieces = [...piecesOf(value)].map((piece) => structuredClone(piece));
  const joiner = new PieceJoiner();
  for (const piece of pieces) joiner.take(piece);
  return { value: joiner.value(), pieces };
}

describe('worker pieces', () => {
  it.each([
    ['a number', 7],
    ['null', null],
    ['a short array', [1, 'two', null]],
    ['an array one past a slice', files(SLICE + 1)],
    ['an index with long lists beside short ones', { root: '/Music', audio: files(3 * SLICE + 7), projects: ['/Music/a.als'], archives: [], incomplete: undefined }],
    ['long lists nested in short ones', [{ audio: files(SLICE * 2) }, { audio: files(5) }, { audio: files(SLICE + 3) }]],
    ['a map at the top', new Map([['/Music', true], ['/Gone', false]])],
    ['a long map of long lists', { listings: new Map(Array.from({ length: SLICE + 2 }, (_, n) => [`/Music/${n}`, files(n % 3 === 0 ? SLICE + 1 : 2)])) }],
    ['maps inside maps', new Map([['outer', new Map([['inner', files(SLICE + 1)]])]])],
    ['a set and a date, which go as they are', { seen: new Set(['/a', '/b']), at: new Date(0) }],
    ['an empty array', []],
  ])('gives back %s as it was', (_name, value) => {
    expect(roundTrip(value).value).toEqual(value);
  });

  it('sends a long list in slices after its frame, none over a slice', () => {
    const { pieces } = roundTrip({ audio: files(2 * SLICE + 1) });
    expect(pieces.map((piece) => piece.part)).toEqual(['frame', 'items', 'items', 'items']);
    expect(pieces.slice(1).map((piece) => (piece.part === 'items' ? piece.items.length : 0))).toEqual([SLICE, SLICE, 1]);
  });

  it('refuses pieces without a frame', () => {
    const joiner = new PieceJoiner();
    expect(() => joiner.take({ part: 'items', at: [], items: [1] })).toThrow();
    expect(() => joiner.value()).toThrow();
  });
});
