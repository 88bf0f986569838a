// The Files zone's top folder line: where the track's files live, and how to open or copy it.
import { translate, translatePlural } from '../../i18n';
import { parentDir, samePath } from '../../scan/paths';
import type { TrackDetail } from '../../store/catalog/catalogTypes';
import type { PresenceOf } from './filePresence';
import type { FilesLayout } from './filesLayout';
import { folderDisplayName } from './locationTrails';
import { openPathOrWarn } from './openPathOrWarn';
import { PathTrail } from './PathTrail';

export function TopFolderLine({ detail, layout, presence, users, toast }: { detail: TrackDetail; layout: FilesLayout; presence: PresenceOf; users: number; toast(text: string): void }) {
  const top = layout.top!;
  const name = folderDisplayName(top);
  const project = layout.project;
  let kind: string;
  if (project && samePath(parentDir(project.path), top)) {
    kind = users > 1 ? translatePlural(users, 'Project folder, {c} track', 'Project folder, {c} tracks', { c: users }) : translate('Project folder');
  } else if (detail.folderPath && samePath(detail.folderPath, top)) kind = translate('Versions folder');
  else kind = translate('Track folder');
  const off = presence(top) !== 'here';
  return (
    <button
      type="button"
      className={`files-top${off ? ' is-off' : ''}`}
      data-tip={translate('Show in folder')}
      aria-label={translate('Show {name} in folder', { name })}
      onClick={() => void openPathOrWarn(top, toast)}
    >
      <span className="files-top-name">{name}</span>
      <span className="files-top-kind">{kind}</span>
      <PathTrail path={parentDir(top)} keepDrive />
    </button>
  );
}
