// Every edit the card makes, each one save step; and the two that are not:
// a status set (awaited directly) and deleting a history entry.
import { translate } from '../i18n/translate';
import { deleteTitleHistoryEntry, restorePastPlatformName, restorePastTitle, saveTrackBasics, setNameOnPlatform, type TitleHistoryEntry } from '../store/catalog/names';
import type { TrackDetail, TrackStatus } from '../store/catalog/catalogTypes';
import type { CatalogDb } from '../store/db/catalogDb';
import { setTrackAttributeValues } from '../store/tracks/attributes';
import { setCatalogNumber } from '../store/tracks/catalogNo';
import { saveTrackTags } from '../store/tracks/tags';
import { loadTrackTouchedAt, setTouchedAt, touchTracks } from '../store/tracks/touched';
import { loadTrack, saveCodes, saveDescription, saveNotes, saveTrackCategories, setStemsReady, type TrackCategories } from '../store/tracks/tracks';
import { restoreSnapshotRows, snapshotRows } from '../store/undo/snapshots';
import { pickStatus } from '../matrix/statusChanges';
import type { StatusPatch } from '../window/windowCommands';
import type { UndoKind, UndoOptions } from '../store/undo/undoCommands';
import type { PartialDate } from '../format/partialDate';
import { splitCommaList, type CardStatusRow } from './cardRules';
import { saveFailedText, type CardEdit, type CardEditHost, type CardEditor, type SaveLabel } from './cardEdit';
import { LEFT_OUT_ATTRIBUTE } from './tagLine';
import { checkIdOf, isCheckId } from '../fields/checks';
import type { CardData } from './useCardData';
import type { TrackCardProps } from './trackCardProps';

export type BasicField = 'title' | 'bpm' | 'musicalKey';
export type CategoryId = keyof TrackCategories;

export interface CardEdits {
  saveBasic(field: BasicField, value: string): Promise<boolean>;
  saveDate(value: PartialDate | null): Promise<boolean>;
  saveCatalogNo(text: string): Promise<boolean>;
  saveText(which: 'description' | 'notes', name: string, text: string): Promise<boolean>;
  saveOwnText(fieldId: string, name: string, text: string): Promise<boolean>;
  saveCategory(id: CategoryId, name: string, values: string[]): Promise<boolean>;
  saveAttribute(id: string, name: string, values: string[], what?: SaveLabel): Promise<boolean>;
  saveTags(name: string, tags: string[]): Promise<boolean>;
  saveLeftOut(name: string, words: string[]): Promise<boolean>;
  saveCodes(codes: { isrc: string; iswc: string }): Promise<boolean>;
  saveStems(ready: boolean): Promise<boolean>;
  saveCheck(checkId: string, name: string, done: boolean): Promise<boolean>;
  /** `kind` tells an own text field (which toasts) from an own vocabulary (which does not). */
  clearField(key: string, name: string, kind?: string): Promise<boolean>;
  saveName(row: CardStatusRow, name: string): Promise<boolean>;
  restoreName(row: CardStatusRow, entry: TitleHistoryEntry): Promise<boolean>;
  restoreTitle(entry: TitleHistoryEntry): Promise<boolean>;
  deleteHistory(entry: TitleHistoryEntry): Promise<void>;
  setStatus(row: CardStatusRow, status: TrackStatus): Promise<void>;
  /** Any other edit through the card's save step (the Files zone's). */
  runEdit(edit: CardEdit): Promise<boolean>;
}

const trimmed = (text: string | null | undefined) => (text ?? '').trim();

/** "{name} cleared — it's back under “+ {name}”" */
function clearedText(name: string): string {
  return translate('{name} cleared — it’s back under “+ {name}”', { name });
}

/** The stored row now; the save writes the edited value over it, never a stale copy of the others. */
async function storedNow(db: CatalogDb, trackId: string): Promise<TrackDetail> {
  const now = await loadTrack(db, trackId);
  if (!now) throw new Error(translate('The track is gone.'));
  return now;
}

export function useCardEdits({
  editor,
  host,
  data,
  props,
}: {
  editor: CardEditor;
  host: () => CardEditHost | null;
  data: CardData;
  rows: readonly CardStatusRow[];
  props: TrackCardProps;
}): CardEdits {
  const detail = data.track?.detail ?? null;
  // A save answers once the card shows what it stored, so that a field showing what was typed meanwhile
  // goes straight over to the stored value.
  const shown = async (saving: Promise<boolean>) => {
    const ok = await saving;
    await data.afterReads();
    return ok;
  };
  const run = (what: SaveLabel, action: string, write: (db: CatalogDb, trackId: string) => Promise<void>, loud = false) => {
    const now = host();
    if (!now || !detail) return Promise.resolve(false);
    return shown(editor.run({ what, action, loud, write: () => write(now.db, now.trackId) }));
  };

  const saveBasicsWith = (what: SaveLabel, action: string, apply: (basics: Parameters<typeof saveTrackBasics>[2]) => void) =>
    run(what, action, async (db, trackId) => {
      const now = await storedNow(db, trackId);
      const basics = { title: now.title, catalogDate: now.catalogDate, datePrecision: now.datePrecision, bpm: now.bpm, musicalKey: now.musicalKey };
      apply(basics);
      await saveTrackBasics(db, trackId, basics);
    });

  const saveCategory = (id: CategoryId, name: string, values: string[]) =>
    run('categories', translate('Changed {name}', { name }), async (db, trackId) => {
      const now = await storedNow(db, trackId);
      const categories: TrackCategories = {
        genre: splitCommaList(now.genre),
        subgenre: splitCommaList(now.subgenre),
        mood: splitCommaList(now.mood),
        theme: splitCommaList(now.theme),
      };
      categories[id] = values;
      await saveTrackCategories(db, trackId, categories);
    });

  const saveAttribute = (id: string, name: string, values: string[], what: SaveLabel = 'value') =>
    run(what, translate('Changed {name}', { name }), (db, trackId) => setTrackAttributeValues(db, trackId, id, values));

  const saveCodesNow = (codes: { isrc: string; iswc: string }) => {
    if (!detail) return Promise.resolve(false);
    const isrcChanged = trimmed(codes.isrc) !== trimmed(detail.isrc);
    const iswcChanged = trimmed(codes.iswc) !== trimmed(detail.iswc);
    if (!isrcChanged && !iswcChanged) return Promise.resolve(true);
    const name = isrcChanged && iswcChanged ? translate('{a} and {b}', { a: 'ISRC', b: 'ISWC' }) : isrcChanged ? 'ISRC' : 'ISWC';
    return run('codes', translate('Changed {name}', { name }), async (db, trackId) => {
      const now = await storedNow(db, trackId);
      await saveCodes(db, trackId, { isrc: isrcChanged ? codes.isrc : (now.isrc ?? ''), iswc: iswcChanged ? codes.iswc : (now.iswc ?? '') });
    });
  };

  /** Writes the check, then tells the window so that its loaded tracks follow. */
  const writeCheck = async (checkId: string, action: string, done: boolean) => {
    const ok = await run('the check', action, (db, trackId) => setTrackAttributeValues(db, trackId, checkId, done ? ['1'] : []));
    const now = host();
    if (ok && now) props.onChecksPatched?.({ trackIds: [now.trackId], checkId, done });
    return ok;
  };

  const afterClear = async (saved: Promise<boolean>, name: string, say: boolean) => {
    const ok = await saved;
    if (ok && say) props.onToast(clearedText(name));
    return ok;
  };

  const clearField = (key: string, name: string, kind?: string): Promise<boolean> => {
    const action = translate('Cleared {name}', { name });
    if (isCheckId(key)) return afterClear(writeCheck(checkIdOf(key), action, false), name, true);
    switch (key) {
      case 'bpm':
        return afterClear(saveBasicsWith('track', action, (basics) => (basics.bpm = null)), name, true);
      case 'musicalKey':
        return afterClear(saveBasicsWith('track', action, (basics) => (basics.musicalKey = null)), name, true);
      case 'desc':
        return afterClear(run('description', action, (db, trackId) => saveDescription(db, trackId, '')), name, true);
      case 'notes':
        return afterClear(run('notes', action, (db, trackId) => saveNotes(db, trackId, '')), name, true);
      case 'tags':
        return afterClear(run('tags', action, (db, trackId) => saveTrackTags(db, trackId, [])), name, true);
      case 'isrc':
        return run('codes', translate('Cleared {name}', { name: 'ISRC' }), async (db, trackId) => {
          const now = await storedNow(db, trackId);
          await saveCodes(db, trackId, { isrc: '', iswc: now.iswc ?? '' });
        });
      case 'iswc':
        return run('codes', translate('Cleared {name}', { name: 'ISWC' }), async (db, trackId) => {
          const now = await storedNow(db, trackId);
          await saveCodes(db, trackId, { isrc: now.isrc ?? '', iswc: '' });
        });
      case 'genre':
      case 'subgenre':
      case 'mood':
      case 'theme':
        return run('categories', action, async (db, trackId) => {
          const now = await storedNow(db, trackId);
          const categories: TrackCategories = { genre: splitCommaList(now.genre), subgenre: splitCommaList(now.subgenre), mood: splitCommaList(now.mood), theme: splitCommaList(now.theme) };
          categories[key] = [];
          await saveTrackCategories(db, trackId, categories);
        });
      default:
        // An own vocabulary (no toast) or an own text field (a toast).
        return afterClear(
          run('value', action, (db, trackId) => setTrackAttributeValues(db, trackId, key.slice(key.indexOf(':') + 1), [])),
          name,
          kind === 'text',
        );
    }
  };

  return {
    runEdit: (edit) => (host() && detail ? shown(editor.run(edit)) : Promise.resolve(false)),
    saveBasic(field, value) {
      if (!detail) return Promise.resolve(false);
      const stored = field === 'title' ? detail.title : field === 'bpm' ? detail.bpm : detail.musicalKey;
      const next = field === 'title' ? value.trim() : value;
      if (trimmed(next) === trimmed(stored)) return Promise.resolve(true);
      if (field === 'title' && next === '') return Promise.resolve(false);
      const action =
        field === 'title'
          ? translate('Renamed “{was}” to “{title}”', { was: detail.title.trim(), title: next })
          : field === 'musicalKey'
            ? translate('Changed Key')
            : translate('Changed BPM');
      return saveBasicsWith('track', action, (basics) => {
        if (field === 'title') basics.title = next;
        else if (field === 'bpm') basics.bpm = next;
        else basics.musicalKey = next.trim();
      });
    },
    saveDate(value) {
      if (!detail) return Promise.resolve(false);
      if ((value?.iso ?? null) === detail.catalogDate && (value ? value.precision : null) === (detail.catalogDate ? (detail.datePrecision ?? 'day') : null)) {
        return Promise.resolve(true);
      }
      return saveBasicsWith('date', translate('Changed the date'), (basics) => {
        basics.catalogDate = value?.iso ?? null;
        basics.datePrecision = value?.precision ?? null;
      });
    },
    saveCatalogNo(text) {
      if (!detail || trimmed(text) === trimmed(detail.catalogNo)) return Promise.resolve(true);
      return run('catalog number', translate('Changed the catalog number'), async (db, trackId) => {
        await setCatalogNumber(db, trackId, text);
      });
    },
    async saveText(which, name, text) {
      if (!detail) return false;
      const was = trimmed(detail[which]);
      if (trimmed(text) === was) return true;
      const ok = await run(which, translate('Changed {name}', { name }), (db, trackId) => (which === 'description' ? saveDescription(db, trackId, text) : saveNotes(db, trackId, text)));
      if (ok && was !== '' && trimmed(text) === '') props.onToast(clearedText(name));
      return ok;
    },
    async saveOwnText(fieldId, name, text) {
      const was = trimmed(data.track?.attributes[fieldId]?.[0]);
      if (trimmed(text) === was) return true;
      const ok = await saveAttribute(fieldId, name, trimmed(text) === '' ? [] : [trimmed(text)]);
      if (ok && was !== '' && trimmed(text) === '') props.onToast(clearedText(name));
      return ok;
    },
    saveCategory,
    saveAttribute,
    saveTags: (name, tags) => run('tags', translate('Changed {name}', { name }), (db, trackId) => saveTrackTags(db, trackId, tags)),
    saveLeftOut: (name, words) => run('tags', translate('Changed {name}', { name }), (db, trackId) => setTrackAttributeValues(db, trackId, LEFT_OUT_ATTRIBUTE, words)),
    saveCodes: saveCodesNow,
    saveStems: (ready) =>
      run('stems', ready ? translate('Marked stems ready') : translate('Marked stems not ready'), (db, trackId) => setStemsReady(db, trackId, ready)),
    saveCheck: (checkId, name, done) => writeCheck(checkId, done ? translate('Marked {name} done', { name }) : translate('Marked {name} not done', { name }), done),
    clearField,
    saveName: (row, name) =>
      run('name', translate('Changed the name on {platform}', { platform: row.platformName }), (db, trackId) => setNameOnPlatform(db, trackId, row.platformId, name)),
    restoreName: (row, entry) =>
      run('name', translate('Brought back a past name on {platform}', { platform: row.platformName }), (db, trackId) =>
        restorePastPlatformName(db, trackId, row.platformId, entry.id, entry.oldTitle),
      ),
    restoreTitle: (entry) =>
      run('track', translate('Brought back a past title'), (db, trackId) => restorePastTitle(db, trackId, entry.id, entry.oldTitle)),

    async deleteHistory(entry) {
      const now = host();
      if (!now) return;
      const { db, trackId } = now;
      const settle = () => {
        now.reread(trackId);
        now.changed();
      };
      try {
        const saved = await snapshotRows(db, 'track_title_history', [entry.id]);
        const touchedBefore = await loadTrackTouchedAt(db, trackId);
        await deleteTitleHistoryEntry(db, entry.id);
        await touchTracks(db, [trackId]);
        let touchedAfter = await loadTrackTouchedAt(db, trackId);
        settle();
        now.scheduleUndo?.(
          translate('Past name removed'),
          async () => {
            await restoreSnapshotRows(db, saved);
            await setTouchedAt(db, trackId, touchedBefore);
            settle();
          },
          'destructive',
          {
            redo: async () => {
              await deleteTitleHistoryEntry(db, entry.id);
              if (touchedAfter !== null) await setTouchedAt(db, trackId, touchedAfter);
              else {
                await touchTracks(db, [trackId]);
                touchedAfter = await loadTrackTouchedAt(db, trackId);
              }
              settle();
            },
          },
        );
      } catch (error) {
        props.onToast(saveFailedText('name', error));
        console.warn('history entry:', error);
      }
    },

    async setStatus(row, status) {
      const now = host();
      if (!now) return;
      const hooks = {
        db: now.db,
        patchStatuses: (patch: StatusPatch) => props.onStatusPatched?.(patch),
        toast: props.onToast,
        reload: () => now.changed(),
        scheduleUndo: (message: string, undo: () => Promise<void>, kind: UndoKind, options?: UndoOptions) => now.scheduleUndo?.(message, undo, kind, options),
      };
      await pickStatus(hooks, { trackId: now.trackId, title: now.title, platformId: row.platformId, platformName: row.platformName }, status);
      now.reread(now.trackId);
    },
  };
}
