// A group's line of the Files zone: its name, folder, count and mark, and what opens under it.
import type { ReactNode } from 'react';
import { translate } from '../../i18n';
import { isAway } from './filesLayout';
import { openPathOrWarn } from './openPathOrWarn';
import { PathTrail } from './PathTrail';

export function GroupLine({ name, folder, top, count, caption, mark, toast, children }: { name: string; folder: string | null; top: string | null; count?: ReactNode; caption?: string; mark?: string; toast(text: string): void; children?: ReactNode }) {
  const label = (
    <>
      <span className="files-group-name">{name}</span>
      {count !== undefined && <span className="files-group-note">{count}</span>}
      {caption && <span className="files-group-note">{caption}</span>}
      {mark && <span className="files-group-mark">{mark}</span>}
    </>
  );
  return (
    <div className="files-group-line">
      {folder ? (
        <button type="button" className="files-group-open" data-tip={translate('Show in folder')} aria-label={translate('Show {name} in folder', { name: name.toLocaleLowerCase() })} onClick={() => void openPathOrWarn(folder, toast)}>
          {label}
        </button>
      ) : (
        <span className="files-group-open">{label}</span>
      )}
      {folder && isAway(folder, top) && <PathTrail path={folder} from={top} />}
      {children}
    </div>
  );
}
