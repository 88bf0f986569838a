// The watch against a real host: the checks that volume events and focus
// changes start, counted by the re-read's look at app_state that follows
// every check.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { emitEvent } from '../shell/host';
import { ensurePlace } from '../store/files/places';
import { recordingDb, useCatalogSuite } from '../store/testing/catalogFixture';
import { onDisksChanged } from './disksChanged';
import { FOCUS_CHECK_MS, startFilesWatch } from './filesWatch';
import { onPlaceIndexesChanged, storePlaceIndexes } from './placeIndexes';
import { filesChecksSettled } from './runFilesCheck';

const suite = useCatalogSuite();
let music: string;
let stops: (() => void)[] = [];

beforeEach(async () => {
  music = mkdtempSync(join(tmpdir(), 'quillmar-watch-'));
  await ensurePlace(suite.db, { path: music, volumeUuid: null, volumeName: null, volumeRoot: null });
  storePlaceIndexes([], []);
});

afterEach(async () => {
  for (const stop of stops) stop();
  stops = [];
  await filesChecksSettled();
  rmSync(music, { recursive: true, force: true });
});

function watched(now: () => number = Date.now) {
  const db = recordingDb(suite.db);
  let focusHandler: (focused: boolean) => void = () => {};
  let full = 0;
  stops.push(onPlaceIndexesChanged(() => (full += 1)));
  const stop = startFilesWatch({
    db,
    onChanged: () => {},
    onReread: () => {},
    focus: {
      onFocusChanged(handler) {
        focusHandler = handler;
        return () => (focusHandler = () => {});
      },
    },
    now,
  });
  stops.push(stop);
  return {
    checks: () => db.statements.filter((statement) => statement.includes('FROM app_state WHERE key')).length,
    fullChecks: () => full,
    focus: (focused: boolean) => focusHandler(focused),
  };
}

const settle = async (ms = 300) => {
  await new Promise((resolve) => setTimeout(resolve, ms));
  await filesChecksSettled();
};

describe('the files watch', () => {
  it('checks in full at once, and on focus only a minute after the last focus check', async () => {
    let clock = 1_000_000;
    const watch = watched(() => clock);
    await settle();
    expect([watch.checks(), watch.fullChecks()]).toEqual([1, 1]);
    clock += FOCUS_CHECK_MS - 1000;
    watch.focus(true);
    await settle();
    expect(watch.checks()).toBe(1);
    clock += 1000;
    watch.focus(false);
    await settle();
    expect(watch.checks()).toBe(1);
    watch.focus(true);
    await settle();
    expect([watch.checks(), watch.fullChecks()]).toEqual([2, 1]);
    watch.focus(true);
    await settle();
    expect(watch.checks()).toBe(2);
  });

  it('tells of every volume event but runs no check for one that changes no drive, and stops listening once stopped', async () => {
    let told = 0;
    stops.push(onDisksChanged(() => (told += 1)));
    const watch = watched();
    await settle();
    expect([watch.checks(), told]).toEqual([1, 1]);
    await emitEvent('volumes-changed');
    await settle(600);
    expect([watch.checks(), told]).toEqual([1, 2]);
    stops.pop()!();
    await emitEvent('volumes-changed');
    await settle(600);
    expect([watch.checks(), told]).toEqual([1, 2]);
  });
});
