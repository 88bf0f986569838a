// The Files zone of a track with files: its top folder, the warnings, the
// pending question, how much is in place, the project and its groups.
import { useState, type ReactNode } from 'react';
import { translate, translatePlural } from '../../i18n';
import { useContextMenu } from '../../kit/ContextMenu';
import { copyText } from '../../kit/copyText';
import { baseName } from '../../scan/paths';
import type { TrackDetail } from '../../store/catalog/catalogTypes';
import { inPlaceCount, type MissingEntry, type PresenceOf } from './filePresence';
import type { FileRowWithPath, FilesLayout } from './filesLayout';
import { FileRow } from './FileRow';
import { LengthsEditor } from './LengthsEditor';
import { playableItems } from './trackReach';
import type { CardFiles } from './useCardFiles';
import { EmptyFilesGroup } from './EmptyFilesGroup';
import { FilesWarnings } from './FilesWarnings';
import { toggleText, type RowRender } from './filesTreeRows';
import { GroupLine } from './GroupLine';
import { MastersGroup } from './MastersGroup';
import { ProjectLine } from './ProjectLine';
import { TopFolderLine } from './TopFolderLine';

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
      <FilesWarnings missing={missing} presence={presence} layout={layout} loose={props.loose} detail={detail} files={files} />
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
