import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import type { KeptDuplicates } from '../duplicates/duplicateNames';
import type { NameEntry } from '../store/catalog/catalogTypes';
import { NameConflict } from './NameConflict';

const entry = (id: string, title: string, more: Partial<NameEntry> = {}): NameEntry => ({ id, title, stage: 'catalog', aliases: {}, pastNames: [], ...more });
const entries = [
  entry('a', 'Rain', { pastNames: ['Storm'] }),
  entry('b', 'rain'),
  entry('c', 'Storm'),
  entry('w1', 'Rain', { stage: 'in_progress' }),
  entry('w2', 'Dusk', { stage: 'in_progress' }),
  entry('w3', 'Dusk', { stage: 'in_progress' }),
];
const render = (trackId: string, typedTitle: string, kept: KeptDuplicates = {}) => {
  const stored = entries.find((candidate) => candidate.id === trackId)!.title;
  const html = renderToStaticMarkup(
    <NameConflict trackId={trackId} typedTitle={typedTitle} storedTitle={stored} nameEntries={entries} kept={kept} briefOf={() => null} onOpenTrack={() => {}} toast={() => {}} />,
  );
  return html.replace(/<[^>]+>/g, ' ').replace(/\s+/g, ' ').trim();
};

describe('the card’s name conflict box', () => {
  it.each([
    { case: 'a catalogue track meets every track, a former name apart', trackId: 'a', typed: 'Rain', kept: {}, reads: 'Name conflict Same name as: rain Rain “Storm” — a former name of this track — is also used by: Storm' },
    { case: 'kept groups read as kept', trackId: 'a', typed: 'Rain', kept: { rain: ['a', 'b'], storm: ['a', 'c'] }, reads: 'Kept duplicate Show again Same name as: rain Rain “Storm” — a former name of this track — is also used by: Storm' },
    { case: 'a typed title stands for the stored one and is never kept', trackId: 'b', typed: 'Storm', kept: { rain: ['a', 'b'] }, reads: 'Name conflict Same name as: Rain · former name Storm' },
    { case: 'a track in progress meets catalogue tracks only', trackId: 'w1', typed: 'Rain', kept: {}, reads: 'Name conflict Same name as: Rain rain' },
    { case: 'two tracks in progress do not meet', trackId: 'w2', typed: 'Dusk', kept: {}, reads: '' },
  ] as Array<{ case: string; trackId: string; typed: string; kept: KeptDuplicates; reads: string }>)('$case', ({ trackId, typed, kept, reads }) => {
    expect(render(trackId, typed, kept)).toBe(reads);
  });
});
