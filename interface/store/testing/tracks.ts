// Catalogue records for the Library's pure tests, with their search sources
// built the way the catalogue load builds them.
import type { CatalogTrack } from '../catalog/catalogTypes';
import { searchSourcesOf, searchTextOf, sourceContext, type SourceInput } from '../catalog/searchSources';

export interface TrackSpec extends Partial<Omit<CatalogTrack, 'searchSources' | 'searchText'>> {
  tags?: string[];
  description?: string;
  namesOnPlatforms?: SourceInput['namesOnPlatforms'];
}

const platformNames = new Map([['p1', 'Pond5'], ['p2', 'AudioJungle']]);

let made = 0;

export function track(spec: TrackSpec = {}): CatalogTrack {
  made += 1;
  const { tags = [], description = null, namesOnPlatforms = [], ...fields } = spec;
  const base: Omit<CatalogTrack, 'searchSources' | 'searchText'> = {
    id: `t${made}`,
    stage: 'catalog',
    catalogNo: null,
    title: `Track ${made}`,
    year: null,
    catalogDate: null,
    datePrecision: null,
    genre: null,
    subgenre: null,
    mood: null,
    theme: null,
    bpm: null,
    musicalKey: null,
    isrc: null,
    iswc: null,
    duplicateFlag: null,
    stems: false,
    folderPath: null,
    projectFile: null,
    projectFolder: null,
    filesState: null,
    listId: null,
    wipStageId: null,
    wipSort: null,
    touchedAt: '',
    todoDone: 0,
    todoTotal: 0,
    nextTodo: null,
    tagCount: tags.length,
    versionCount: 0,
    lengthSec: null,
    hasNotes: false,
    hasDescription: description !== null,
    playable: false,
    statusByPlatform: {},
    attributes: {},
    ...fields,
  };
  const sources = searchSourcesOf(
    {
      title: base.title,
      namesOnPlatforms,
      pastTitles: [],
      workItems: [],
      catalogNo: base.catalogNo,
      genre: base.genre,
      subgenre: base.subgenre,
      mood: base.mood,
      theme: base.theme,
      tags,
      description,
      notes: null,
      isrc: base.isrc,
      iswc: base.iswc,
      releaseText: null,
      attributes: base.attributes,
    },
    sourceContext(platformNames, { checkIds: new Set(), names: new Map() }),
  );
  return { ...base, searchSources: sources, searchText: searchTextOf(sources) };
}
