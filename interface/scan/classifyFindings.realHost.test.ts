// The findings of a tree the host walks equal those of its fixture, so the
// fixtures of the other tables stay what the host really answers.
import { mkdirSync, mkdtempSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { callCommand } from '../shell/host';
import { startRealHost, type RealHost } from '../testing/realHost';
import { classifyFindings } from './classifyFindings';
import type { PlaceIndexOut } from './records';
import { FIXTURE_MTIME, fixtureSize, placeIndex } from './testing/placeIndex';

const TREE = [
  'Night Drive/Night Drive.als',
  'Night Drive/Night Drive Full.wav',
  'Night Drive/Night Drive 30s.wav',
  'Night Drive/Night Drive copy.wav',
  'Night Drive/Stems/Night Drive Kick.wav',
  'Night Drive/Stems/Night Drive Bass.wav',
  'Night Drive/Audio Files/Take 3.wav',
  'Night Drive/Samples/Kick.wav',
  'Night Drive/Pond5/Night Drive.wav',
  'Night Drive/Backup/Night Drive [2024-01-01 101010].als',
  'Album/01. Moon Song.wav',
  'Album/02. Ёлочка.flac',
  'Album/Moon Song Stems.zip',
  'Sunset Groove/Renders/Mixdown.wav',
  'Sunset Groove/Sunset Groove v2.logicx/Alternatives/000/Sunset Groove.wav',
  'Café Noir/Café Noir.mp3',
  'Mixdown.wav',
  '.hidden.wav',
  'notes.txt',
];

let host: RealHost;
let root: string;

beforeAll(async () => {
  host = await startRealHost();
  root = mkdtempSync(join(tmpdir(), 'quillmar-findings-'));
  for (const relative of TREE) {
    const path = join(root, relative);
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, Buffer.alloc(fixtureSize(relative)));
    utimesSync(path, FIXTURE_MTIME, FIXTURE_MTIME);
  }
});

afterAll(async () => {
  await host?.stop();
  if (root) rmSync(root, { recursive: true, force: true });
});

describe('findings of a walked tree', () => {
  it('equal the findings of the tree’s fixture', async () => {
    const walked = await callCommand<PlaceIndexOut>('index_place', { path: root });
    const fixture = placeIndex(root, TREE);
    expect(walked).toEqual(fixture);
    const scan = classifyFindings([walked]);
    expect(scan).toEqual(classifyFindings([fixture]));
    expect(scan.findings.map((finding) => finding.title).sort()).toEqual(['Café Noir', 'Moon Song', 'Night Drive', 'Sunset Groove', 'Ёлочка']);
  });
});
