// The catalogue the files check at start runs over in the findings
// benchmarks: one track a track folder of the generated index.
import type { CheckPlace, CheckTrack, DiskState } from '../../interface/scan/filesCheckPlan';
import type { IndexedFileOut, PlaceIndexOut } from '../../interface/scan/records';

const parentOf = (path: string) => path.slice(0, path.lastIndexOf('/'));

/**
 * The light check at start over a catalogue linked to the index, one track a
 * track folder: each folder listed with its Stems folder, and each track
 * missing its last render, which the check then finds as a new file.
 */
export function checkAtStart(index: PlaceIndexOut): { tracks: CheckTrack[]; places: CheckPlace[]; disk: DiskState } {
  const byFolder = new Map<string, IndexedFileOut[]>();
  for (const file of index.audio) {
    const folder = parentOf(file.path);
    const trackFolder = folder.endsWith('/Stems') ? parentOf(folder) : folder;
    byFolder.set(trackFolder, [...(byFolder.get(trackFolder) ?? []), file]);
  }
  const tracks = [...byFolder].map(([folder, files], n): CheckTrack => {
    const title = folder.slice(folder.lastIndexOf('/') + 1);
    const stemsFolder = `${folder}/Stems`;
    const renders = files.filter((file) => parentOf(file.path) === folder);
    const rows = [...renders.slice(0, -1), ...files.filter((file) => parentOf(file.path) === stemsFolder)].map((file, at) => ({
      id: `f${n}-${at}`,
      path: file.path,
      file: file.path.slice(file.path.lastIndexOf('/') + 1),
      size: file.size,
      kind: parentOf(file.path) === stemsFolder ? ('stem' as const) : ('version' as const),
    }));
    return { id: `t${n}`, title, names: [title], catalogNo: null, year: null, folderPath: folder, stemsFolder, projectFile: `${folder}/${title}.als`, filesState: 'ok', files: rows };
  });
  const exists = new Map<string, boolean>([[index.root, true]]);
  for (const track of tracks) for (const path of [track.folderPath!, track.stemsFolder!, track.projectFile!]) exists.set(path, true);
  const places: CheckPlace[] = [{ id: 'music', path: index.root, volumeUuid: null, volumeName: null, volumeRoot: null }];
  return { tracks, places, disk: { volumes: [], exists, listings: byFolder, remaps: new Map(), indexes: null } };
}
