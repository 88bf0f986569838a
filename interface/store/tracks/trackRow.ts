// Reading the columns that CatalogTrack and TrackDetail share from a tracks row.
import type { TrackRowFields } from '../catalog/catalogTypes';
import { numberOrNull, textOrNull } from '../db/sql';

/** The tracks columns behind `TrackRowFields`, for a select list. */
export const TRACK_ROW_COLUMNS =
  'id, stage, catalog_no, title, year, catalog_date, catalog_date_precision, genre, subgenre, mood, theme, bpm, ' +
  'musical_key, isrc, iswc, duplicate_flag, stems, folder_path, project_file, project_folder, files_state';

/** The fields from one row of those columns; `cell` reads a column of it. */
export function trackRowFields(cell: (column: string) => unknown): TrackRowFields {
  return {
    id: String(cell('id')),
    stage: String(cell('stage')),
    catalogNo: textOrNull(cell('catalog_no')),
    title: String(cell('title')),
    year: numberOrNull(cell('year')),
    catalogDate: textOrNull(cell('catalog_date')),
    datePrecision: textOrNull(cell('catalog_date_precision')),
    genre: textOrNull(cell('genre')),
    subgenre: textOrNull(cell('subgenre')),
    mood: textOrNull(cell('mood')),
    theme: textOrNull(cell('theme')),
    bpm: textOrNull(cell('bpm')),
    musicalKey: textOrNull(cell('musical_key')),
    isrc: textOrNull(cell('isrc')),
    iswc: textOrNull(cell('iswc')),
    duplicateFlag: textOrNull(cell('duplicate_flag')),
    stems: Number(cell('stems')) === 1,
    folderPath: textOrNull(cell('folder_path')),
    projectFile: textOrNull(cell('project_file')),
    projectFolder: textOrNull(cell('project_folder')),
    filesState: textOrNull(cell('files_state')),
  };
}
