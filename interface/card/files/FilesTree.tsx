// The Files zone of a track with files: its top folder, the warnings, the
// pending question, how much is in place, the project and its groups.
import { useEffect, useState, type ReactNode } from 'react';
import { formatBytes } from '../../format/sizes';
import { joinList, translate, translatePlural } from '../../i18n';
import { useContextMenu } from '../../kit/ContextMenu';
import { copyText } from '../../kit/copyText';
import { readAudio } from '../../files/hostFiles';
import { baseName, fileStem, parentDir, samePath } from '../../scan/paths';
import { nameKey } from '../../scan/words';
import { cachedPlaces } from '../../store/files/places';
import type { TrackDetail } from '../../store/catalog/catalogTypes';
import { entriesByDrive, inPlaceCount, type FilesGroupName, type MissingEntry, type PresenceOf } from './filePresence';
import { isAway, type FileRowWithPath, type FilesLayout } from './filesLayout';
import { FileRow, type FileRowProps } from './FileRow';
import type { PlayerItem } from '../../player/playerState';
import { archivePattern } from '../../scan/projects';
import { folderDisplayName } from './locationTrails';
import { LengthsEditor } from './LengthsEditor';
import { MiddleEllipsis } from './MiddleEllipsis';
import { openPathOrWarn } from './openPathOrWarn';
import { PathTrail } from './PathTrail';
import { playableItems } from './trackReach';
import { groupNameInText, type CardFiles } from './useCardFiles';
import { useFileIcons } from './useFileIcons';

export interface FilesTreeProps {
  detail: TrackDetail;
  layout: FilesLayout;
  versions: FileRowWithPath[];
  labels: ReadonlyMap<string, string>;
  presence: PresenceOf;
  missing: MissingEntry[];
  /** Tracks using each project folder, for "Project folder, {c} tracks". */
  projectFolderUsers: number;
  /** The track's folder lies in no music folder while its files are marked offline. */
  loose: boolean;
  files: CardFiles | null;
  question: ReactNode;
  stemsSwitch: ReactNode;
  lengths: string;
  toast(text: string): void;
}

/** A file row of the tree; `items` null for an archive, which shows its folder instead of playing. */
type RowRender = (file: FileRowWithPath, label: string, items: PlayerItem[] | null, extra?: Partial<FileRowProps>) => ReactNode;

const groupName = (group: FilesGroupName) =>
  ({ Project: translate('Project'), Versions: translate('Versions'), Stems: translate('Stems'), 'Upload masters': translate('Upload masters') })[group];

/** "the project, versions and stems" */
function whatText(entries: readonly MissingEntry[]): string {
  return translate('the {list}', { list: joinList(entries.map((entry) => groupNameInText(entry.group))) });
}

const capitalized = (text: string) => (text ? text[0].toLocaleUpperCase() + text.slice(1) : text);

const SHORT_APP: Readonly<Record<string, string>> = { 'Ableton Live': 'Ableton', 'Bitwig Studio': 'Bitwig' };
const shortApp = (app: string) => SHORT_APP[app] ?? app;

function TopFolderLine({ detail, layout, presence, users, toast }: { detail: TrackDetail; layout: FilesLayout; presence: PresenceOf; users: number; toast(text: string): void }) {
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

function Warnings({ missing, presence, layout, loose, detail, files }: { missing: MissingEntry[]; presence: PresenceOf; layout: FilesLayout; loose: boolean; detail: TrackDetail; files: CardFiles | null }) {
  const here = missing.filter((entry) => !entry.off);
  const drives = entriesByDrive(missing, cachedPlaces());
  const find = files ? files.findFiles : null;
  const cloudGroups: FilesGroupName[] = [];
  if (layout.project && presence(layout.project.path) === 'cloud') cloudGroups.push('Project');
  if (layout.versions?.folder && presence(layout.versions.folder) === 'cloud') cloudGroups.push('Versions');
  if (layout.stems.folder && layout.stems.files.length > 0 && presence(layout.stems.folder) === 'cloud') cloudGroups.push('Stems');
  if (layout.masters?.files.some((file) => presence(file.path) === 'cloud')) cloudGroups.push('Upload masters');
  const moved = detail.filesState === 'moved' || loose;
  return (
    <>
      {here.map((entry) => {
        const name = groupName(entry.group);
        return (
          <div key={entry.group} className="files-warning" role="status">
            <div className="files-warning-text">
              <strong>
                {name} <span className="files-warning-count">{entry.group === 'Project' ? translate('missing') : translate('{n} missing', { n: entry.count })}</span>
              </strong>
              <span>{translate('Not in the old place anymore.')}</span>
            </div>
            {files && (
              <button type="button" className="kit-button" aria-label={translate('Find {name}', { name: name.toLocaleLowerCase() })} onClick={find ?? files.pickFolder}>
                {translate('Find')}
              </button>
            )}
            {files && (
              <button type="button" className="kit-button" aria-label={translate('Remove {name} from this track', { name: name.toLocaleLowerCase() })} onClick={() => files.removeMissing(entry, missing.length === 1)}>
                {translate('Remove')}
              </button>
            )}
          </div>
        );
      })}
      {cloudGroups.length > 0 && (
        <div className="files-warning" role="status">
          <div className="files-warning-text">
            <strong>{translate('In iCloud.')}</strong>
            <span>
              {(cloudGroups.length === 1 && cloudGroups[0] === 'Project' ? translate('{What} is not downloaded to this computer.', { What: capitalized(whatText(cloudGroups.map((group) => ({ group }) as MissingEntry))) }) : translate('{What} are not downloaded to this computer.', { What: capitalized(whatText(cloudGroups.map((group) => ({ group }) as MissingEntry))) }))}
            </span>
          </div>
        </div>
      )}
      {drives.map(({ drive, entries }) => {
        const what = whatText(entries);
        let caption: string;
        if (moved) caption = drive ? translate('Connect “{name}”, or find where {what} are now.', { name: drive, what }) : translate('Connect the drive, or find where {what} are now.', { what });
        else caption = drive ? translate('Connect “{name}” to see {what}.', { name: drive, what }) : translate('Connect the drive to see {what}.', { what });
        return (
          <div key={drive ?? ''} className="files-warning is-drive" role="status">
            <div className="files-warning-text">
              <strong>{translate('Drive not connected.')}</strong>
              <span>{caption}</span>
            </div>
            {moved && files && (
              <button type="button" className="kit-button" aria-label={translate('Find {what}', { what })} onClick={files.findFiles}>
                {translate('Find')}
              </button>
            )}
          </div>
        );
      })}
    </>
  );
}

function ProjectLine({ layout, presence, files, toast, children }: { layout: FilesLayout; presence: PresenceOf; files: CardFiles | null; toast(text: string): void; children: ReactNode }) {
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

function GroupLine({ name, folder, top, count, caption, mark, toast, children }: { name: string; folder: string | null; top: string | null; count?: ReactNode; caption?: string; mark?: string; toast(text: string): void; children?: ReactNode }) {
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

export function EmptyFilesGroup({ name, action, actionLabel, busy, onAction, children }: { name: string; action: string; actionLabel: string; busy: boolean; onAction?: () => void; children?: ReactNode }) {
  return (
    <div className="files-group is-empty">
      <div className="files-group-line">
        <span className="files-group-name">{name}</span>
        <span className="files-group-note">{busy ? translate('Reading…') : translate('None found')}</span>
        {onAction && (
          <button type="button" className="kit-link" data-tip={action} aria-label={actionLabel} disabled={busy} onClick={onAction}>
            {action}
          </button>
        )}
      </div>
      {children}
    </div>
  );
}

function toggleText(name: string) {
  return translate('Show {name}', { name: name.toLocaleLowerCase() });
}

export function FilesTree(props: FilesTreeProps) {
  const { detail, layout, versions, labels, presence, missing, files, toast } = props;
  const openMenu = useContextMenu();
  const busy = files?.busy ?? false;
  const [stemsOpen, setStemsOpen] = useState(false);
  const [mastersOpen, setMastersOpen] = useState(false);
  const missed = new Set(missing.map((entry) => entry.group));
  const stemsRows = layout.stems.files;
  const playable = playableItems(versions, labels, stemsRows);
  const inPlace = inPlaceCount(layout, missing);
  const versionOff = missed.has('Versions');
  const copies = layout.duplicates.length;
  const row: RowRender = (file, label, items, extra) => (
    <FileRow
      key={file.id}
      trackId={detail.id}
      title={detail.title}
      rowId={file.id}
      path={file.path}
      label={label}
      file={file.file}
      length={file.duration}
      items={items}
      off={presence(file.path) === 'off' || presence(file.path) === 'gone'}
      toast={toast}
      {...extra}
    />
  );
  const emptyLengths = !detail.folderPath || versions.length === 0;

  const groups = (
    <>
      {!layout.project && (
        <EmptyFilesGroup
          name={translate('Project')}
          action={translate('Choose project file…')}
          actionLabel={translate('No project file found. Choose project file…')}
          busy={busy}
          onAction={files?.chooseProject}
        />
      )}
      {versions.length > 0 && !versionOff ? (
        <div className="files-group">
          <GroupLine name={translate('Versions')} folder={layout.versions?.folder ?? null} top={layout.top} count={busy ? translate('Reading…') : versions.length} toast={toast}>
            {props.lengths.trim() !== '' && (
              <button type="button" className="kit-link" onClick={() => void copyText(props.lengths, translate('lengths'), toast)}>
                {translate('Copy lengths')}
              </button>
            )}
          </GroupLine>
          <ul className="files-rows" aria-label={translate('Versions')}>
            {versions.map((file) =>
              row(file, labels.get(file.id) ?? file.file ?? '—', playable.versions, {
                onContextMenu: files ? (event) => openMenu(event, { items: [{ id: 'to-stems', label: translate('Move to stems'), onSelect: () => files.setKind(file.id, 'stem') }] }) : undefined,
              }),
            )}
          </ul>
          {copies > 0 && <p className="files-group-note">{translate('{copies}, kept out of the versions.', { copies: translatePlural(copies, '{n} copy', '{n} copies') })}</p>}
        </div>
      ) : (
        !versionOff && (
          <EmptyFilesGroup
            name={translate('Versions')}
            action={translate('Choose folder…')}
            actionLabel={translate('No versions found. Choose versions folder…')}
            busy={busy}
            onAction={files?.pickFolder}
          >
            {emptyLengths && files && <LengthsEditor text={props.lengths} busy={busy} onSave={files.saveLengths} toast={toast} />}
          </EmptyFilesGroup>
        )
      )}
      {stemsRows.length === 0 ? (
        <EmptyFilesGroup name={translate('Stems')} action={translate('Choose folder…')} actionLabel={translate('No stems found. Choose folder…')} busy={busy} onAction={files?.pickFolder}>
          {props.stemsSwitch}
        </EmptyFilesGroup>
      ) : (
        !missed.has('Stems') && (
          <div
            className="files-group"
            onContextMenu={
              files
                ? (event) =>
                    openMenu(event, {
                      title: translate('Stems'),
                      items: [{ id: 'to-versions', label: translate('Move to versions'), items: stemsRows.map((stem) => ({ id: stem.id, label: stem.file || stem.label || translate('File'), onSelect: () => files.setKind(stem.id, 'version') })) }],
                    })
                : undefined
            }
          >
            <GroupLine
              name={translate('Stems')}
              folder={layout.stems.archive ? null : layout.stems.folder}
              top={layout.top}
              count={layout.stems.archive ? undefined : stemsRows.length}
              caption={layout.stems.archive ? translate('In {name}', { name: layout.stems.archive }) : undefined}
              mark={translate('All stems in place')}
              toast={toast}
            >
              {!layout.stems.archive && (
                <button type="button" className="kit-link files-toggle" aria-expanded={stemsOpen} onClick={() => setStemsOpen(!stemsOpen)}>
                  {toggleText(translate('Stems'))}
                </button>
              )}
            </GroupLine>
            {stemsOpen && !layout.stems.archive && (
              <ul className="files-rows" aria-label={translate('Stems')}>
                {stemsRows.map((stem) => row(stem, stem.file ?? baseName(stem.path), playable.stems))}
              </ul>
            )}
          </div>
        )
      )}
      {layout.masters && !missed.has('Upload masters') && (
        <MastersGroup layout={layout} presence={presence} open={mastersOpen} onToggle={() => setMastersOpen(!mastersOpen)} row={row} toast={toast} />
      )}
    </>
  );

  return (
    <div className="files-tree">
      {layout.top && <TopFolderLine detail={detail} layout={layout} presence={presence} users={props.projectFolderUsers} toast={toast} />}
      <Warnings missing={missing} presence={presence} layout={layout} loose={props.loose} detail={detail} files={files} />
      {props.question}
      {inPlace && (
        <div className="files-in-place">
          <span className="files-in-place-title">{translate('In place')}</span>
          <span className="files-group-note">{inPlace.here === inPlace.total ? translate('All {n}', { n: inPlace.here }) : translate('{n} of {total}', { n: inPlace.here, total: inPlace.total })}</span>
        </div>
      )}
      {layout.project && !missed.has('Project') ? (
        <ProjectLine layout={layout} presence={presence} files={files} toast={toast}>
          {groups}
        </ProjectLine>
      ) : (
        groups
      )}
    </div>
  );
}

function MastersGroup({ layout, presence, open, onToggle, row, toast }: { layout: FilesLayout; presence: PresenceOf; open: boolean; onToggle(): void; row: RowRender; toast(text: string): void }) {
  const masters = layout.masters!;
  const gone = masters.files.filter((file) => presence(file.path) !== 'here').length;
  const base = masters.folder ?? '';
  const byFolder = new Map<string, FileRowWithPath[]>();
  for (const file of masters.files) {
    const rest = base && file.path.startsWith(`${base}/`) ? file.path.slice(base.length + 1) : baseName(file.path);
    const heading = rest.includes('/') ? rest.split('/')[0] : '';
    byFolder.set(heading, [...(byFolder.get(heading) ?? []), file]);
  }
  return (
    <div className="files-group">
      <GroupLine
        name={translate('Upload masters')}
        folder={masters.folder}
        top={layout.top}
        count={masters.files.length}
        caption={gone > 0 ? translate('{n} missing', { n: gone }) : undefined}
        mark={gone === 0 ? translate('All upload masters in place') : undefined}
        toast={toast}
      >
        <button type="button" className="kit-link files-toggle" aria-expanded={open} onClick={onToggle}>
          {toggleText(translate('Upload masters'))}
        </button>
      </GroupLine>
      {open &&
        [...byFolder].map(([heading, files]) => (
          <div key={heading} className="files-masters">
            {heading && <div className="files-masters-heading">{heading}</div>}
            <ul className="files-rows">
              {files.map((file) =>
                row(file, file.file ?? baseName(file.path), archivePattern.test(file.path) ? null : [{ id: file.id, path: file.path, label: file.file ?? baseName(file.path), secs: null, kind: 'version' }]),
              )}
            </ul>
          </div>
        ))}
    </div>
  );
}

