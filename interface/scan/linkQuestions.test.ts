import { describe, expect, it } from 'vitest';
import { classifyFindings } from './classifyFindings';
import { withoutLeftOutFiles, findingFileRows } from './findingFiles';
import type { LinkAnswers, LinkModel, LinkTrack } from './linkRecords';
import { buildLinkQuestions, isOneLetterApart } from './linkQuestions';
import { initialAnswers, planFromAnswers } from './linkPlan';
import { looseVariants } from './matchTracks';
import { answersForPlace, findPlacePairs } from './placePairs';
import type { FolderScan, FoundFiles, TrackFinding } from './records';
import { placeIndex } from './testing/placeIndex';

const track = (id: string, title: string, extra: Partial<LinkTrack> = {}): LinkTrack => ({
  id,
  title,
  names: [title],
  catalogNo: null,
  year: null,
  folder: null,
  files: [],
  ...extra,
});

const entries = (paths: readonly string[]) => paths.map((path) => ({ path, size: 10 }));

function found(title: string, extra: { versions?: string[]; stems?: string[]; project?: string; folder?: string; unnamed?: string[]; draft?: boolean } = {}): TrackFinding {
  const folder = extra.folder ?? `/m/${title}`;
  const versions = entries(extra.versions ?? (extra.project && !extra.versions ? [] : [`${folder}/${title}.wav`]));
  const files: FoundFiles = {
    versionsFolder: versions.length > 0 ? folder : null,
    versions,
    stemsFolder: extra.stems ? `${folder}/Stems` : null,
    stems: entries(extra.stems ?? []),
    projectFile: extra.project ?? null,
    projectFolder: extra.project ? folder : null,
    masters: [],
    sure: true,
  };
  return { id: `d:${title.toLowerCase()}`, title, from: extra.project ? 'project' : 'renders', files, unnamed: extra.unnamed ?? [], duplicates: [], draft: extra.draft ?? false };
}

const scanOf = (findings: TrackFinding[], more: Partial<FolderScan> = {}): FolderScan => ({ findings, skipped: [], stray: [], ...more });
const kinds = (model: LinkModel) => model.questions.map((question) => question.key);
const answered = (model: LinkModel, questions: Record<string, string>, scope: 'all' | 'folder' = 'all'): LinkAnswers => ({ ...initialAnswers(model, scope), questions });
const size = () => 10;

describe('matching findings to tracks', () => {
  it.each([
    ['one finding, one track of its name: ready', [track('a', 'Night Drive')], { ready: ['a'], questions: [], none: [] }],
    ['two tracks of one name: a twins question with both', [track('a', 'Night Drive'), track('b', 'Night Drive')], { ready: [], questions: ['twins:d:night drive'], none: [] }],
    ['a track with a past name the finding has', [track('a', 'Midnight Run', { names: ['Midnight Run', 'Night Drive'] })], { ready: ['a'], questions: [], none: [] }],
    ['a name written without spaces', [track('a', 'NightDrive')], { ready: ['a'], questions: [], none: [] }],
    ['nothing of its name: none', [track('a', 'Night Drive'), track('b', 'Moon Song')], { ready: ['a'], questions: [], none: ['b'] }],
  ])('%s', (_case, tracks, expected) => {
    const model = buildLinkQuestions(scanOf([found('Night Drive')]), tracks, 'all');
    expect(model.ready.map((entry) => entry.trackId)).toEqual(expected.ready);
    expect(kinds(model)).toEqual(expected.questions);
    expect(model.none).toEqual(expected.none);
  });

  it('asks about a finding reached only through a loose variant of its title, never ready', () => {
    expect(looseVariants('Night Drive (Remastered)')).toEqual(['night drive']);
    expect(looseVariants('Artist – Night Drive [Live]')).toEqual(['artist night drive', 'night drive live']);
    const model = buildLinkQuestions(scanOf([found('Night Drive (Remastered)')]), [track('a', 'Night Drive')], 'all');
    expect(model.ready).toEqual([]);
    expect(model.questions).toMatchObject([{ kind: 'twins', trackIds: ['a'] }]);
  });

  it('asks a linked track only about the files of its folder that do not carry its name', () => {
    const scan = classifyFindings([placeIndex('/m', ['Night Drive/Night Drive.wav', 'Night Drive/Night Drive alt take.wav', 'Night Drive/Mixdown 2.wav'])]);
    const linked = track('a', 'Night Drive', { folder: '/m/Night Drive', files: ['/m/Night Drive/Night Drive.wav'] });
    const model = buildLinkQuestions(scan, [linked], 'all');
    expect(model.questions).toEqual([
      { kind: 'unnamed', key: 'unnamed:d:night drive', findingId: 'd:night drive', title: 'Night Drive', files: ['/m/Night Drive/Mixdown 2.wav'], trackId: 'a' },
    ]);
    expect(model).toMatchObject({ ready: [], fresh: [], linked: 1 });
    const plan = planFromAnswers(model, answered(model, { 'unnamed:d:night drive': 'add' }), size);
    expect(plan).toEqual({ link: [], add: [], more: [{ trackId: 'a', files: [{ path: '/m/Night Drive/Mixdown 2.wav', size: 10 }] }] });
  });

  it('offers the copies of a track in two places as options', () => {
    const finding = found('Night Drive', { folder: '/a/Night Drive' });
    finding.files.why = [{ kind: 'twoPlaces', folder: '/b/Night Drive' }];
    finding.files.alternatives = [found('Night Drive', { folder: '/b/Night Drive' }).files];
    const model = buildLinkQuestions(scanOf([finding]), [track('a', 'Night Drive')], 'all');
    expect(model.questions).toMatchObject([{ kind: 'folders', key: 'folders:a', why: 'copies' }]);
    const question = model.questions[0];
    if (question.kind !== 'folders') throw new Error('not a folders question');
    expect(question.options.map((option) => [option.id, option.files.versionsFolder])).toEqual([
      ['d:night drive', '/a/Night Drive'],
      ['d:night drive~1', '/b/Night Drive'],
    ]);
    const plan = planFromAnswers(model, answered(model, { 'folders:a': 'd:night drive~1' }), size);
    expect(plan.link.map((entry) => [entry.trackId, entry.files.versionsFolder])).toEqual([['a', '/b/Night Drive']]);
  });

  it('drops options lying in a linked track’s folder', () => {
    const model = buildLinkQuestions(
      scanOf([found('Night Drive (Live)', { folder: '/m/Other' })]),
      [track('a', 'Night Drive'), track('b', 'Other', { folder: '/m/Other', files: ['/m/Other/Other.wav'] })],
      'all',
    );
    expect(model.questions).toEqual([]);
    expect(model.none).toEqual(['a']);
  });

  it('offers a new finding in a folder with the track’s number and year under another name', () => {
    const numbered = track('a', 'Night Drive', { catalogNo: '12', year: 2024 });
    const near = found('Sunset', { folder: '/m/2024/12. Sunset' });
    const deeper = found('Sunset Mix', { folder: '/m/2024/12. Sunset/Mix' });
    const model = buildLinkQuestions(scanOf([near, deeper, found('Moon', { folder: '/m/2024/13. Moon' })]), [numbered], 'all');
    expect(model.questions).toMatchObject([{ kind: 'folders', key: 'renamed:a', why: 'renamed', options: [{ id: 'd:sunset' }] }]);
    expect(model.none).toEqual([]);
    const start = initialAnswers(model, 'folder');
    expect(start.fresh['d:sunset'].on).toBe(false);
    expect(start.fresh['d:moon'].on).toBe(true);
    expect(initialAnswers(model, 'all').fresh['d:moon'].on).toBe(false);
  });

  it('asks whether a project named by a date belongs to the ready track beside it', () => {
    const dated = found('250117', { folder: '/m/Night Drive', project: '/m/Night Drive/250117.als', draft: true });
    const model = buildLinkQuestions(scanOf([found('Night Drive'), dated]), [track('a', 'Night Drive')], 'all');
    expect(model.questions).toEqual([
      { kind: 'project', key: 'project:a', trackId: 'a', file: '/m/Night Drive/250117.als', why: 'date', has: false, findingId: 'd:250117' },
    ]);
    expect(model.drafts).toEqual([]);
    const plan = planFromAnswers(model, answered(model, { 'project:a': 'use' }), size);
    expect(plan.link[0].files).toMatchObject({ projectFile: '/m/Night Drive/250117.als', projectFolder: '/m/Night Drive' });
    expect(planFromAnswers(model, answered(model, { 'project:a': 'leave' }), size).link[0].files.projectFile).toBeNull();
  });

  it('takes back a project whose number is not its folder’s and asks about it', () => {
    const finding = found('Night Drive', { folder: '/m/12. Night Drive', project: '/m/12. Night Drive/13. Night Drive.als', versions: ['/m/12. Night Drive/Night Drive.wav'] });
    const model = buildLinkQuestions(scanOf([finding]), [track('a', 'Night Drive')], 'all');
    expect(model.ready[0].finding.files.projectFile).toBeNull();
    expect(model.questions).toMatchObject([{ kind: 'project', why: 'number', file: '/m/12. Night Drive/13. Night Drive.als' }]);
    const plan = planFromAnswers(model, answered(model, { 'project:a': 'use' }), size);
    expect(plan.link[0].files.projectFile).toBe('/m/12. Night Drive/13. Night Drive.als');
  });

  it.each([
    ['night drive', 'night drivr', true],
    ['night drive', 'nigt drive', true],
    ['night drive', 'night drives', true],
    ['night drive', 'night drive', false],
    ['moon', 'mood', false],
    ['night drive', 'nite drive', false],
  ])('%j and %j are one letter apart: %s', (a, b, apart) => {
    expect(isOneLetterApart(a, b)).toBe(apart);
  });

  it('asks whether a project one letter off a track’s name is that track’s', () => {
    const typo = found('Night Drvie', { project: '/m/Night Drvie/Night Drvie.als' });
    const model = buildLinkQuestions(scanOf([found('Night Driv', { project: '/m/x/Night Driv.als', versions: [] })]), [track('a', 'Night Drive')], 'all');
    expect(model.questions).toMatchObject([{ kind: 'project', why: 'letter', trackId: 'a', has: false, file: '/m/x/Night Driv.als' }]);
    expect(model.fresh).toEqual([]);
    expect(buildLinkQuestions(scanOf([typo]), [track('a', 'Night Drive')], 'all').questions).toEqual([]);
  });

  describe('a mashup of two tracks', () => {
    const mashup = found('Night Drive x Moon Song');
    const build = (tracks: LinkTrack[]) => buildLinkQuestions(scanOf([mashup]), tracks, 'all');

    it('is asked about, and "new" makes a new track in its folder', () => {
      const model = build([track('a', 'Night Drive'), track('b', 'Moon Song')]);
      expect(model.questions).toMatchObject([{ kind: 'mashup', key: 'mashup:d:night drive x moon song', trackIds: ['a', 'b'] }]);
      expect(model.fresh).toEqual([]);
      const plan = planFromAnswers(model, answered(model, { [model.questions[0].key]: 'new' }), size);
      expect(plan.add).toMatchObject([{ title: 'Night Drive x Moon Song', folder: '/m/Night Drive x Moon Song' }]);
    });

    it('answered with an unlinked track links its versions', () => {
      const model = build([track('a', 'Night Drive'), track('b', 'Moon Song')]);
      const plan = planFromAnswers(model, answered(model, { [model.questions[0].key]: 'a' }), size);
      expect(plan.link.map((entry) => [entry.trackId, entry.files.versions.map((file) => file.path)])).toEqual([['a', ['/m/Night Drive x Moon Song/Night Drive x Moon Song.wav']]]);
      expect(plan.more).toEqual([]);
    });

    it('answered with a linked track keeps its rows: the versions are extra versions', () => {
      const linked = track('a', 'Night Drive', { folder: '/n/Night Drive', files: ['/n/Night Drive/Night Drive.wav'] });
      const model = build([linked, track('b', 'Moon Song')]);
      const plan = planFromAnswers(model, answered(model, { [model.questions[0].key]: 'a' }), size);
      expect(plan.link).toEqual([]);
      expect(plan.more).toEqual([{ trackId: 'a', files: [{ path: '/m/Night Drive x Moon Song/Night Drive x Moon Song.wav', size: 10 }] }]);
    });
  });

  it.each([
    ['a stems folder inside the track’s folder joins its ready finding', '/m/Night Drive/Stems', [found('Night Drive')], 'joined'],
    ['a stems folder inside the track’s folder makes a stems-only set', '/m/Night Drive/Stems', [], 'stemsOnly'],
    ['a folder further down is asked about', '/m/Night Drive/Mix/Stems', [], 'asked'],
  ])('%s', (_case, dir, findings, outcome) => {
    const stray = [{ dir, files: [`${dir}/Kick.wav`, `${dir}/Bass.wav`] }];
    const model = buildLinkQuestions(scanOf(findings, { stray }), [track('a', 'Night Drive')], 'all');
    expect(model.none).toEqual([]);
    if (outcome === 'asked') {
      expect(model.questions).toMatchObject([{ kind: 'stems', key: `stems:${dir}`, trackId: 'a', files: [{ path: `${dir}/Kick.wav`, size: 0 }, { path: `${dir}/Bass.wav`, size: 0 }] }]);
      const plan = planFromAnswers(model, answered(model, { [`stems:${dir}`]: 'add' }), size);
      expect(plan.link).toMatchObject([{ trackId: 'a', files: { stemsFolder: dir, versions: [] } }]);
      return;
    }
    expect(model.questions).toEqual([]);
    expect(model.ready).toMatchObject([{ trackId: 'a', finding: { id: outcome === 'joined' ? 'd:night drive' : `stems:${dir}`, files: { stemsFolder: dir } } }]);
  });

  it('asks whether a shared project is the project of its findings that have none', () => {
    const scan = scanOf([found('Night Drive'), found('Moon Song')], { shared: [{ file: '/m/Both.als', findings: ['d:night drive', 'd:moon song'] }] });
    const model = buildLinkQuestions(scan, [track('a', 'Night Drive (Main)', { names: ['Night Drive (Main)', 'Night Drive'] })], 'all');
    expect(model.questions).toEqual([{ kind: 'shared', key: 'shared:/m/Both.als', file: '/m/Both.als', findingIds: ['d:night drive', 'd:moon song'], titles: ['Night Drive (Main)', 'Moon Song'] }]);
    const answers = answered(model, { 'shared:/m/Both.als': 'use' });
    answers.fresh['d:moon song'].on = true;
    const plan = planFromAnswers(model, answers, size);
    expect(plan.link[0].files.projectFile).toBe('/m/Both.als');
    expect(plan.add).toMatchObject([{ title: 'Moon Song', files: { projectFile: '/m/Both.als' } }]);
  });

  it('links two renders proposed with one project to that project', () => {
    const pairs = [{ dir: '/m/Session', renders: ['/m/Session/Night Drive 120bpm.wav', '/m/Session/Sunrise Am.wav'], projects: ['/m/Session/Beat 7.als'], proposed: ['/m/Session/Beat 7.als', '/m/Session/Beat 7.als'] }];
    const model = buildLinkQuestions(scanOf([], { pairs }), [track('a', 'Night Drive')], 'folder');
    expect(model.questions).toMatchObject([{ kind: 'pairs', titles: ['Night Drive', 'Sunrise'], trackIds: ['a', null] }]);
    const plan = planFromAnswers(model, answered(model, { 'pairs:/m/Session': 'yes' }), size);
    expect(plan.link).toMatchObject([{ trackId: 'a', files: { versionsFolder: '/m/Session', projectFile: '/m/Session/Beat 7.als' } }]);
    expect(plan.add).toMatchObject([{ title: 'Sunrise', files: { projectFile: '/m/Session/Beat 7.als', versions: [{ path: '/m/Session/Sunrise Am.wav' }] } }]);
    const chosen = planFromAnswers(model, answered(model, { 'pairs:/m/Session': `yes:${JSON.stringify(['', null])}` }), size);
    expect(chosen.link).toMatchObject([{ trackId: 'a', files: { projectFile: null } }]);
    expect(chosen.add).toEqual([]);
  });

  it('proposes drafts unticked and adds a ticked one by its edited title', () => {
    const draft = found('Sketch 120bpm', { project: '/m/Sketch/Sketch 120bpm.als', folder: '/m/Sketch', draft: true });
    const model = buildLinkQuestions(scanOf([draft]), [], 'folder');
    expect(model.drafts.map((finding) => finding.id)).toEqual(['d:sketch 120bpm']);
    const answers = initialAnswers(model, 'folder');
    expect(answers.fresh['d:sketch 120bpm']).toEqual({ on: false, title: 'Sketch' });
    expect(planFromAnswers(model, answers, size).add).toEqual([]);
    answers.fresh['d:sketch 120bpm'].on = true;
    expect(planFromAnswers(model, answers, size).add).toMatchObject([{ title: 'Sketch', folder: '/m/Sketch', files: { projectFile: '/m/Sketch/Sketch 120bpm.als' } }]);
  });

  it('adds every ticked new track of a real tree, one made only of a generic render too', () => {
    const scan = classifyFindings([placeIndex('/m', ['Dust Storm/Renders/Mixdown.wav', 'Night Drive/Night Drive.wav'])]);
    const model = buildLinkQuestions(scan, [], 'folder');
    const plan = planFromAnswers(model, initialAnswers(model, 'folder'), size);
    expect(plan.add.map((entry) => [entry.title, entry.folder]).sort()).toEqual([
      ['Dust Storm', '/m/Dust Storm/Renders'],
      ['Night Drive', '/m/Night Drive'],
    ]);
  });

  it('keeps one link of each set of files', () => {
    const one = found('Night Drive');
    const model = buildLinkQuestions(scanOf([one]), [track('a', 'Night Drive'), track('b', 'Night Drive')], 'all');
    const answers = answered(model, { 'twins:d:night drive': 'b' });
    answers.chosen.a = one;
    expect(planFromAnswers(model, answers, size).link.map((entry) => entry.trackId)).toEqual(['b']);
  });

  it('counts what it skipped, the copies and the linked tracks', () => {
    const withCopies = { ...found('Night Drive'), duplicates: ['/m/Night Drive/Night Drive copy.wav'] };
    const scan = scanOf([withCopies], { skipped: [{ path: '/m/x/Take 1.wav', why: 'take' }, { path: '/m/x/Take 2.wav', why: 'take' }, { path: '/m/Backup/a.wav', why: 'backup' }] });
    const model = buildLinkQuestions(scan, [track('b', 'Other', { files: ['/o/Other.wav'] })], 'folder');
    expect(model).toMatchObject({ notMusic: { take: 2, backup: 1 }, duplicates: 1, linked: 1, none: [] });
    expect(model.fresh.map((finding) => finding.id)).toEqual(['d:night drive']);
  });
});

describe('files left out before', () => {
  it('leave the findings, groups and pairs, and what is left empty goes', () => {
    const scan = scanOf([found('Night Drive', { unnamed: ['/m/Night Drive/Mix.wav'] }), found('Moon Song')], {
      stray: [{ dir: '/m/S', files: ['/m/S/Kick.wav'] }],
      pairs: [{ dir: '/m/P', renders: ['/m/P/A.wav', '/m/P/B.wav'], projects: ['/m/P/X.als'], proposed: ['/m/P/X.als', '/m/P/X.als'] }],
    });
    const answers = new Map([
      ['/m/Night Drive/Mix.wav', 'out'],
      ['/m/Moon Song/Moon Song.wav', 'out'],
      ['/m/S/Kick.wav', 'out'],
      ['/m/P/A.wav', 'out'],
      ['/m/P/X.als', 'out'],
      ['/m/Night Drive/Night Drive.wav', 'not-copies'],
    ]);
    const kept = withoutLeftOutFiles(scan, answers);
    expect(kept.findings.map((finding) => [finding.id, finding.files.versions.length, finding.unnamed])).toEqual([['d:night drive', 1, []]]);
    expect(kept.stray).toEqual([]);
    expect(kept.pairs).toEqual([{ dir: '/m/P', renders: ['/m/P/B.wav'], projects: [], proposed: [''] }]);
  });
});

describe('file rows of found files', () => {
  it('give versions and stems their lengths, masters and copies none', () => {
    const files = { ...found('Night Drive', { versions: ['/m/a.wav', '/m/b.wav', '/m/c.wav'], stems: ['/m/s.wav'] }).files, masters: entries(['/m/a.zip']), copies: entries(['/m/a copy.wav']) };
    const rows = findingFileRows(files, new Map([['/m/a.wav', 190], ['/m/b.wav', null], ['/m/s.wav', 12]]));
    expect(rows.map((row) => [row.path, row.kind, row.durationSecs ?? null, row.cloud ?? false])).toEqual([
      ['/m/a.wav', 'version', 190, false],
      ['/m/b.wav', 'version', null, true],
      ['/m/c.wav', 'version', null, false],
      ['/m/s.wav', 'stem', 12, false],
      ['/m/a.zip', 'master', null, false],
      ['/m/a copy.wav', 'duplicate', null, false],
    ]);
  });
});

describe('music folders holding copies of each other', () => {
  const titles = ['Night Drive', 'Moon Song', 'Sunrise', 'Ocean', 'Forest Walk', 'City Lights'];
  const place = (id: string, path: string) => ({ id, path, volumeUuid: null, volumeName: null, volumeRoot: null, addedAt: '', backupOf: null });
  const places = [place('p1', '/media/u/Work/Music'), place('p2', '/media/u/Spare/Music')];

  it('make one pair with a question per track, and choosing a place answers them all', () => {
    const paths = titles.map((title) => `${title}/${title}.wav`);
    const scan = classifyFindings([placeIndex(places[0].path, [...paths, 'Solo/Solo.wav']), placeIndex(places[1].path, paths)]);
    const model = buildLinkQuestions(scan, titles.map((title, i) => track(`t${i}`, title)), 'all');
    const pairs = findPlacePairs(model, places, []);
    expect(pairs).toHaveLength(1);
    expect(pairs[0]).toMatchObject({ a: { id: 'p1' }, b: { id: 'p2' }, aOwn: 1, bOwn: 0 });
    expect(pairs[0].keys).toHaveLength(6);
    const answers = answersForPlace(model, pairs[0], places[1].path);
    const plan = planFromAnswers(model, answered(model, answers), size);
    expect(plan.link.map((entry) => entry.files.versionsFolder?.startsWith(places[1].path))).toEqual(titles.map(() => true));
  });
});
