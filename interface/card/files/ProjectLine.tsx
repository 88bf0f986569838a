// The Files zone's project line: the project file with its application, and its folder.
import { useEffect, useState, type ReactNode } from 'react';
import { formatBytes } from '../../format/sizes';
import { translate } from '../../i18n';
import { useContextMenu } from '../../kit/ContextMenu';
import { readAudio } from '../../files/hostFiles';
import { fileStem, parentDir } from '../../scan/paths';
import { nameKey } from '../../scan/words';
import type { PresenceOf } from './filePresence';
import { isAway, type FilesLayout } from './filesLayout';
import { folderDisplayName } from './locationTrails';
import { MiddleEllipsis } from './MiddleEllipsis';
import { openPathOrWarn } from './openPathOrWarn';
import { PathTrail } from './PathTrail';
import type { CardFiles } from './useCardFiles';
import { useFileIcons } from './useFileIcons';

const SHORT_APP: Readonly<Record<string, string>> = { 'Ableton Live': 'Ableton', 'Bitwig Studio': 'Bitwig' };
const shortApp = (app: string) => SHORT_APP[app] ?? app;

export function ProjectLine({ layout, presence, files, toast, children }: { layout: FilesLayout; presence: PresenceOf; files: CardFiles | null; toast(text: string): void; children: ReactNode }) {
  const project = layout.project!;
  const icons = useFileIcons(project.path);
  const openMenu = useContextMenu();
  const [size, setSize] = useState<number | null>(null);
  const [open, setOpen] = useState(true);
  useEffect(() => {
    setSize(null);
    if (/\.logicx$/i.test(project.path)) return;
    let live = true;
    readAudio([project.path]).then(
      (answer) => live && setSize(answer[0]?.size ?? null),
      () => {},
    );
    return () => {
      live = false;
    };
  }, [project.path]);
  const named = project.app !== 'Project';
  const app = shortApp(project.app);
  const kind = (named ? translate('{app} project', { app }) : translate('Project file')) + (size !== null ? `, ${formatBytes(size)}` : '');
  const name = named ? fileStem(project.path) : project.name;
  const folder = parentDir(project.path);
  const away = isAway(folder, layout.top);
  const plain = !away && layout.top !== null && nameKey(name) === nameKey(folderDisplayName(layout.top));
  const off = presence(project.path) !== 'here';
  return (
    <div className="files-project">
      <div className="files-project-line">
        <button
          type="button"
          className={`files-project-open${off ? ' is-off' : ''}`}
          data-tip={named ? translate('Open in {app}', { app }) : translate('Open project')}
          aria-label={named ? translate('Open {name} in {app}', { name, app }) : translate('Open {name}', { name })}
          onClick={() => void openPathOrWarn(project.path, toast)}
          onContextMenu={(event) =>
            files && openMenu(event, { items: [{ id: 'project', label: translate('Choose another project file…'), disabled: files.busy, onSelect: files.chooseProject }] })
          }
        >
          {icons.file ? <img className="files-project-icon" src={icons.file} alt="" /> : <span className="files-project-icon is-mark" aria-hidden="true" />}
          {plain ? (
            <span className="files-project-kind">{kind}</span>
          ) : (
            <span className="files-project-names">
              <MiddleEllipsis className="files-project-name" text={name} />
              <span className="files-project-kind">{kind}</span>
              {away && <PathTrail path={folder} from={layout.top} />}
            </span>
          )}
        </button>
        <button type="button" className="kit-link files-toggle" aria-expanded={open} onClick={() => setOpen(!open)}>
          {translate('Show what the project gives')}
        </button>
      </div>
      {open && <div className="files-project-groups">{children}</div>}
    </div>
  );
}
