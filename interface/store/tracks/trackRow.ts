// Reading the columns that CatalogTrack and TrackDetail share from a tracks row.
import type { TrackRowFields } from '../catalog/catalogTypes';
import { numberOrNull, textOrNull } from '../db/sql';

/** The tracks columns behind `TrackRowFields`, for a select list. */
export const TRACK_ROW_COLUMNS =
  'id, stage, catalog_no, title, year, catalog_date, catalog_date_precision, genre, subgenre, mood, theme, bpm, ' +
  'musical_key, isrc, iswc, duplicate_flag, stems, folder_path, project_file, project_folder, files_state';

/** The fields from row `at` of those columns; `cell` reads a column's cell of a row. */
export function trackRowFields(cell: (column: string, at: number) => unknown, at = 0): TrackRowFields {
  return {
    id: String(cell('id', at)),
    stage: String(cell('stage', at)),
    catalogNo: textOrNull(cell('catalog_no', at)),
    title: String(cell('title', at)),
    year: numberOrNull(cell('year', at)),
    catalogDate: textOrNull(cell('catalog_date', at)),
    datePrecision: textOrNull(cell('catalog_date_precision', at)),
    genre: textOrNull(cell('genre', at)),
    subgenre: textOrNull(cell('subgenre', at)),
    mood: textOrNull(cell('mood', at)),
    theme: textOrNull(cell('theme', at)),
    bpm: textOrNull(cell('bpm', at)),
    musicalKey: textOrNull(cell('musical_key', at)),
    isrc: textOrNull(cell('isrc', at)),
    iswc: textOrNull(cell('iswc', at)),
    duplicateFlag: textOrNull(cell('duplicate_flag', at)),
    stems: Number(cell('stems', at)) === 1,
    folderPath: textOrNull(cell('folder_path', at)),
    projectFile: textOrNull(cell('project_file', at)),
    projectFolder: textOrNull(cell('project_folder', at)),
    filesState: textOrNull(cell('files_state', at)),
  };
}
