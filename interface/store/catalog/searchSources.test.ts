import { describe, expect, it } from 'vitest';
import { searchSourcesOf, searchTextOf, sourceContext, type SourceInput } from './searchSources';

const bare: SourceInput = {
  title: 'Rain',
  namesOnPlatforms: [],
  pastTitles: [],
  workItems: [],
  catalogNo: null,
  genre: null,
  subgenre: null,
  mood: null,
  theme: null,
  tags: [],
  description: null,
  notes: null,
  isrc: null,
  iswc: null,
  releaseText: null,
  attributes: {},
};
const platforms = new Map([['p1', 'Pond5']]);
const names = { checkIds: new Set(['check-1']), names: new Map([['instruments', 'Instruments'], ['field-1', 'Session Notes']]) };

const sourcesOf = (input: Partial<SourceInput>) =>
  searchSourcesOf({ ...bare, ...input }, sourceContext(platforms, names)).map(({ label, value, kind, group, work }) => ({
    label,
    value,
    kind,
    group,
    ...(work ? { work } : {}),
  }));

describe('search sources', () => {
  it.each([
    {
      what: 'a name on a platform equal to the title up to case and accents gives nothing',
      input: { title: 'Café', namesOnPlatforms: [{ platformId: 'p1', name: ' CAFE ' }] },
      extra: [],
    },
    {
      what: 'names, past names and past titles are labelled by their platform',
      input: {
        namesOnPlatforms: [{ platformId: 'p1', name: 'Storm' }],
        pastTitles: [
          { platformId: 'gone', oldTitle: 'Drizzle' },
          { platformId: null, oldTitle: 'Mist' },
        ],
      },
      extra: [
        { label: 'on Pond5', value: 'Storm', kind: 'name', group: 'names' },
        { label: 'once on a platform', value: 'Drizzle', kind: 'name', group: 'names' },
        { label: 'past title', value: 'Mist', kind: 'name', group: 'names' },
      ],
    },
    {
      what: 'work items, the number and blank texts',
      input: { workItems: [{ kind: 'fix' as const, text: 'kick too loud' }], catalogNo: ' 42 ', genre: '  ' },
      extra: [
        { label: 'in fix', value: 'kick too loud', kind: 'text', group: 'notes', work: 'fix' },
        { label: 'number', value: '#42', kind: 'number', group: 'codes' },
      ],
    },
    {
      what: 'a description written as HTML is searched as plain words',
      input: { description: '<p>Soft&nbsp;piano &amp; strings</p>' },
      extra: [{ label: 'in description', value: 'Soft piano & strings', kind: 'text', group: 'descriptions' }],
    },
    {
      what: 'checks are never searched; fields are labelled by their lower-cased name',
      input: { attributes: { 'check-1': ['1'], 'field-1': ['take 3'], instruments: ['Cello'], 'tags.off': ['lofi'], lost: ['x'] } },
      extra: [
        { label: 'in session notes', value: 'take 3', kind: 'text', group: 'metadata' },
        { label: 'in instruments', value: 'Cello', kind: 'text', group: 'metadata' },
        { label: 'in tag', value: 'lofi', kind: 'text', group: 'tags' },
        { label: 'in a field', value: 'x', kind: 'text', group: 'metadata' },
      ],
    },
    {
      what: 'codes and releases',
      input: { isrc: 'USX9P2400001', releaseText: 'Night Drive 0123' },
      extra: [
        { label: 'ISRC', value: 'USX9P2400001', kind: 'code', group: 'codes' },
        { label: 'in release', value: 'Night Drive 0123', kind: 'code', group: 'codes' },
      ],
    },
  ])('$what', ({ input, extra }) => {
    const [title, ...rest] = sourcesOf(input);
    expect(title).toEqual({ label: 'title', value: input.title ?? 'Rain', kind: 'title', group: 'titles' });
    expect(rest).toEqual(extra);
  });

  it('folds every source into the search text, NFC-normalised', () => {
    const sources = searchSourcesOf({ ...bare, title: 'Cafe\u0301 Noir', mood: 'Calm' }, sourceContext(platforms, names));
    expect(sources[0].value).toBe('Café Noir');
    expect(searchTextOf(sources)).toBe('cafe noir\u0001calm');
  });

  it('keeps each track its own sources over a whole load, a field labelled like the tags included', () => {
    const context = sourceContext(platforms, { checkIds: new Set(), names: new Map([['field-2', 'Tag']]) });
    const repeated = { tags: ['lofi'], mood: 'Rêveur', attributes: { 'field-2': ['lofi'] } };
    const shown = (input: Partial<SourceInput>) =>
      searchSourcesOf({ ...bare, ...repeated, ...input }, context).map(({ label, value, lower, group }) => [label, value, lower, group]);
    const first = shown({});
    const second = shown({ title: 'Snow', genre: 'Ambient' });
    expect(first).toEqual([
      ['title', 'Rain', 'rain', 'titles'],
      ['in mood', 'Rêveur', 'reveur', 'metadata'],
      ['in tag', 'lofi', 'lofi', 'tags'],
      ['in tag', 'lofi', 'lofi', 'metadata'],
    ]);
    expect(second).toEqual([['title', 'Snow', 'snow', 'titles'], ['in genre', 'Ambient', 'ambient', 'metadata'], ...first.slice(1)]);
  });
});
