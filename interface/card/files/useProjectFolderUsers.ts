// How many tracks use a project folder, for "Project folder, {c} tracks".
import { useEffect, useState } from 'react';
import { parentDir, samePath } from '../../scan/paths';
import type { CatalogDb } from '../../store/db/catalogDb';
import { loadProjectRefs } from '../../store/files/trackFilesRefs';

/**
 * The tracks whose project folder is the folder or whose project file lies
 * in it, read again whenever `revision` changes; 1 until read, without a
 * catalogue, or when the read fails.
 */
export function useProjectFolderUsers(db: CatalogDb | null, folder: string | null, revision: unknown): number {
  const [users, setUsers] = useState<{ folder: string; count: number } | null>(null);
  useEffect(() => {
    if (!db || !folder) return;
    let live = true;
    loadProjectRefs(db).then(
      (refs) => {
        const count = refs.filter((ref) => (ref.projectFolder && samePath(ref.projectFolder, folder)) || (ref.projectFile && samePath(parentDir(ref.projectFile), folder))).length;
        if (live) setUsers({ folder, count });
      },
      () => live && setUsers(null),
    );
    return () => {
      live = false;
    };
  }, [db, folder, revision]);
  return users && users.folder === folder ? Math.max(users.count, 1) : 1;
}
