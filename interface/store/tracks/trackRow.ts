// Reading the columns that CatalogTrack and TrackDetail share from a tracks row.
import type { TrackRowFields } from '../catalog/catalogTypes';
import type { Row } from '../db/db';
import { numberOrNull, textOrNull } from '../db/sql';

/** The tracks columns behind `TrackRowFields`, for a select list. */
export const TRACK_ROW_COLUMNS =
  'id, stage, catalog_no, title, year, catalog_date, catalog_date_precision, genre, subgenre, mood, theme, bpm, ' +
  'musical_key, isrc, iswc, duplicate_flag, stems, folder_path, project_file, project_folder, files_state';

export function trackRowFields(row: Row): TrackRowFields {
  return {
    id: String(row.id),
    stage: String(row.stage),
    catalogNo: textOrNull(row.catalog_no),
    title: String(row.title),
    year: numberOrNull(row.year),
    catalogDate: textOrNull(row.catalog_date),
    datePrecision: textOrNull(row.catalog_date_precision),
    genre: textOrNull(row.genre),
    subgenre: textOrNull(row.subgenre),
    mood: textOrNull(row.mood),
    theme: textOrNull(row.theme),
    bpm: textOrNull(row.bpm),
    musicalKey: textOrNull(row.musical_key),
    isrc: textOrNull(row.isrc),
    iswc: textOrNull(row.iswc),
    duplicateFlag: textOrNull(row.duplicate_flag),
    stems: Number(row.stems) === 1,
    folderPath: textOrNull(row.folder_path),
    projectFile: textOrNull(row.project_file),
    projectFolder: textOrNull(row.project_folder),
    filesState: textOrNull(row.files_state),
  };
}
