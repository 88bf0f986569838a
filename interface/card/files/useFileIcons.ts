// The icons of a file and of its application, asked once per path for the
// page's life.
import { useEffect, useState } from 'react';
import { callCommand } from '../../shell/host';

export interface FileIcons {
  file: string | null;
  app: string | null;
}

const none: FileIcons = { file: null, app: null };
const asked = new Map<string, Promise<FileIcons>>();

function iconsOf(answer: unknown): FileIcons {
  if (!answer || typeof answer !== 'object') return none;
  const { file, app } = answer as Record<string, unknown>;
  return { file: typeof file === 'string' ? file : null, app: typeof app === 'string' ? app : null };
}

/** `file_icons` for the path; an error or a malformed answer gives both null. */
export function useFileIcons(path: string | null): FileIcons {
  const [icons, setIcons] = useState<FileIcons>(none);
  useEffect(() => {
    setIcons(none);
    if (!path) return;
    let live = true;
    let request = asked.get(path);
    if (!request) {
      request = callCommand('file_icons', { path }).then(iconsOf, () => none);
      asked.set(path, request);
    }
    void request.then((answer) => live && setIcons(answer));
    return () => {
      live = false;
    };
  }, [path]);
  return icons;
}
