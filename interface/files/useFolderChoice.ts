// The folder window's "Choose folder…" for a track with no files: reads the
// chosen folder, links it when it is the track's own, else says what it holds.
import { useState } from 'react';
import { joinList, translate } from '../i18n';
import { decideFolderForTrack } from '../scan/folderForTrack';
import { baseName } from '../scan/paths';
import type { TrackFinding } from '../scan/records';
import { runScan } from '../scan/runScan';
import { chooseOpenPath } from '../shell/fileDialogs';
import type { TrackFileRefs } from '../store/files/trackFilesRefs';
import type { FolderScanLoaded } from './folderScanRead';
import { indexPlace, readCutMessage } from './hostFiles';

export interface NoFilesState {
  reading?: boolean;
  chosen?: boolean;
  note?: string;
  offer?: TrackFinding;
}

export interface FolderChoiceInput {
  loaded: FolderScanLoaded | null;
  refsById: ReadonlyMap<string, TrackFileRefs>;
  titleOf(trackId: string): string;
  /** Marks the window changed: a folder was read. */
  touch(): void;
  /** Takes `finding` as the track's files and marks the window changed. */
  choose(trackId: string, finding: TrackFinding): void;
}

export function useFolderChoice({ loaded, refsById, titleOf, touch, choose }: FolderChoiceInput) {
  const [noFiles, setNoFiles] = useState<Record<string, NoFilesState>>({});
  const note = (trackId: string, state: NoFilesState) => setNoFiles((was) => ({ ...was, [trackId]: state }));
  const link = (trackId: string, finding: TrackFinding) => {
    choose(trackId, finding);
    note(trackId, { chosen: true });
  };

  /** Asks for a folder and reads it; a failure to open the dialog or read the folder becomes the row's note. */
  const chooseFolder = async (trackId: string) => {
    if (!loaded) return;
    const title = titleOf(trackId);
    let folder: string | null;
    try {
      folder = await chooseOpenPath({
        title: title ? translate('Choose the folder for {title}', { title }) : translate('Choose the folder for this track'),
        directory: true,
      });
    } catch (failure) {
      console.error('Tracks from a folder:', failure);
      note(trackId, { note: translate('Couldn’t open the folder window. Try again.') });
      return;
    }
    if (!folder) return;
    const name = baseName(folder);
    setNoFiles((was) => ({ ...was, [trackId]: { ...was[trackId], reading: true } }));
    try {
      const scan = await runScan({ kind: 'folder', chosen: await indexPlace(folder), known: loaded.indexes });
      const ref = refsById.get(trackId);
      const decided = decideFolderForTrack(scan, { names: ref?.names ?? [title] });
      touch();
      if (decided.finding && !decided.ask) {
        link(trackId, decided.finding);
      } else if (scan.findings.length === 1) {
        const other = scan.findings[0];
        note(trackId, {
          note: title
            ? translate('This folder is “{other}”, not “{title}”. Link its files to this track?', { other: other.title, title })
            : translate('This folder is “{other}”, not “this track”. Link its files to this track?', { other: other.title }),
          offer: other,
        });
      } else if (scan.findings.length > 1) {
        const tracks = joinList(scan.findings.map((finding) => finding.title));
        note(trackId, { note: translate('“{name}” holds {tracks}. Choose this track’s own folder in it.', { name, tracks }) });
      } else {
        note(trackId, { note: translate('No audio files of this track in “{name}”.', { name }) });
      }
    } catch (failure) {
      console.error('Tracks from a folder:', failure);
      note(trackId, { note: readCutMessage(failure) ?? translate('Couldn’t read “{name}”. Check the drive is connected, then try again.', { name }) });
    }
  };

  return { noFiles, chooseFolder, takeOffer: link };
}
