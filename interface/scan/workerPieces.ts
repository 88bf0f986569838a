// Plain data sent to or from a worker in pieces: one message holding a long
// array or map whole is cloned in one go, which for an index of 200,000 files
// holds the sending and the receiving thread for hundreds of milliseconds.
// The frame is the value with every long array left empty (maps travel as
// their entries); the pieces then fill those arrays a slice at a time.

/** Where in the frame a value sits: object keys and array positions from the top. */
export type PiecePath = (string | number)[];

export type Piece =
  | { part: 'frame'; value: unknown; maps: PiecePath[] }
  | { part: 'items'; at: PiecePath; items: unknown[] };

/** Arrays longer than this are sent in slices of this many items. */
export const SLICE = 500;

// Sets, dates and typed arrays go as they are.
const isPlainObject = (part: unknown): part is object => part !== null && typeof part === 'object' && [Object.prototype, null].includes(Object.getPrototypeOf(part));

/** The pieces of `value`, frame first. Items of a long array go whole, maps in them included. */
export function* piecesOf(value: unknown): Generator<Piece> {
  const maps: PiecePath[] = [];
  const long: { at: PiecePath; items: readonly unknown[] }[] = [];
  const framed = (part: unknown, at: PiecePath): unknown => {
    if (part instanceof Map) {
      maps.push(at);
      return framed([...part.entries()], at);
    }
    if (Array.isArray(part)) {
      if (part.length <= SLICE) return part.map((item, i) => framed(item, [...at, i]));
      long.push({ at, items: part });
      return [];
    }
    if (isPlainObject(part)) return Object.fromEntries(Object.entries(part).map(([key, item]) => [key, framed(item, [...at, key])]));
    return part;
  };
  yield { part: 'frame', value: framed(value, []), maps };
  for (const { at, items } of long) {
    for (let from = 0; from < items.length; from += SLICE) yield { part: 'items', at, items: items.slice(from, from + SLICE) };
  }
}

type Container = Record<string | number, unknown>;

const follow = (top: unknown, path: PiecePath): unknown => path.reduce<unknown>((part, key) => (part as Container)[key], top);

/** Puts a value back together from its pieces, taken in the order they were made. */
export class PieceJoiner {
  private frame: { value: unknown; maps: PiecePath[] } | null = null;

  /** Takes the next piece; throws when pieces come before their frame. */
  take(piece: Piece): void {
    if (piece.part === 'frame') {
      this.frame = { value: piece.value, maps: piece.maps };
      return;
    }
    if (!this.frame) throw new Error('A piece came before its frame.');
    const items = follow(this.frame.value, piece.at) as unknown[];
    for (const item of piece.items) items.push(item);
  }

  /** The whole value: maps made again, inner ones first. */
  value(): unknown {
    if (!this.frame) throw new Error('No frame came.');
    let top = this.frame.value;
    for (const at of [...this.frame.maps].reverse()) {
      const map = new Map(follow(top, at) as [unknown, unknown][]);
      if (at.length === 0) top = map;
      else (follow(top, at.slice(0, -1)) as Container)[at[at.length - 1]] = map;
    }
    return top;
  }
}
