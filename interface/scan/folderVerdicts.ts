// What an audio file's folder alone decides about it, read once per folder of
// one index: every file of the folder shares it, and the folders' names are
// each tested once however many folders they stand above.
import { folderAt, platformCopyPosition } from './classification';
import { isDawAudioFolder, isLibraryFolderName, isRenderFolder } from './folderWords';
import type { IndexGroups } from './indexGroups';
import { foldersBetween, isPathWithin, parentDir } from './paths';
import { isPlatformFolder } from './platformFolders';
import type { PlaceIndexOut } from './records';
import { isStemsFolderName } from './stems';
import { nameKey } from './words';

export interface FolderVerdict {
  library: boolean;
  projectFolder: string | null;
  take: boolean;
  platformCopy: boolean;
  stemsFolder: boolean;
}

/** The name tests of one folder name. */
interface NameFacts {
  library: boolean;
  daw: boolean;
  render: boolean;
  bounces: boolean;
  platform: boolean;
  stems: boolean;
}

function nearestProjectFolder(folder: string, root: string, projectsByFolder: ReadonlyMap<string, string[]>): string | null {
  for (let current = folder; isPathWithin(current, root); current = parentDir(current)) {
    if (projectsByFolder.has(current)) return current;
    if (current.length <= root.length || parentDir(current) === current) break;
  }
  return null;
}

/** The folder verdicts of one index's audio files; the platform words are read as they stand while it lives. */
export class FolderVerdicts {
  private readonly verdicts = new Map<string, FolderVerdict>();
  private readonly names = new Map<string, NameFacts>();
  // A sorted index lists a folder's files together: the last verdict is compared before the map is asked.
  private lastFolder: string | null = null;
  private last: FolderVerdict | null = null;

  constructor(
    private readonly index: PlaceIndexOut,
    private readonly groups: IndexGroups,
  ) {}

  /** The verdict of `folder`, the folder of the file at `path`. */
  of(path: string, folder: string): FolderVerdict {
    if (folder === this.lastFolder && this.last) return this.last;
    let verdict = this.verdicts.get(folder);
    if (!verdict) {
      verdict = this.compute(path, folder);
      this.verdicts.set(folder, verdict);
    }
    this.lastFolder = folder;
    this.last = verdict;
    return verdict;
  }

  private facts(name: string): NameFacts {
    let facts = this.names.get(name);
    if (!facts) {
      facts = {
        library: isLibraryFolderName(name),
        daw: isDawAudioFolder(name),
        render: isRenderFolder(name),
        bounces: nameKey(name) === 'bounces',
        platform: isPlatformFolder(name),
        stems: isStemsFolderName(name),
      };
      this.names.set(name, facts);
    }
    return facts;
  }

  private compute(path: string, folder: string): FolderVerdict {
    const { root } = this.index;
    const between = foldersBetween(path, root);
    const facts = between.map((name) => this.facts(name));
    const projectFolder = nearestProjectFolder(folder, root, this.groups.projectsByFolder);
    return {
      library: facts.some((name) => name.library),
      projectFolder,
      take: this.isTake(path, facts, projectFolder),
      platformCopy: platformCopyPosition(between, (name) => this.facts(name).platform) !== -1,
      stemsFolder: facts.some((name) => name.stems),
    };
  }

  /** A recording of music software: in its audio folder below the project, or beside other audio when no project holds it. */
  private isTake(path: string, facts: readonly NameFacts[], projectFolder: string | null): boolean {
    if (projectFolder !== null) {
      const studioOne = (this.groups.projectsByFolder.get(projectFolder) ?? []).some((project) => /\.song$/i.test(project));
      return foldersBetween(path, projectFolder).some((name) => {
        const { daw, bounces } = this.facts(name);
        return daw || (studioOne && bounces);
      });
    }
    const at = facts.findIndex((name) => name.daw);
    if (at === -1 || facts.slice(at + 1).some((name) => name.render)) return false;
    const recording = folderAt(path, this.index.root, at);
    return (this.groups.audioByFolder.get(parentDir(recording)) ?? []).length > 0;
  }
}
