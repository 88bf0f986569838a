// The window's local storage, where it can be used at all. Every caller here
// treats storage failures as "not stored": the value lives where it could go.
export function windowStorage(): Storage | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

export function readStored(key: string): string | null {
  try {
    return windowStorage()?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

export function writeStored(key: string, value: string): void {
  try {
    windowStorage()?.setItem(key, value);
  } catch {
    // Full or unavailable storage: ignored.
  }
}

export function removeStored(key: string): void {
  try {
    windowStorage()?.removeItem(key);
  } catch {
    // Unavailable storage: ignored.
  }
}
