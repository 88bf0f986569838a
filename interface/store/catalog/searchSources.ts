// The texts the search looks through for one track, in the order hits are shown.
import { translate } from '../../i18n';
import type { AttributeNames } from '../attributeNames';
import type { SearchSource } from './catalogTypes';
import { foldText, isAscii } from './foldText';
import { plainTextOf } from './plainText';

/** Separates the folded sources in `searchText`. */
export const SEARCH_TEXT_SEPARATOR = '\u0001';

export interface WorkItem {
  kind: 'todo' | 'fix';
  text: string;
}

export interface SourceInput {
  title: string;
  namesOnPlatforms: ReadonlyArray<{ platformId: string; name: string }>;
  pastTitles: ReadonlyArray<{ platformId: string | null; oldTitle: string }>;
  workItems: readonly WorkItem[];
  catalogNo: string | null;
  genre: string | null;
  subgenre: string | null;
  mood: string | null;
  theme: string | null;
  tags: readonly string[];
  description: string | null;
  notes: string | null;
  isrc: string | null;
  iswc: string | null;
  releaseText: string | null;
  attributes: Readonly<Record<string, readonly string[]>>;
}

/** The attribute whose values are words left out of the tag line. */
const TAG_LINE_OFF = 'tags.off';

function source(
  label: string,
  text: string,
  kind: SearchSource['kind'],
  group: SearchSource['group'],
  work?: SearchSource['work'],
): SearchSource {
  // Plain ASCII, the common case of a large load, is tested once.
  const ascii = isAscii(text);
  const value = ascii ? text : text.normalize('NFC');
  const made: SearchSource = { label, value, lower: ascii ? text.toLowerCase() : foldText(value), kind, group };
  if (work) made.work = work;
  return made;
}

/** The labels that name no platform or field; the language is fixed for the page's life. */
let fixedLabels: Record<string, string> | null = null;
function labels(): Record<string, string> {
  fixedLabels ??= {
    pastTitle: translate('past title'),
    todo: translate('in to-do'),
    fix: translate('in fix'),
    genre: translate('in genre'),
    subgenre: translate('in subgenre'),
    mood: translate('in mood'),
    theme: translate('in use case'),
    tag: translate('in tag'),
    description: translate('in description'),
    notes: translate('in notes'),
    release: translate('in release'),
  };
  return fixedLabels;
}

/** Adds a source for a text that is not blank. */
function addText(
  sources: SearchSource[],
  label: string,
  text: string | null | undefined,
  group: SearchSource['group'],
  kind: SearchSource['kind'] = 'text',
  work?: SearchSource['work'],
): void {
  if (text && text.trim() !== '') sources.push(source(label, text, kind, group, work));
}

/** Adds a source for a name that is neither blank nor the title again (`titleFold`, folded). */
function addName(sources: SearchSource[], titleFold: string, label: string, name: string): void {
  if (name.trim() !== '' && foldText(name.trim()) !== titleFold) sources.push(source(label, name, 'name', 'names'));
}

function platformName(platformNames: ReadonlyMap<string, string>, id: string): string {
  return platformNames.get(id) ?? translate('a platform');
}

/** A track's search sources; blank texts give none. */
export function searchSourcesOf(
  input: SourceInput,
  platformNames: ReadonlyMap<string, string>,
  attributeNames: AttributeNames,
): SearchSource[] {
  const label = labels();
  const sources: SearchSource[] = [source('title', input.title, 'title', 'titles')];
  const titleFold = foldText(input.title.trim());
  for (const { platformId, name } of input.namesOnPlatforms) {
    addName(sources, titleFold, translate('on {name}', { name: platformName(platformNames, platformId) }), name);
  }
  for (const { platformId, oldTitle } of input.pastTitles) {
    const pastLabel =
      platformId === null ? label.pastTitle : translate('once on {name}', { name: platformName(platformNames, platformId) });
    addName(sources, titleFold, pastLabel, oldTitle);
  }
  for (const item of input.workItems) {
    addText(sources, item.kind === 'todo' ? label.todo : label.fix, item.text, 'notes', 'text', item.kind);
  }
  if (input.catalogNo && input.catalogNo.trim() !== '') addText(sources, 'number', `#${input.catalogNo.trim()}`, 'codes', 'number');
  addText(sources, label.genre, input.genre, 'metadata');
  addText(sources, label.subgenre, input.subgenre, 'metadata');
  addText(sources, label.mood, input.mood, 'metadata');
  addText(sources, label.theme, input.theme, 'metadata');
  for (const tag of input.tags) addText(sources, label.tag, tag, 'tags');
  addText(sources, label.description, plainTextOf(input.description), 'descriptions');
  addText(sources, label.notes, plainTextOf(input.notes), 'notes');
  addText(sources, 'ISRC', input.isrc, 'codes', 'code');
  addText(sources, 'ISWC', input.iswc, 'codes', 'code');
  addText(sources, label.release, input.releaseText, 'codes', 'code');
  for (const [id, values] of Object.entries(input.attributes)) {
    if (attributeNames.checkIds.has(id)) continue;
    const isTagLine = id === TAG_LINE_OFF;
    const fieldLabel = isTagLine
      ? label.tag
      : translate('in {field}', { field: (attributeNames.names.get(id) ?? translate('a field')).toLowerCase() });
    for (const value of values) addText(sources, fieldLabel, value, isTagLine ? 'tags' : 'metadata');
  }
  return sources;
}

/** The folded sources joined for a quick first test. */
export function searchTextOf(sources: readonly SearchSource[]): string {
  return sources.map((entry) => entry.lower).join(SEARCH_TEXT_SEPARATOR);
}
