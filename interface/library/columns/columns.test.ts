import { describe, expect, it } from 'vitest';
import { autoHidePriority, columnMinWidth, hiddenForWidth, hiddenToFit, platformsWidth } from './columnFit';
import { columnLayouts } from './columnKinds';
import { activeColumnPreset, columnPresets, presetVisibility } from './presets';
import { listColumnVisibility, parseVisibilityByList, storedAfterChange } from './visibility';

const KEYS = ['platforms', 'bpm', 'musicalKey', 'genresub', 'mood', 'usecase', 'attr:instruments', 'tags', 'desc', 'notes', 'codes', 'versions', 'stems', 'projectFolder', 'check:mastered', 'check:old'];
const CHECKS = new Set(['check:mastered']);
const onKeys = (visibility: Record<string, boolean>) => Object.keys(visibility).filter((key) => visibility[key]);

describe('the columns a list shows', () => {
  it('a new list: Platforms, Codes, enabled checks; Key off with BPM off', () => {
    expect(onKeys(listColumnVisibility(KEYS, CHECKS, undefined))).toEqual(['platforms', 'codes', 'check:mastered']);
  });

  it('BPM on brings Key while the list never chose Key', () => {
    const visibility = listColumnVisibility(KEYS, CHECKS, { bpm: true });
    expect([visibility.bpm, visibility.musicalKey]).toEqual([true, true]);
  });

  it('Key following BPM is not stored; Key turned off is, and BPM no longer drives it', () => {
    const withBpm = listColumnVisibility(KEYS, CHECKS, undefined);
    const bpmOn = storedAfterChange(undefined, withBpm, { ...withBpm, bpm: true, musicalKey: true });
    expect('musicalKey' in bpmOn).toBe(false);
    const shown = listColumnVisibility(KEYS, CHECKS, bpmOn);
    const keyOff = storedAfterChange(bpmOn, shown, { ...shown, musicalKey: false });
    expect(keyOff.musicalKey).toBe(false);
    expect(listColumnVisibility(KEYS, CHECKS, keyOff).musicalKey).toBe(false);
    expect(listColumnVisibility(KEYS, CHECKS, { ...keyOff, bpm: false, musicalKey: false }).musicalKey).toBe(false);
  });

  it.each([
    ['BPM turned on with both off', {}, 'bpm', true, true],
    ['BPM turned off again', { bpm: true }, 'bpm', false, false],
    ['another column turned on while BPM is on', { bpm: true }, 'mood', true, true],
  ])('%s: Key follows and nothing is stored for it', (_, stored, key, on, keyShown) => {
    // As the Columns menu changes one key of what the list shows.
    const shown = listColumnVisibility(KEYS, CHECKS, stored);
    const entry = storedAfterChange(stored, shown, { ...shown, [key]: on });
    expect('musicalKey' in entry).toBe(false);
    expect(listColumnVisibility(KEYS, CHECKS, entry).musicalKey).toBe(keyShown);
  });

  it('Key turned on while BPM is off is stored', () => {
    const shown = listColumnVisibility(KEYS, CHECKS, {});
    expect(storedAfterChange({}, shown, { ...shown, musicalKey: true }).musicalKey).toBe(true);
  });

  it('a stored value beats the defaults, a check off stays off', () => {
    expect(onKeys(listColumnVisibility(KEYS, CHECKS, { codes: false, 'check:mastered': false, mood: true }))).toEqual(['platforms', 'mood']);
  });

  it.each([
    { what: 'missing', text: null, lists: {} },
    { what: 'bad JSON', text: '{', lists: {} },
    { what: 'an array', text: '[1]', lists: {} },
    { what: 'isrc on becomes codes', text: '{"a":{"isrc":true,"iswc":false,"bpm":true}}', lists: { a: { codes: true, bpm: true } } },
    { what: 'old code keys all off are dropped', text: '{"a":{"isrc":false,"upc":false}}', lists: { a: {} } },
    { what: 'an entry that is not an object is dropped', text: '{"a":3,"b":{"mood":"yes","tags":true}}', lists: { b: { tags: true } } },
  ])('reading the stored map: $what', ({ text, lists }) => {
    expect(parseVisibilityByList(text)).toEqual(lists);
  });
});

describe('hidden to fit', () => {
  const shown = ['platforms', ...KEYS.filter((key) => key !== 'platforms' && key !== 'check:old')];
  const input = { shown, platformsWidth: platformsWidth(8, 1) };

  it('gives way in priority order, BPM last of the fields and Platforms only at the end', () => {
    expect(autoHidePriority(shown.filter((key) => key !== 'platforms')).slice(0, 4)).toEqual(['desc', 'notes', 'stems', 'attr:instruments']);
    expect(autoHidePriority(shown.filter((key) => key !== 'platforms')).at(-1)).toBe('bpm');
    const at1200 = hiddenForWidth(1200 - 8, input);
    expect([...at1200].slice(0, 4)).toEqual(['desc', 'notes', 'stems', 'attr:instruments']);
    expect(at1200.has('bpm')).toBe(false);
    expect(at1200.has('platforms')).toBe(false);
    const narrow = hiddenForWidth(400, input);
    expect(narrow.has('bpm')).toBe(true);
    expect(narrow.has('platforms')).toBe(true);
    const justFields = hiddenForWidth(32 + 26 + 16 + 26 + 220 + 16 + input.platformsWidth, input);
    expect(justFields.has('platforms')).toBe(false);
    expect(justFields.size).toBe(shown.length - 1);
  });

  it('a hidden column comes back only with 6 px to spare', () => {
    const width = 1192;
    const hidden = hiddenForWidth(width, input);
    const last = autoHidePriority(shown.filter((key) => key !== 'platforms')).filter((key) => hidden.has(key)).at(-1)!;
    // The width at which the last hidden column just fits.
    let fits = width;
    while (hiddenForWidth(fits, input).has(last)) fits += 1;
    expect(hiddenToFit(fits + 3, input, hidden).has(last)).toBe(true);
    expect(hiddenToFit(fits + 6, input, hidden).has(last)).toBe(false);
    expect(hiddenToFit(fits, input, new Set()).has(last)).toBe(false);
  });

  it('sizes columns by their kind', () => {
    expect(['check:x', 'tags', 'codes', 'desc', 'projectFile', 'attr:x', 'bpm'].map(columnMinWidth)).toEqual([76, 56, 62, 52, 64, 96, 96]);
    expect(platformsWidth(0, 0)).toBe(26);
    expect(platformsWidth(5, 2)).toBe(5 * 26 + 32);
  });

  it('draws each column from those widths: Platforms keeps its margin unless last', () => {
    const drawn = (keys: string[]) =>
      [...columnLayouts(keys, 5, 2)].map(([key, { className, style }]) => ({ key, className, style }));
    expect(drawn(['platforms', 'genresub', 'check:x', 'bpm'])).toEqual([
      { key: 'platforms', className: 'col-platforms', style: { '--col-width': 162, '--col-after': 24 } },
      { key: 'genresub', className: 'col-field col-left', style: { '--col-min': 96, '--col-grow': 1.6 } },
      { key: 'check:x', className: 'col-field col-center col-check', style: { '--col-min': 76, '--col-grow': 0.6 } },
      { key: 'bpm', className: 'col-field col-center', style: { '--col-min': 96, '--col-grow': 0.5 } },
    ]);
    expect(drawn(['codes', 'platforms'])[1].style).toEqual({ '--col-width': 162, '--col-after': 0 });
  });
});

describe('presets', () => {
  const enabled = KEYS.filter((key) => key !== 'check:old');
  it('Metadata is active once applied; one of its columns off shows the counts instead', () => {
    const metadata = columnPresets.find((preset) => preset.id === 'metadata')!;
    const applied = presetVisibility(metadata, enabled);
    expect(activeColumnPreset(applied, enabled)?.id).toBe('metadata');
    expect(activeColumnPreset({ ...applied, mood: false }, enabled)).toBeNull();
  });

  it('All turns every enabled key on; the defaults match no preset', () => {
    const all = presetVisibility(columnPresets.find((preset) => preset.id === 'all')!, enabled);
    expect(Object.values(all).every(Boolean)).toBe(true);
    expect(activeColumnPreset(listColumnVisibility(enabled, CHECKS, undefined), enabled)).toBeNull();
  });
});
