// The Files zone's warnings: files away on a drive or moved, and a track folder outside every music folder.
import { joinList, translate } from '../../i18n';
import { cachedPlaces } from '../../store/files/places';
import type { TrackDetail } from '../../store/catalog/catalogTypes';
import { entriesByDrive, type FilesGroupName, type MissingEntry, type PresenceOf } from './filePresence';
import type { FilesLayout } from './filesLayout';
import { groupNameInText, type CardFiles } from './useCardFiles';

const groupName = (group: FilesGroupName) =>
  ({ Project: translate('Project'), Versions: translate('Versions'), Stems: translate('Stems'), 'Upload masters': translate('Upload masters') })[group];

/** "the project, versions and stems" */
function whatText(entries: readonly MissingEntry[]): string {
  return translate('the {list}', { list: joinList(entries.map((entry) => groupNameInText(entry.group))) });
}

const capitalized = (text: string) => (text ? text[0].toLocaleUpperCase() + text.slice(1) : text);

export function FilesWarnings({ missing, presence, layout, loose, detail, files }: { missing: MissingEntry[]; presence: PresenceOf; layout: FilesLayout; loose: boolean; detail: TrackDetail; files: CardFiles | null }) {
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
