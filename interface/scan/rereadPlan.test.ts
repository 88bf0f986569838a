import { describe, expect, it } from 'vitest';
import { classifyFindings } from './classifyFindings';
import { planReread, type RereadTrack } from './rereadPlan';
import { placeIndex } from './testing/placeIndex';

const index = placeIndex('/m', ['Night Drive/Night Drive.als', 'Night Drive/Night Drive.wav', 'Night Drive/Night Drive 30s.wav', 'Night Drive/Stems/Night Drive Kick.wav', 'Moon Song/Moon Song.wav', 'Night Drive/Recordings/Take 3.wav']);
const scan = classifyFindings([index]);
const linked = (id: string, title: string, files: RereadTrack['files'], extra: Partial<RereadTrack> = {}): RereadTrack => ({
  id,
  title,
  names: [title],
  filesState: 'ok',
  folderPath: `/m/${title}`,
  projectFolder: `/m/${title}`,
  projectFile: null,
  projectFileManual: false,
  stemsFolder: null,
  files,
  ...extra,
});
const file = (path: string, kind: RereadTrack['files'][number]['kind'] = 'version', kindManual = false) => ({ path, size: 1, kind, kindManual });

describe('reading linked tracks again', () => {
  it('adds the files of the track’s finding it was missing, its project and its stems folder', () => {
    const [change] = planReread([linked('a', 'Night Drive', [file('/m/Night Drive/Night Drive.wav')])], scan, [index]);
    expect(change).toMatchObject({ trackId: 'a', added: 3, removed: 0, projectFile: '/m/Night Drive/Night Drive.als', stemsFolder: '/m/Night Drive/Stems' });
    expect(change.files.map((entry) => [entry.path.slice(15), entry.kind])).toEqual([
      ['Night Drive.wav', 'version'],
      ['Night Drive 30s.wav', 'version'],
      ['Stems/Night Drive Kick.wav', 'stem'],
    ]);
  });

  it('takes off a file another track owns and a skipped one, but keeps a kind set by hand', () => {
    const tracks = [
      linked('a', 'Night Drive', [
        file('/m/Night Drive/Night Drive.wav'),
        file('/m/Night Drive/Night Drive 30s.wav'),
        file('/m/Night Drive/Stems/Night Drive Kick.wav', 'version', true),
        file('/m/Moon Song/Moon Song.wav'),
        file('/m/Night Drive/Recordings/Take 3.wav', 'stem'),
      ], { projectFile: '/m/Night Drive/Night Drive.als', stemsFolder: '/m/Night Drive/Stems' }),
      linked('b', 'Moon Song', []),
    ];
    const [change] = planReread(tracks, scan, [index]);
    expect(change).toMatchObject({ trackId: 'a', added: 0, removed: 2 });
    expect(change.files.map((entry) => entry.kind)).toEqual(['version', 'version', 'version']);
  });

  it('leaves alone tracks already as the rule reads them, and tracks moved or offline', () => {
    const settled = linked('a', 'Moon Song', [file('/m/Moon Song/Moon Song.wav')]);
    const moved = linked('c', 'Night Drive', [file('/m/Night Drive/Night Drive.wav')], { filesState: 'moved' });
    expect(planReread([settled, moved], scan, [index])).toEqual([]);
  });
});
