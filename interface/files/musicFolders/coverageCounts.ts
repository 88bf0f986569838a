// How many tracks have which files, as the Files tab counts them.
import type { TrackFileRefs } from '../../store/files/trackFilesRefs';

export interface CoverageCounts {
  total: number;
  inWork: number;
  loose: number;
  lost: number;
  offline: number;
  projects: number;
  versions: number;
  stems: number;
  waiting: number;
  missing: number;
}

type CountedTrack = Pick<TrackFileRefs, 'id' | 'folderPath' | 'projectFile' | 'stemsFolder' | 'filesState' | 'files'>;

/** Counts from every track's file links and the ids of the tracks in progress; lost and offline tracks count no further. */
export function coverageCounts(tracks: readonly CountedTrack[], inWork: ReadonlySet<string>): CoverageCounts {
  const counts: CoverageCounts = { total: 0, inWork: 0, loose: 0, lost: 0, offline: 0, projects: 0, versions: 0, stems: 0, waiting: 0, missing: 0 };
  for (const track of tracks) {
    counts.total += 1;
    const working = inWork.has(track.id);
    if (working) counts.inWork += 1;
    const withPath = track.files.filter((file) => file.path !== null);
    if (track.folderPath === null && track.projectFile === null && withPath.length === 0) counts.loose += 1;
    if (track.filesState === 'moved') {
      counts.lost += 1;
      continue;
    }
    if (track.filesState === 'offline') {
      counts.offline += 1;
      continue;
    }
    const project = track.projectFile !== null;
    const versions = withPath.some((file) => file.kind === 'version');
    const stems = track.stemsFolder !== null || withPath.some((file) => file.kind === 'stem');
    if (project) counts.projects += 1;
    if (versions) counts.versions += 1;
    if (stems) counts.stems += 1;
    if (!project && !versions && !stems && track.folderPath === null) {
      if (working) counts.waiting += 1;
      else counts.missing += 1;
    }
  }
  return counts;
}
