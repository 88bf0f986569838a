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

/** Where an attribute's values go: their label and group, or nowhere for a user check. */
type FieldPlace = { label: string; group: SearchSource['group'] } | null;

/**
 * What the sources of many tracks share, made once for a whole load: the
 * labels of platforms and fields, translated once each, and one source per
 * label and text for the texts that repeat from track to track (genres, tags,
 * values), shared by the tracks that have it. Sources are never written
 * after they are made, so sharing one changes no track's.
 */
export interface SourceContext {
  readonly platformNames: ReadonlyMap<string, string>;
  readonly attributeNames: AttributeNames;
  readonly onPlatform: Map<string, string>;
  readonly onceOnPlatform: Map<string, string>;
  readonly fields: Map<string, FieldPlace>;
  /** Label → text → its source. */
  readonly repeated: Map<string, Map<string, SearchSource>>;
}

export function sourceContext(platformNames: ReadonlyMap<string, string>, attributeNames: AttributeNames): SourceContext {
  return { platformNames, attributeNames, onPlatform: new Map(), onceOnPlatform: new Map(), fields: new Map(), repeated: new Map() };
}

const onPlatform = (name: string) => translate('on {name}', { name });
const onceOnPlatform = (name: string) => translate('once on {name}', { name });

/** The label `labelOf` makes for a platform, made once a load per platform. */
function platformLabel(context: SourceContext, made: Map<string, string>, labelOf: (name: string) => string, id: string): string {
  let label = made.get(id);
  if (label === undefined) {
    label = labelOf(context.platformNames.get(id) ?? translate('a platform'));
    made.set(id, label);
  }
  return label;
}

function fieldPlace(context: SourceContext, id: string): FieldPlace {
  let place = context.fields.get(id);
  if (place === undefined) {
    const { checkIds, names } = context.attributeNames;
    if (checkIds.has(id)) place = null;
    else if (id === TAG_LINE_OFF) place = { label: labels().tag, group: 'tags' };
    else place = { label: translate('in {field}', { field: (names.get(id) ?? translate('a field')).toLowerCase() }), group: 'metadata' };
    context.fields.set(id, place);
  }
  return place;
}

/** A track's sources as they are added; `titleFold` is made only when a name needs it. */
interface Sources {
  list: SearchSource[];
  context: SourceContext;
  title: string;
  titleFold: string | null;
}

function add(
  sources: Sources,
  label: string,
  value: string,
  lower: string,
  kind: SearchSource['kind'],
  group: SearchSource['group'],
  work?: SearchSource['work'],
): void {
  const made: SearchSource = { label, value, lower, kind, group };
  if (work) made.work = work;
  sources.list.push(made);
}

/** Adds a source for a text as it is: NFC-normalised, and folded for the search. */
function addFolded(
  sources: Sources,
  label: string,
  text: string,
  kind: SearchSource['kind'],
  group: SearchSource['group'],
  work?: SearchSource['work'],
): void {
  // Plain ASCII, the common case of a large load, is tested once.
  if (isAscii(text)) return add(sources, label, text, text.toLowerCase(), kind, group, work);
  const value = text.normalize('NFC');
  add(sources, label, value, foldText(value), kind, group, work);
}

function notBlank(text: string | null | undefined): text is string {
  return !!text && text.trim() !== '';
}

/** Adds a source for a text that is not blank and seldom repeats. */
function addText(
  sources: Sources,
  label: string,
  text: string | null | undefined,
  group: SearchSource['group'],
  kind: SearchSource['kind'] = 'text',
  work?: SearchSource['work'],
): void {
  if (notBlank(text)) addFolded(sources, label, text, kind, group, work);
}

/** Adds the shared source of a text that is not blank and repeats over the catalogue. */
function addRepeated(sources: Sources, label: string, text: string | null | undefined, group: SearchSource['group']): void {
  if (!notBlank(text)) return;
  let ofLabel = sources.context.repeated.get(label);
  if (ofLabel === undefined) sources.context.repeated.set(label, (ofLabel = new Map()));
  const made = ofLabel.get(text);
  // A field may share its label with a group of its own (a field named "Tag").
  if (made !== undefined && made.group === group) return void sources.list.push(made);
  addFolded(sources, label, text, 'text', group);
  if (made === undefined) ofLabel.set(text, sources.list[sources.list.length - 1]);
}

/** Adds a source for a name that is neither blank nor the title again, up to case and accents. */
function addName(sources: Sources, label: string, name: string): void {
  if (name.trim() === '') return;
  sources.titleFold ??= foldText(sources.title.trim());
  if (foldText(name.trim()) !== sources.titleFold) addFolded(sources, label, name, 'name', 'names');
}

/** A track's search sources; blank texts give none. */
export function searchSourcesOf(input: SourceInput, context: SourceContext): SearchSource[] {
  const label = labels();
  const sources: Sources = { list: [], context, title: input.title, titleFold: null };
  addFolded(sources, 'title', input.title, 'title', 'titles');
  for (const { platformId, name } of input.namesOnPlatforms) {
    addName(sources, platformLabel(context, context.onPlatform, onPlatform, platformId), name);
  }
  for (const { platformId, oldTitle } of input.pastTitles) {
    const pastLabel =
      platformId === null ? label.pastTitle : platformLabel(context, context.onceOnPlatform, onceOnPlatform, platformId);
    addName(sources, pastLabel, oldTitle);
  }
  for (const item of input.workItems) {
    addText(sources, item.kind === 'todo' ? label.todo : label.fix, item.text, 'notes', 'text', item.kind);
  }
  if (input.catalogNo && input.catalogNo.trim() !== '') addText(sources, 'number', `#${input.catalogNo.trim()}`, 'codes', 'number');
  addRepeated(sources, label.genre, input.genre, 'metadata');
  addRepeated(sources, label.subgenre, input.subgenre, 'metadata');
  addRepeated(sources, label.mood, input.mood, 'metadata');
  addRepeated(sources, label.theme, input.theme, 'metadata');
  for (const tag of input.tags) addRepeated(sources, label.tag, tag, 'tags');
  addText(sources, label.description, plainTextOf(input.description), 'descriptions');
  addText(sources, label.notes, plainTextOf(input.notes), 'notes');
  addText(sources, 'ISRC', input.isrc, 'codes', 'code');
  addText(sources, 'ISWC', input.iswc, 'codes', 'code');
  addText(sources, label.release, input.releaseText, 'codes', 'code');
  for (const id in input.attributes) {
    const place = fieldPlace(context, id);
    if (place === null) continue;
    for (const value of input.attributes[id]) addRepeated(sources, place.label, value, place.group);
  }
  return sources.list;
}

/** The folded sources joined for a quick first test. */
export function searchTextOf(sources: readonly SearchSource[]): string {
  return sources.map((entry) => entry.lower).join(SEARCH_TEXT_SEPARATOR);
}
