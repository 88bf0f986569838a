// The Files zone's listing: the top folder, the versions with their lengths and the stems.
import { translate, translatePlural } from '../../i18n';
import type { TrackDetail } from '../../store/catalog/catalogTypes';
import { cachedPlaces } from '../../store/files/places';
import type { TrackVersionRow } from '../../store/files/trackFiles';
import { parentDir, samePath } from '../../scan/paths';
import { filesLayout, type FilesLayout } from './filesLayout';
import { folderDisplayName, locationTrail } from './locationTrails';
import { orderVersionsByLengths, versionDisplayLabels } from './versionOrder';
import './versionsZone.css';

export interface VersionsZoneProps {
  detail: TrackDetail;
  rows: readonly TrackVersionRow[];
}

function topFolderKind(layout: FilesLayout, detail: TrackDetail): string {
  const top = layout.top!;
  if (layout.project && samePath(parentDir(layout.project.path), top)) return translate('Project folder');
  if (detail.folderPath && samePath(detail.folderPath, top)) return translate('Versions folder');
  return translate('Track folder');
}

function EmptyGroup({ name }: { name: string }) {
  return (
    <div className="files-group is-empty">
      <span className="files-group-name">{name}</span>
      <span className="files-group-note">{translate('None found')}</span>
    </div>
  );
}

export function VersionsZone({ detail, rows }: VersionsZoneProps) {
  const layout = filesLayout(detail, rows);
  const versions = orderVersionsByLengths(detail.durations, layout.versions?.files ?? []);
  const labels = versionDisplayLabels(versions, detail.title);
  const { stems } = layout;
  return (
    <div className="files-zone">
      {layout.top && (
        <div className="files-top" title={layout.top}>
          <span className="files-top-name">{folderDisplayName(layout.top)}</span>
          <span className="files-top-kind">{topFolderKind(layout, detail)}</span>
          <span className="files-top-trail">{locationTrail(parentDir(layout.top), cachedPlaces())}</span>
        </div>
      )}
      {versions.length > 0 ? (
        <div className="files-group">
          <div className="files-group-line">
            <span className="files-group-name">{translate('Versions')}</span>
            <span className="files-group-note">{versions.length}</span>
          </div>
          <ul className="files-rows">
            {versions.map((row) => (
              <li key={row.id} className="files-row" title={row.path}>
                <span className="files-row-name">{labels.get(row.id)}</span>
                <span className="files-row-length">{row.duration || '—'}</span>
              </li>
            ))}
          </ul>
        </div>
      ) : (
        <EmptyGroup name={translate('Versions')} />
      )}
      {stems.files.length > 0 ? (
        <details className="files-group">
          <summary className="files-group-line">
            <span className="files-group-name">{translate('Stems')}</span>
            <span className="files-group-note">
              {stems.archive ? translate('In {name}', { name: stems.archive }) : translatePlural(stems.files.length, '{n} file', '{n} files')}
            </span>
            {!stems.archive && <span className="files-group-toggle">{translate('Show {name}', { name: translate('Stems').toLocaleLowerCase() })}</span>}
          </summary>
          {!stems.archive && (
            <ul className="files-rows">
              {stems.files.map((row) => (
                <li key={row.id} className="files-row" title={row.path}>
                  <span className="files-row-name">{row.file ?? row.path}</span>
                </li>
              ))}
            </ul>
          )}
        </details>
      ) : (
        <EmptyGroup name={translate('Stems')} />
      )}
    </div>
  );
}
