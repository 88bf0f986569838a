import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import type { LinkQuestion } from '../scan/linkRecords';
import type { FoundFiles, TrackFinding } from '../scan/records';
import type { MusicFolder } from '../store/files/places';
import { FolderScanQuestion } from './FolderScanQuestion';
import { folderWhere, questionChoices, questionDetail, questionText, type TrackNames } from './folderScanQuestions';

const music: MusicFolder = { id: 'm', path: '/home/u/Music', volumeUuid: null, volumeName: null, volumeRoot: null, addedAt: '2024-01-01 00:00:00', backupOf: null };
const found = (folder: string, versions: string[] = [`${folder}/Sunrise.wav`]): FoundFiles => ({
  versionsFolder: folder,
  versions: versions.map((path) => ({ path, size: 1 })),
  stemsFolder: null,
  stems: [],
  projectFile: null,
  projectFolder: null,
  masters: [],
  sure: true,
});
const finding = (title: string, files: FoundFiles): TrackFinding => ({ id: `d:${title.toLowerCase()}`, title, from: 'renders', files, unnamed: [], duplicates: [], draft: false });
const tracks: Record<string, { title: string; catalogNo: string | null; year: number | null }> = {
  a: { title: 'Sunrise', catalogNo: '142', year: 2023 },
  b: { title: 'Sunrise', catalogNo: '7', year: null },
  n: { title: 'Night Drive', catalogNo: null, year: null },
};
const names: TrackNames = { title: (id) => tracks[id].title, catalogNo: (id) => tracks[id].catalogNo, year: (id) => tracks[id].year };
const where = (folder: string) => folderWhere(folder, [music]);
const sunrise = '/home/u/Music/2023/0142 Sunrise';
// The path holds the number and year of the first track only.
const holdsNumber = (trackId: string, folder: string) => trackId === 'a' && folder === sunrise;
const text = (html: string) => html.replace(/<[^>]+>/g, ' ').replace(/\s+/g, ' ').trim();

describe('the folder window’s questions', () => {
  it('names a folder by its trail once, and its parent by the parent’s trail', () => {
    expect(where(sunrise)).toBe('Music › 2023 › 0142 Sunrise');
    expect(where('/home/u/Music/2023')).toBe('Music › 2023');
    const twins: LinkQuestion = { kind: 'twins', key: 'twins:d:sunrise', trackIds: ['a', 'b'], finding: finding('Sunrise', found(sunrise)) };
    expect(questionText(twins, names, where)).toBe('Your catalog has two tracks with this name. Which one has the files in Music › 2023 › 0142 Sunrise?');
    const folders: LinkQuestion = { kind: 'folders', key: 'folders:a', trackId: 'a', why: 'folders', options: [finding('Sunrise', found(sunrise))] };
    expect(questionChoices(folders, names, where, holdsNumber)[0]).toMatchObject({ label: '0142 Sunrise', detail: expect.stringMatching(/^in Music › 2023 · /) });
  });

  it('shows each twin with its number, its year and whether the folder’s path holds them', () => {
    const twins: LinkQuestion = { kind: 'twins', key: 'twins:d:sunrise', trackIds: ['a', 'b'], finding: finding('Sunrise', found(sunrise)) };
    expect(questionChoices(twins, names, where, holdsNumber).map((choice) => [choice.label, choice.detail])).toEqual([
      ['Sunrise', '#142 · 2023 · Its number and year are in the folder’s path.'],
      ['Sunrise', '#7'],
      ['Neither', undefined],
    ]);
  });

  it('names the file a mashup question is about', () => {
    const mashup: LinkQuestion = { kind: 'mashup', key: 'mashup:x', finding: finding('Sunrise x Night Drive', found('/home/u/Music/Mix', ['/home/u/Music/Mix/Sunrise x Night Drive.wav'])), trackIds: ['a', 'n'], linkedIds: [] };
    expect(questionDetail(mashup, where)).toEqual(['Sunrise x Night Drive.wav']);
  });

  const render = (question: LinkQuestion) => text(renderToStaticMarkup(<FolderScanQuestion question={question} answer={undefined} names={names} where={where} holdsNumber={holdsNumber} onAnswer={() => {}} />));
  it.each<[string, LinkQuestion, string]>([
    ['an unnamed question by its finding', { kind: 'unnamed', key: 'unnamed:d:broken', findingId: 'd:broken', title: 'Broken', files: ['/home/u/Music/Broken/take.wav'] }, 'Broken 1 file in its folder'],
    ['an unnamed question of a linked track by the track', { kind: 'unnamed', key: 'unnamed:d:nd', findingId: 'd:nd', title: 'night drive', trackId: 'n', files: ['/m/a.wav'] }, 'Night Drive 1 file'],
    [
      'a pairs question by its heading',
      { kind: 'pairs', key: 'pairs:/m/Beats', dir: '/m/Beats', renders: ['/m/Beats/Sunset Groove.wav'], projects: ['/m/Beats/Beat 1.als'], proposed: [null], titles: ['Sunset Groove'], trackIds: [null] },
      'Renders and projects with different names quillmar is not sure what goes with what. Pick the project of each render.',
    ],
  ])('shows %s while it is open', (_case, question, start) => {
    expect(render(question).startsWith(start)).toBe(true);
  });
});
