import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { emptyFoundFiles, type TrackFinding } from '../scan/records';
import { FileQuestion, type FileQuestionAsk } from './FileQuestion';

const finding = (title: string, versions = 1): TrackFinding => ({
  id: `d:${title}`,
  title,
  from: 'renders',
  files: { ...emptyFoundFiles(), versions: Array.from({ length: versions }, (_, i) => ({ path: `/m/${title} ${i}.wav`, size: 1 })) },
  unnamed: [],
  duplicates: [],
  draft: false,
});
const files = (n: number) => Array.from({ length: n }, (_, i) => ({ path: `/d/Mixdown ${i + 1}.wav`, size: 1 }));
const render = (ask: FileQuestionAsk) => renderToStaticMarkup(<FileQuestion ask={ask} title="Night Drive" onAnswer={() => {}} />);
const text = (html: string) => html.replace(/<[^>]+>/g, ' ').replace(/\s+/g, ' ');

describe('the card’s question about files', () => {
  it.each([
    [{ kind: 'taken', folder: '/m/Moon Song', title: 'Moon Song' }, ['This folder is “Moon Song”, another track in your catalog. Nothing was linked to “Night Drive”.', 'Drop the folder of “Night Drive” itself.', 'OK']],
    [{ kind: 'renamed', folder: '/m/Sunset', finding: finding('Sunset', 2), other: 'Sunset' }, ['This folder is “Sunset”, not “Night Drive”. Link its files to this track?', '2 versions in Sunset', 'Link to this track', 'Leave it']],
    [{ kind: 'renamed', folder: '/m/Sunset', finding: finding('Sunset'), other: 'Sunset', linkedTo: 'Moon Song' }, ['These files are linked to “Moon Song” already. Linking them here gives them to both tracks.']],
    [{ kind: 'unnamed', files: files(1) }, ['1 file in its folder doesn’t carry the track’s name. Add it as a version?', 'Mixdown 1.wav', 'Add as a version', 'Leave out']],
    [{ kind: 'unnamed', files: files(2) }, ['2 files in its folder don’t carry the track’s name. Add them as versions?', 'Add as versions']],
    [{ kind: 'sound', files: files(1) }, ['This file doesn’t carry the track’s name. Add it as a version?']],
    [{ kind: 'sound', files: files(3) }, ['Three files don’t carry the track’s name. Add them as versions?']],
    [{ kind: 'sound', files: files(7) }, ['7 files don’t carry the track’s name. Add them as versions?']],
    [{ kind: 'project', path: '/d/New.als', current: '/m/Night Drive/Night Drive.als' }, ['This track has a project: “Night Drive.als”. Use “New.als” instead?', 'Use the new one', 'Keep the one it has']],
  ] as [FileQuestionAsk, string[]][])('%j reads as it should', (ask, expected) => {
    const shown = text(render(ask));
    expect(shown).toContain('Check');
    for (const line of expected) expect(shown).toContain(line);
  });

  it('counts the tracks of a folder of several in words up to five, and lists few other tracks disabled', () => {
    const few = render({ kind: 'several', folder: '/m/Album', options: [finding('Sunset'), finding('Ocean', 0)], others: [{ finding: finding('Moon Song'), title: 'Moon Song' }] });
    expect(text(few)).toContain('This folder has files of three tracks. Which one is “Night Drive”?');
    expect(text(few)).toContain('Track in Album');
    expect(text(few)).toContain('Ocean Nothing but the name');
    expect(few).toMatch(/disabled="">.*Moon Song.*Another track in your catalog/);
    expect(text(few)).toContain('None of them');
    const others = ['A', 'B', 'C', 'D', 'E', 'F'].map((title) => ({ finding: finding(title), title }));
    const many = text(render({ kind: 'several', folder: '/m/Album', options: [finding('Sunset')], others }));
    expect(many).toContain('This folder has files of 7 tracks.');
    expect(many).toContain('Also in it: 6 other tracks of your catalog.');
    expect(many).not.toContain('Another track in your catalog');
  });
});
