import { describe, expect, it } from 'vitest';
import type { LinkModel, LinkPlan, LinkQuestion } from '../scan/linkRecords';
import type { FoundFiles, TrackFinding } from '../scan/records';
import { actionLabel, checkQuestions, groupCounts, linkedCount, savedMessage, shownGroup } from './folderScanGroups';
import { leftOutPaths } from './folderScanSave';
import type { PlacePair } from '../scan/placePairs';
import type { MusicFolder } from '../store/files/places';

const files = (folder: string): FoundFiles => ({
  versionsFolder: folder,
  versions: [{ path: `${folder}/a.wav`, size: 1 }],
  stemsFolder: null,
  stems: [],
  projectFile: null,
  projectFolder: null,
  masters: [],
  sure: true,
});
const finding = (id: string): TrackFinding => ({ id, title: id, from: 'renders', files: files(`/m/${id}`), unnamed: [], duplicates: [], draft: false });

const model = (more: Partial<LinkModel> = {}): LinkModel => ({ ready: [], questions: [], fresh: [], none: [], linked: 0, notMusic: {}, drafts: [], duplicates: 0, ...more });
const plan = (more: Partial<LinkPlan> = {}): LinkPlan => ({ link: [], add: [], more: [], ...more });
const noAnswers = { questions: {}, fresh: {}, chosen: {} };

const linkOf = (trackId: string) => ({ trackId, findingId: `d:${trackId}`, files: files(`/m/${trackId}`) });
const addOf = (title: string) => ({ findingId: `d:${title}`, title, folder: `/m/${title}`, files: files(`/m/${title}`) });

describe('the action button', () => {
  it.each([
    ['adds and links', plan({ add: [addOf('a'), addOf('b')], link: [linkOf('t')] }), 'folder', false, 'Add 2 tracks. Link 1.'],
    ['adds one', plan({ add: [addOf('a')] }), 'folder', false, 'Add 1 track'],
    ['links only', plan({ link: [linkOf('t'), linkOf('u')] }), 'all', false, 'Link 2 tracks'],
    // Versions added to a linked track count as linking it.
    ['only extra versions', plan({ more: [{ trackId: 't', files: [] }] }), 'all', false, 'Link 1 track'],
    ['waiting, folder', plan(), 'folder', true, 'Add tracks'],
    ['waiting, all', plan(), 'all', true, 'Link files'],
    ['nothing to do', plan(), 'all', false, 'Link files'],
    ['nothing to do, folder', plan(), 'folder', false, 'Add tracks'],
  ] as const)('%s', (_, given, scope, waiting, text) => {
    expect(actionLabel(given, { scope, saving: null, waiting })).toBe(text);
  });

  it('reads the progress while saving', () => {
    expect(actionLabel(plan({ add: [addOf('a')] }), { scope: 'folder', saving: { done: 2, total: 5 }, waiting: false })).toBe('Linking 2 of 5…');
  });

  it('counts a track linked and given versions once', () => {
    expect(linkedCount(plan({ link: [linkOf('t')], more: [{ trackId: 't', files: [] }, { trackId: 'u', files: [] }] }))).toBe(2);
  });

  it.each([
    [1, 0, 'Added 1 track'],
    [2, 3, 'Added 2 tracks. Linked files for 3 tracks'],
    [0, 1, 'Linked files for 1 track'],
    [0, 0, ''],
  ])('the undo step of %i added and %i linked', (added, linked, text) => expect(savedMessage(added, linked)).toBe(text));
});

const place = (id: string, path: string): MusicFolder => ({ id, path, volumeUuid: null, volumeName: null, volumeRoot: null, addedAt: '', backupOf: null });
const copies = (key: string): LinkQuestion => ({ kind: 'folders', key, trackId: key, options: [finding(`${key}-a`), finding(`${key}-b`)], why: 'copies' });

describe('the groups', () => {
  it('shows the groups with something in them, Check also for answered questions', () => {
    const unnamed: LinkQuestion = { kind: 'unnamed', key: 'u', findingId: 'd:x', title: 'x', files: ['/m/x/b.wav'], trackId: 't' };
    const given = model({ ready: [{ trackId: 'r', finding: finding('r') }], questions: [unnamed], none: ['n'], notMusic: { sample: 2 }, duplicates: 1 });
    const open = groupCounts(given, noAnswers, plan(), [], {});
    expect(open.counts).toEqual({ ready: 1, check: 1, new: 0, norender: 0, nofiles: 1, notmusic: 3 });
    expect(open.visible).toEqual(['ready', 'check', 'nofiles', 'notmusic']);
    expect(open.asks).toBe(true);
    const answered = groupCounts(given, { ...noAnswers, questions: { u: 'add' } }, plan(), [], {});
    expect(answered.counts.check).toBe(0);
    expect(answered.visible).toContain('check');
    expect(answered.asks).toBe(false);
  });

  it('counts fresh findings the plan does not link as new tracks; their unnamed questions stay out of Check', () => {
    const fresh = [finding('d:a'), finding('d:b')];
    const unnamed: LinkQuestion = { kind: 'unnamed', key: 'u', findingId: 'd:a', title: 'a', files: ['/m/a/x.wav'] };
    const counts = groupCounts(model({ fresh, questions: [unnamed] }), noAnswers, plan({ link: [{ ...linkOf('t'), findingId: 'd:b~1' }] }), [], {});
    expect(counts.counts.new).toBe(1);
    expect(counts.counts.check).toBe(0);
    expect(counts.visible).toEqual(['new']);
  });

  it('holds the questions of a place pair until it is answered "They are not copies"', () => {
    const questions = [copies('q1'), copies('q2'), copies('q3')];
    const pair: PlacePair = { a: place('A', '/a'), b: place('B', '/b'), keys: ['q1', 'q2'], aOwn: 0, bOwn: 0 };
    const given = model({ questions });
    const key = 'A\u0000B';
    expect(checkQuestions(given, [pair], {}).map((question) => question.key)).toEqual(['q3']);
    expect(checkQuestions(given, [pair], { [key]: { to: 'A' } }).map((question) => question.key)).toEqual(['q3']);
    expect(checkQuestions(given, [pair], { [key]: { to: null } }).map((question) => question.key)).toEqual(['q1', 'q2', 'q3']);
    expect(groupCounts(given, noAnswers, plan(), [pair], {}).counts.check).toBe(2);
  });

  it.each([
    [['ready', 'new'], 'new', 'new'],
    [['ready', 'new'], 'nofiles', 'ready'],
    [['check'], null, 'check'],
    [[], 'ready', null],
  ] as const)('in %j the wish %s shows %s', (visible, wished, shown) => expect(shownGroup(visible, wished)).toBe(shown));
});

describe('files left out of later scans', () => {
  it('takes every kind of "leave" and "out" answer, and renders a pair answer makes no track', () => {
    const questions: LinkQuestion[] = [
      { kind: 'unnamed', key: 'u', findingId: 'd:a', title: 'a', files: ['/m/a/x.wav'] },
      { kind: 'project', key: 'p', trackId: 't', file: '/m/t/2024-01-01.als', why: 'date', has: false, findingId: 'd:t' },
      { kind: 'stems', key: 's', trackId: 't', folder: '/m/S', files: [{ path: '/m/S/k.wav', size: 1 }] },
      { kind: 'mashup', key: 'm', finding: finding('d:ab'), trackIds: ['t', 'u'], linkedIds: [] },
      { kind: 'pairs', key: 'pr', dir: '/m/p', renders: ['/m/p/r1.wav', '/m/p/r2.wav'], projects: ['/m/p/p.als'], proposed: ['/m/p/p.als', ''], titles: ['', ''], trackIds: [null, null] },
      { kind: 'unnamed', key: 'kept', findingId: 'd:b', title: 'b', files: ['/m/b/y.wav'] },
    ];
    const answers = { questions: { u: 'out', p: 'leave', s: 'out', m: 'out', pr: `yes:${JSON.stringify(['/m/p/p.als', null])}`, kept: 'add' }, fresh: {}, chosen: {} };
    expect(leftOutPaths(model({ questions }), answers)).toEqual(['/m/a/x.wav', '/m/t/2024-01-01.als', '/m/S/k.wav', '/m/d:ab/a.wav', '/m/p/r2.wav']);
  });
});
