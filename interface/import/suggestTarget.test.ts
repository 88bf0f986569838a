import { describe, expect, it } from 'vitest';
import { suggestTarget } from './suggestTarget';
import type { MapContext } from './targets';

const context: MapContext = {
  platforms: [
    { id: 'p5', name: 'Pond5', code: 'P5' },
    { id: 'art', name: 'Artlist', code: 'ART' },
  ],
  vocabLists: [
    { id: 'genre', name: 'Genre' },
    { id: 'v-instr', name: 'Instruments' },
  ],
  textFields: [{ id: 'f-lyrics', name: 'Lyrics' }],
  checks: [{ id: 'c-mastered', name: 'Mastered' }],
  stageNames: ['Idea', 'Mix'],
};

describe('suggestTarget, rule by rule', () => {
  it.each([
    ['P5', ['yes'], { kind: 'platform', name: 'Pond5', platformId: 'p5' }, 'platform-name'],
    ['Name on Pond5 & Artlist', ['Rain'], { kind: 'alias', name: 'Pond5', platformId: 'p5', also: [{ name: 'Artlist', platformId: 'art' }] }, 'header'],
    ['Status', ['wip', 'done', 'done'], { kind: 'track', key: 'stage' }, 'values'],
    ['Status', ['live', 'no', 'yes'], { kind: 'platform', name: 'Status', platformId: null }, 'values'],
    ['To-do', ['Mix it'], { kind: 'skip' }, 'header'],
    ['Tempo', ['90', '120', '128', '140'], { kind: 'track', key: 'bpm' }, 'header'],
    ['Notes', ['✓', '✓', 'x'], { kind: 'track', key: 'notes' }, 'header'],
    ['Notes', ['✓', 'no', 'no'], { kind: 'platform', name: 'Notes', platformId: null }, 'values'],
    ['Stems', ['yes', 'no'], { kind: 'track', key: 'stems' }, 'header'],
    ['Instruments', ['piano'], { kind: 'vocab', listId: 'v-instr' }, 'header'],
    ['lyrics', ['la la'], { kind: 'field', fieldId: 'f-lyrics' }, 'header'],
    ['Mastered', ['yes', 'no'], { kind: 'check', checkId: 'c-mastered' }, 'header'],
    ['Vocals?', ['yes', 'no', 'yes'], { kind: 'newCheck', name: 'Vocals?' }, 'values'],
    ['Uppbeat', ['yes', 'no', 'yes'], { kind: 'platform', name: 'Uppbeat', platformId: null }, 'values'],
    ['Pond 5', ['yes', 'no'], { kind: 'platform', name: 'Pond5', platformId: 'p5' }, 'values'],
    ['MySite', ['Live', 'Review', 'Live'], { kind: 'platform', name: 'MySite', platformId: null }, 'values'],
    ['Where', ['Pond5, Artlist'], { kind: 'platformList', assumed: 'uploaded' }, 'header'],
    ['Sites', ['Pond5, Artlist', 'Pond5'], { kind: 'platformList', assumed: 'uploaded' }, 'values'],
    ['Speed', ['90', '120', '128', '140'], { kind: 'track', key: 'bpm' }, 'values'],
    ['Released', ['2019', '2020'], { kind: 'track', key: 'year' }, 'values'],
    ['Uploaded on', ['03/04/2021', '2021-05-03'], { kind: 'track', key: 'date' }, 'values'],
    ['', ['2', '3', '4', '5', '6'], { kind: 'track', key: 'catalogNumber' }, 'values'],
    ['Plays', ['2', '3', '4', '5', '6'], { kind: 'newField', name: 'Plays' }, 'new'],
    ['Copy?', ['dupe', 'ok'], { kind: 'track', key: 'duplicateFlag' }, 'values'],
    ['Copy?', ['ok', '-'], { kind: 'platform', name: 'Copy?', platformId: null }, 'values'],
    ['Copy?', ['unique', 'dup'], { kind: 'track', key: 'duplicateFlag' }, 'values'],
    ['Comments', [], { kind: 'track', key: 'notes' }, 'header'],
    ['Whatever', [], { kind: 'skip' }, 'empty'],
    ['', ['Rain', 'Snow'], { kind: 'skip' }, 'unnamed'],
    ['2021', ['Rain'], { kind: 'skip' }, 'unnamed'],
    ['2021', ['yes', 'no'], { kind: 'platform', name: '2021', platformId: null }, 'values'],
  ])('%s %j', (header, samples, target, why) => {
    expect(suggestTarget(header, samples, context)).toEqual({ target, why });
  });

  it('makes yes and no a new check under a header that is no platform, and the platform under Pond5', () => {
    expect(suggestTarget('Mixed', ['yes', 'no'], context).target).toEqual({ kind: 'newCheck', name: 'Mixed' });
    expect(suggestTarget('Pond5', ['yes', 'no'], context).target).toEqual({ kind: 'platform', name: 'Pond5', platformId: 'p5' });
  });

  it('does not take a column of the one word sent for a status column', () => {
    expect(suggestTarget('Sent', ['sent'], context)).toEqual({ target: { kind: 'newField', name: 'Sent' }, why: 'new' });
  });
});
