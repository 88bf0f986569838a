// Column headers as people write them, reduced to one comparable form, and
// the English and Russian names that say which field a column is.
import { BoundedCache } from '../scan/boundedCache';
import type { ImportTarget, TrackTargetKey } from './targets';

const normalized = new BoundedCache<string, string>(50_000);
const initials = new BoundedCache<string, string>(10_000);

/** Lower case; runs of _ - / \ . · | ( ) [ ] become a space; № and # become "no"; spaces collapsed, trimmed. */
export function normalizeHeader(text: string): string {
  return normalized.remember(text, (raw) =>
    raw
      .toLowerCase()
      .replace(/[_\-/\\.·|()[\]]+/g, ' ')
      .replace(/[№#]/g, ' no ')
      .replace(/\s+/g, ' ')
      .trim(),
  );
}

const LATIN_OR_CYRILLIC = '[\\p{Script=Latin}\\p{Script=Cyrillic}]';
const CASE_STEP = new RegExp(`((?=\\p{Ll})${LATIN_OR_CYRILLIC})((?=\\p{Lu})${LATIN_OR_CYRILLIC})`, 'gu');

/** The first letter of every word, a case step counting as a word break: Pond Five and PondFive give "pf". */
export function initialsOf(name: string): string {
  return initials.remember(name, (raw) =>
    normalizeHeader(raw.replace(CASE_STEP, '$1 $2'))
      .split(' ')
      .filter((word) => word !== '')
      .map((word) => [...word][0])
      .join(''),
  );
}

const track = (key: TrackTargetKey): ImportTarget => ({ kind: 'track', key });
const vocab = (listId: string): ImportTarget => ({ kind: 'vocab', listId });

const synonymGroups: ReadonlyArray<[ImportTarget, readonly string[]]> = [
  [track('title'), ['title', 'main title', 'track title', 'song title', 'name', 'track name', 'track', 'song', 'название', 'имя', 'имя трека', 'трек', 'композиция']],
  [track('catalogNumber'), ['#', 'no', 'num', 'number', 'index', 'номер', 'порядковый номер']],
  [track('bpm'), ['bpm', 'tempo', 'темп']],
  [track('musicalKey'), ['key', 'musical key', 'tonality', 'scale', 'тональность', 'тон']],
  [track('durations'), ['length', 'lengths', 'duration', 'durations', 'time', 'длина', 'длительность', 'длительности', 'хронометраж']],
  [vocab('genre'), ['genre', 'genres', 'style', 'styles', 'жанр', 'жанры', 'стиль']],
  [vocab('subgenre'), ['subgenre', 'subgenres', 'sub genre', 'поджанр', 'поджанры']],
  [vocab('mood'), ['mood', 'moods', 'настроение', 'настроения']],
  [vocab('theme'), ['theme', 'themes', 'use case', 'use cases', 'usecase', 'category', 'categories', 'тема', 'темы', 'применение', 'категория', 'категории']],
  [track('description'), ['description', 'descriptions', 'desc', 'about', 'описание']],
  [track('tags'), ['tags', 'tag', 'keywords', 'keyword', 'теги', 'тег', 'ключевые слова']],
  [track('notes'), ['notes', 'note', 'comment', 'comments', 'remarks', 'заметки', 'заметка', 'комментарий', 'комментарии', 'примечание']],
  [track('isrc'), ['isrc']],
  [track('iswc'), ['iswc']],
  [track('upc'), ['upc', 'ean']],
  [track('release'), ['release', 'releases', 'album', 'albums', 'album release', 'релиз', 'релизы', 'альбом', 'альбомы']],
  [track('year'), ['year', 'год']],
  [track('date'), ['date', 'added', 'date added', 'created', 'created at', 'дата', 'дата добавления']],
  [track('stems'), ['stems', 'stem', 'стемы', 'стем']],
  [track('duplicateFlag'), ['duplicate', 'duplicates', 'dupe', 'повтор', 'дубль', 'дубликат']],
  [track('folderPath'), ['folder', 'folder path', 'versions folder', 'assets folder', 'assets', 'path', 'files', 'папка', 'папка версий', 'путь']],
  [track('projectFolder'), ['project folder', 'папка проекта']],
  [track('projectFile'), ['project file', 'файл проекта']],
  [track('stemsFolder'), ['stems folder', 'папка стемов']],
  [track('stage'), ['stage', 'стадия']],
  [track('versions'), ['versions', 'version', 'версии', 'версия']],
  [track('boardStage'), ['board stage', 'этап доски']],
  [{ kind: 'skip' }, ['list', 'список']],
  [
    { kind: 'platformList', assumed: 'uploaded' },
    ['platforms', 'platform', 'uploads', 'uploaded to', 'uploaded', 'where', 'where uploaded', 'distribution', 'distributed to', 'площадки', 'площадка', 'где залит', 'где залито', 'заливки', 'залит на'],
  ],
];

/** Normalised header -> the target it names. */
export const headerSynonyms: ReadonlyMap<string, ImportTarget> = new Map(
  synonymGroups.flatMap(([target, headers]) => headers.map((header) => [normalizeHeader(header), target] as const)),
);

/** The target a header names, tried once more without a leading or trailing number ("Genre 2"). */
export function synonymOf(header: string): ImportTarget | null {
  const n = normalizeHeader(header);
  return headerSynonyms.get(n) ?? headerSynonyms.get(n.replace(/^\d+ /, '').replace(/ \d+$/, '')) ?? null;
}

/** The section titles of the to-do export, which are no track field. */
export function isWorkColumnHeader(text: string): boolean {
  const plain = text.trim().toLowerCase().replace(/\s+/g, ' ');
  return plain === 'to-do' || plain === 'fix notes';
}
