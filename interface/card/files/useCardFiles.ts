// What the card does with a track's files: reads a chosen, rescanned or
// dropped folder, adds dropped files, answers the questions the matching
// raises, and every other write of the Files zone, each one save step.
import { useCallback, useRef, useState } from 'react';
import type { FileQuestionAsk } from '../FileQuestion';
import type { CardEdit, SaveLabel } from '../cardEdit';
import { linkTrackOf, sizeLookup } from '../../files/folderScanRead';
import { indexPlace, readAudio, readCutMessage } from '../../files/hostFiles';
import { placeIndexes } from '../../files/placeIndexes';
import { translate, translatePlural } from '../../i18n';
import { playerStore } from '../../player/playerStore';
import { classifyPath, sortDroppedFiles } from '../../scan/droppedFiles';
import { matchFolderToTrack, type FolderAsk } from '../../scan/folderForTrack';
import { baseName, parentDir, samePath, trackRootFolder } from '../../scan/paths';
import { projectFileExtensions } from '../../scan/projects';
import type { FileEntry, FoundFiles, PlaceIndexOut, TrackFinding } from '../../scan/records';
import { runScan } from '../../scan/runScan';
import { chooseOpenPath } from '../../shell/fileDialogs';
import { callCommand } from '../../shell/host';
import { uiLog } from '../../shell/uiLog';
import type { CatalogDb } from '../../store/db/catalogDb';
import { saveFileAnswers } from '../../store/files/fileAnswers';
import { replacedLengthCount } from '../../store/files/lengths';
import { addTrackVersions, loadTrackVersions, saveDurations, saveTrackFiles, setVersionKind, type FoundFile } from '../../store/files/trackFiles';
import { detachTrackFiles, removeMissingFiles, setProjectFile } from '../../store/files/trackFilesLinks';
import { loadTrackFileRefs } from '../../store/files/trackFilesRefs';
import { loadTrack } from '../../store/tracks/tracks';
import type { FilesGroupName, MissingEntry } from './filePresence';

export interface CardFilesHost {
  db: CatalogDb;
  trackId: string;
  title: string;
  /** The card's save step. */
  run(edit: CardEdit): Promise<boolean>;
  toast(text: string): void;
  /** The main window relinks moved folders from a folder the user shows. */
  onFindMoved?(folder: string): void;
}

export interface CardFiles {
  busy: boolean;
  question: FileQuestionAsk | null;
  answer(answer: string): void;
  pickFolder(): void;
  rescan(): void;
  /** "Where are the files now?" */
  findFiles(): void;
  chooseProject(): void;
  setKind(rowId: string, kind: 'version' | 'stem'): void;
  detach(): Promise<void>;
  saveLengths(text: string): Promise<boolean>;
  removeMissing(entry: MissingEntry, last: boolean): void;
  /** Paths dropped on the zone or the card. */
  drop(paths: readonly string[]): void;
}

const groupWord: Record<FilesGroupName, () => string> = {
  Project: () => translate('Project'),
  Versions: () => translate('Versions'),
  Stems: () => translate('Stems'),
  'Upload masters': () => translate('Upload masters'),
};

/** The group's name as it reads inside a sentence. */
export function groupNameInText(group: FilesGroupName): string {
  return groupWord[group]().toLocaleLowerCase();
}

const filesText = (n: number) => translatePlural(n, '{n} file', '{n} files');

/** "{versions} and {stems} read.", "{versions} read.", "Found {masters}." or the project alone. */
function readToast(files: FoundFiles, replaced: number): string {
  const versions = translatePlural(files.versions.length, '{n} version', '{n} versions');
  const stems = translatePlural(files.stems.length, '{n} stem', '{n} stems');
  let text: string;
  if (files.versions.length > 0 && files.stems.length > 0) text = translate('{versions} and {stems} read.', { versions, stems });
  else if (files.versions.length > 0) text = translate('{versions} read.', { versions });
  else if (files.stems.length > 0) text = translate('{versions} read.', { versions: stems });
  else if (files.masters.length > 0) text = translate('Found {masters}.', { masters: translatePlural(files.masters.length, '{n} upload master', '{n} upload masters') });
  else text = translate('Linked the project. No versions in this folder.');
  if (replaced > 0) text += ` ${translatePlural(replaced, '{n} previous length replaced.', '{n} previous lengths replaced.')}`;
  return text;
}

/** Lengths of the audio files by path; a failed read gives none. */
async function lengthsOf(paths: readonly string[]): Promise<Map<string, number | null>> {
  const answer = await readAudio(paths);
  return new Map(answer.map((file) => [file.path, file.duration_secs]));
}

async function isFolder(path: string): Promise<boolean> {
  return callCommand('list_folder', { path }).then(
    () => true,
    () => false,
  );
}

/** The file rows a finding gives, lengths read for versions and stems; a version without one is still in the cloud. */
async function foundRows(files: FoundFiles): Promise<FoundFile[]> {
  const lengths = await lengthsOf([...files.versions, ...files.stems].map((file) => file.path));
  const row = (file: FileEntry, kind: FoundFile['kind']): FoundFile => {
    const durationSecs = lengths.get(file.path) ?? null;
    return { path: file.path, size: file.size, kind, durationSecs, cloud: kind === 'version' && durationSecs === null };
  };
  return [
    ...files.versions.map((file) => row(file, 'version')),
    ...files.stems.map((file) => row(file, 'stem')),
    ...files.masters.map((file): FoundFile => ({ path: file.path, size: file.size, kind: 'master' })),
    ...(files.copies ?? []).map((file): FoundFile => ({ path: file.path, size: file.size, kind: 'duplicate' })),
  ];
}

export function useCardFiles(hostNow: () => CardFilesHost | null): CardFiles {
  const [busy, setBusy] = useState(false);
  const [questions, setQuestions] = useState<{ ask: FileQuestionAsk; finding?: TrackFinding }[]>([]);
  const latest = useRef(hostNow);
  latest.current = hostNow;

  const edit = useCallback(async (what: SaveLabel, action: string, write: (db: CatalogDb, trackId: string) => Promise<void>, loud = false) => {
    const host = latest.current();
    if (!host) return false;
    const saved = await host.run({ what, action, loud, write: () => write(host.db, host.trackId) });
    if (saved) void playerStore.filesChanged(host.trackId);
    return saved;
  }, []);

  /** Saves what a folder gave the track and toasts what was read. */
  const saveFound = useCallback(
    async (files: FoundFiles, index: PlaceIndexOut | null) => {
      const host = latest.current();
      if (!host) return;
      const rows = await foundRows(files);
      if (index?.cloud?.length) {
        // Placeholders the index reports stay linked, with their kind, until they are downloaded.
        const placeholders = new Set(index.cloud.map((file) => file.path));
        const earlier = await loadTrackVersions(host.db, host.trackId);
        for (const row of earlier) {
          if (row.path && placeholders.has(row.path) && !rows.some((found) => samePath(found.path, row.path!))) {
            rows.push({ path: row.path, size: row.size, kind: row.kind, cloud: true });
          }
        }
      }
      const before = (await loadTrack(host.db, host.trackId))?.durations ?? null;
      const saved = await edit('folder', translate('Read the files from a folder'), (db, trackId) =>
        saveTrackFiles(db, trackId, {
          files: rows,
          versionsFolder: files.versionsFolder,
          projectFolder: files.projectFolder,
          projectFile: files.projectFile,
          stemsFolder: files.stemsFolder,
          updateDurations: true,
        }),
      );
      if (!saved) return;
      const after = (await loadTrack(host.db, host.trackId))?.durations ?? null;
      host.toast(readToast(files, replacedLengthCount(before, after)));
    },
    [edit],
  );

  const fail = useCallback((error: unknown, text: string, logged: string) => {
    uiLog('warn', `${logged}: ${error instanceof Error ? error.message : String(error)}`);
    latest.current()?.toast(text);
  }, []);

  const readFolder = useCallback(
    async (folder: string) => {
      const host = latest.current();
      if (!host) return;
      setBusy(true);
      try {
        const [refs, index] = await Promise.all([loadTrackFileRefs(host.db), indexPlace(folder)]);
        const ref = refs.find((candidate) => candidate.id === host.trackId);
        if (!ref) return;
        const track = linkTrackOf(ref);
        const others = refs.filter((candidate) => candidate.id !== host.trackId).map(linkTrackOf);
        const scan = await runScan({ kind: 'folder', chosen: index, known: [...placeIndexes().values()] });
        const { link, asks } = matchFolderToTrack(scan, track, folder, sizeLookup([index]), others);
        const linkedTitle = (finding: TrackFinding) => {
          const files = [finding.files.versionsFolder, ...finding.files.versions.map((file) => file.path)].filter((path): path is string => !!path);
          const owner = others.find((other) => (other.folder && samePath(other.folder, folder)) || other.files.some((path) => files.some((file) => samePath(file, path))));
          return owner ? owner.title.trim() || translate('Untitled') : null;
        };
        const asked = asks.map((ask: FolderAsk) => {
          if (ask.kind === 'renamed') return { ask: { ...ask, other: ask.finding.title, linkedTo: linkedTitle(ask.finding) } as FileQuestionAsk, finding: ask.finding };
          return { ask: ask as FileQuestionAsk };
        });
        if (link) await saveFound(link.files, index);
        else if (asked.length === 0) host.toast(translate('No audio files of this track in that folder.'));
        setQuestions(asked);
      } catch (error) {
        const name = baseName(folder) || folder;
        fail(error, readCutMessage(error) ?? translate('Couldn’t read “{name}”. Check the drive is connected, then try again.', { name }), 'read the track’s folder');
      } finally {
        setBusy(false);
      }
    },
    [saveFound, fail],
  );

  const addFiles = useCallback(
    async (files: readonly FoundFile[]) => {
      const host = latest.current();
      if (!host || files.length === 0) return;
      const have = (await loadTrackVersions(host.db, host.trackId)).map((row) => row.path);
      const fresh = files.filter((file) => !have.some((path) => path && samePath(path, file.path)));
      if (fresh.length === 0) {
        host.toast(translate('This track has these files already.'));
        return;
      }
      const lengths = await lengthsOf(fresh.filter((file) => file.kind !== 'master').map((file) => file.path));
      const rows = fresh.map((file) => ({ ...file, durationSecs: file.kind === 'master' ? null : (lengths.get(file.path) ?? null) }));
      const added = filesText(rows.length);
      if (await edit('versions', translate('Added {files}', { files: added }), async (db, trackId) => void (await addTrackVersions(db, trackId, rows)))) {
        host.toast(translate('Added {files}.', { files: added }));
      }
    },
    [edit],
  );

  const chooseProjectFile = useCallback((path: string) => edit('project', translate('Chose the project file'), (db, trackId) => setProjectFile(db, trackId, path)), [edit]);

  const answer = useCallback(
    (given: string) => {
      const first = questions[0];
      if (!first) return;
      setQuestions((was) => was.slice(1));
      const { ask } = first;
      const work = async () => {
        if (ask.kind === 'several' && given !== 'none') {
          const chosen = ask.options.find((option) => option.id === given);
          if (chosen) await saveFound(chosen.files, null);
        } else if (ask.kind === 'renamed' && given === 'link') {
          await saveFound(ask.finding.files, null);
        } else if ((ask.kind === 'unnamed' || ask.kind === 'sound') && given === 'add') {
          await addFiles(ask.files.map((file) => ({ path: file.path, size: file.size, kind: 'version' })));
        } else if (ask.kind === 'unnamed' && given === 'out') {
          const host = latest.current();
          if (host) await saveFileAnswers(host.db, ask.files.map((file) => file.path), 'out');
        } else if (ask.kind === 'project' && given === 'use') {
          await chooseProjectFile(ask.path);
        }
      };
      setBusy(true);
      work()
        .catch((error: unknown) => fail(error, translate('Couldn’t read the files. Check the drive is connected, then try again.'), 'the card’s question'))
        .finally(() => setBusy(false));
    },
    [questions, saveFound, addFiles, chooseProjectFile, fail],
  );

  const dialogFolder = useCallback(async (title: string) => {
    try {
      return await chooseOpenPath({ title, directory: true });
    } catch (error) {
      uiLog('warn', `folder dialog: ${error instanceof Error ? error.message : String(error)}`);
      latest.current()?.toast(translate('Could not open that folder.'));
      return null;
    }
  }, []);

  const drop = useCallback(
    async (paths: readonly string[]) => {
      const host = latest.current();
      if (!host || paths.length === 0) return;
      if (paths.length === 1 && (await isFolder(paths[0]))) {
        await readFolder(paths[0]);
        return;
      }
      const files = paths.filter((path) => classifyPath(path) !== 'folder');
      if (files.length === 0) {
        host.toast(translate('Drop one folder at a time, or files.'));
        return;
      }
      setBusy(true);
      try {
        const sounds = new Map((await readAudio(files.filter((path) => classifyPath(path) === 'sound'))).map((file) => [file.path, file.size]));
        const archives = files.filter((path) => classifyPath(path) === 'archive');
        const archiveSizes = new Map<string, number>();
        for (const folder of new Set(archives.map(parentDir))) {
          for (const file of (await indexPlace(folder)).archives) archiveSizes.set(file.path, file.size);
        }
        const entries = files.map((path) => ({ path, size: sounds.get(path) ?? archiveSizes.get(path) ?? 0 }));
        const refs = await loadTrackFileRefs(host.db);
        const ref = refs.find((candidate) => candidate.id === host.trackId);
        if (!ref) return;
        const sorted = sortDroppedFiles(entries, { names: ref.names }, ref.projectFile);
        if (sorted.project) await chooseProjectFile(sorted.project);
        await addFiles([
          ...sorted.versions.map((file): FoundFile => ({ ...file, kind: 'version' })),
          ...sorted.stems.map((file): FoundFile => ({ ...file, kind: 'stem' })),
          ...sorted.masters.map((file): FoundFile => ({ ...file, kind: 'master' })),
        ]);
        setQuestions(sorted.asks.map((ask) => ({ ask })));
      } catch (error) {
        fail(error, translate('Couldn’t read the files. Check the drive is connected, then try again.'), 'files dropped on the card');
      } finally {
        setBusy(false);
      }
    },
    [readFolder, addFiles, chooseProjectFile, fail],
  );

  return {
    busy,
    question: questions[0]?.ask ?? null,
    answer,
    pickFolder: () => void dialogFolder(translate('Choose versions folder…')).then((path) => (path ? readFolder(path) : undefined)),
    findFiles: () =>
      void dialogFolder(translate('Where are the files now?')).then((path) => {
        if (!path) return;
        const onFindMoved = latest.current()?.onFindMoved;
        if (onFindMoved) onFindMoved(path);
        else void readFolder(path);
      }),
    rescan: () => {
      const host = latest.current();
      if (!host) return;
      void loadTrack(host.db, host.trackId).then((track) => {
        const root = track && trackRootFolder(track);
        if (root) void readFolder(root);
      });
    },
    chooseProject: () =>
      void chooseOpenPath({ title: translate('Choose project file…'), filters: [{ name: translate('Project'), extensions: [...projectFileExtensions] }] })
        .then((path) => (path ? chooseProjectFile(path) : undefined))
        .catch((error: unknown) => fail(error, translate('Could not open that folder.'), 'project file dialog')),
    setKind: (rowId, kind) =>
      void edit('versions', kind === 'stem' ? translate('Moved a file to stems') : translate('Moved a file to versions'), (db, trackId) => setVersionKind(db, trackId, rowId, kind)),
    detach: async () => {
      const host = latest.current();
      if (!host) return;
      const track = await loadTrack(host.db, host.trackId);
      if (!track || !(track.folderPath || track.projectFile || track.projectFolder || track.stemsFolder || (await loadTrackVersions(host.db, host.trackId)).length > 0)) return;
      const manual = (await host.db.select('SELECT project_file_manual FROM tracks WHERE id = ?', [host.trackId]))[0]?.project_file_manual;
      const keepsProject = Number(manual) === 1 && !!track.projectFile && !!track.folderPath;
      if (await edit('folder', translate('Detached the files'), detachTrackFiles)) {
        host.toast(keepsProject ? translate('Files detached. The project you chose stays. Detach again to remove it.') : translate('Files detached. The lengths stay.'));
      }
    },
    saveLengths: (text) => edit('durations', translate('Changed the lengths'), (db, trackId) => saveDurations(db, trackId, text)),
    removeMissing: (entry, last) =>
      void edit(
        'versions',
        translate('Removed missing {what}', { what: groupNameInText(entry.group) }),
        (db, trackId) =>
          removeMissingFiles(db, trackId, {
            paths: entry.paths,
            versionsFolder: entry.group === 'Versions' && !isArchivePath(entry.path),
            stemsFolder: entry.group === 'Stems' && !isArchivePath(entry.path),
            project: entry.group === 'Project',
            ok: last,
          }),
        true,
      ),
    drop: (paths) => void drop(paths),
  };
}

function isArchivePath(path: string): boolean {
  return classifyPath(path) === 'archive';
}
