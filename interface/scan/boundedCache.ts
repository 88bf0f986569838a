// A plain map that is emptied whole once it passes its bound, so name tests
// over tens of thousands of files stay fast without growing without limit.
export class BoundedCache<K, V> {
  private readonly entries = new Map<K, V>();

  constructor(private readonly bound: number) {}

  get size(): number {
    return this.entries.size;
  }

  has(key: K): boolean {
    return this.entries.has(key);
  }

  get(key: K): V | undefined {
    return this.entries.get(key);
  }

  set(key: K, value: V): V {
    if (this.entries.size >= this.bound) this.entries.clear();
    this.entries.set(key, value);
    return value;
  }

  /**
   * The cached value, or the one computed from the key and `arg`, remembered.
   * The argument saves the hot callers a closure per call, hits included.
   */
  remember<A>(key: K, compute: (key: K, arg: A) => V, arg?: A): V {
    const known = this.entries.get(key);
    if (known !== undefined || this.entries.has(key)) return known as V;
    return this.set(key, compute(key, arg as A));
  }
}
