// The track card's Files zone: a drop area for a track without files, else
// the files tree; files dropped on it (or on the card) are read for the track.
// In the Fill window it shows only the lengths to paste.
import { useRef, type ReactNode } from 'react';
import { translate } from '../../i18n';
import type { TrackDetail } from '../../store/catalog/catalogTypes';
import type { CatalogDb } from '../../store/db/catalogDb';
import { cachedPlaces } from '../../store/files/places';
import type { TrackVersionRow } from '../../store/files/trackFiles';
import { isPathWithin, trackRootFolder } from '../../scan/paths';
import { FileQuestion } from '../FileQuestion';
import { missingEntries, zonePaths } from './filePresence';
import { filesLayout } from './filesLayout';
import { FilesTree } from './FilesTree';
import { FillLengths } from './FillLengths';
import { LengthsEditor } from './LengthsEditor';
import { hasTrackFiles } from './trackReach';
import type { CardFiles } from './useCardFiles';
import { useCardDrops } from './useCardDrops';
import { useFilePresence } from './useFilePresence';
import { useProjectFolderUsers } from './useProjectFolderUsers';
import { orderVersionsByLengths, versionDisplayLabels, versionLengthsText } from './versionOrder';
import './versionsZone.css';

export interface VersionsZoneProps {
  /** The catalogue, for the tracks sharing the project folder. */
  db?: CatalogDb | null;
  detail: TrackDetail;
  rows: readonly TrackVersionRow[];
  /** The card's file actions; without them the zone only shows. */
  files?: CardFiles | null;
  /** The "Has stems" switch, shown in the empty stems group. */
  stemsSwitch?: ReactNode;
  onLinkAll?(): void;
  toast?(text: string): void;
  fill?: boolean;
}

const ignore = () => {};

/** The track's folder lies in none of the music folders (or none can be read). */
function isLoose(detail: TrackDetail): boolean {
  if (detail.filesState !== 'offline') return false;
  const root = trackRootFolder(detail);
  const places = cachedPlaces();
  return root !== null && (places.length === 0 || !places.some((place) => isPathWithin(root, place.path)));
}

export function VersionsZone({ db = null, detail, rows, files = null, stemsSwitch, onLinkAll, toast = ignore, fill = false }: VersionsZoneProps) {
  const zone = useRef<HTMLDivElement>(null);
  const dropping = useCardDrops(zone, files && !fill ? files.drop : null);
  const layout = filesLayout(detail, rows);
  const versions = orderVersionsByLengths(detail.durations, layout.versions?.files ?? []);
  const labels = versionDisplayLabels(versions, detail.title);
  const presence = useFilePresence(fill ? [] : zonePaths(layout), detail.filesState);
  const missing = missingEntries(layout, presence);
  const lengths = layout.versions?.folder ? versionLengthsText(detail.durations ?? '', versions) : (detail.durations ?? '');
  const projectFolderUsers = useProjectFolderUsers(fill ? null : db, layout.top, detail);
  const busy = files?.busy ?? false;
  if (fill) {
    return (
      <div className="files-zone">
        <FillLengths lengths={lengths} versions={versions} title={detail.title} toast={toast} />
      </div>
    );
  }
  const question = files?.question ? <FileQuestion ask={files.question} title={detail.title} onAnswer={files.answer} /> : null;

  return (
    <div ref={zone} className={`files-zone${dropping ? ' is-dropping' : ''}`} aria-busy={busy}>
      {hasTrackFiles(detail) ? (
        <FilesTree
          detail={detail}
          layout={layout}
          versions={versions}
          labels={labels}
          presence={presence}
          missing={missing}
          projectFolderUsers={projectFolderUsers}
          loose={isLoose(detail)}
          files={files}
          question={question}
          stemsSwitch={stemsSwitch}
          lengths={lengths}
          toast={toast}
        />
      ) : (
        <div className="files-empty">
          {files && <LengthsEditor text={detail.durations ?? ''} busy={busy} onSave={files.saveLengths} toast={toast} />}
          {files && (
            <button type="button" className="files-drop" disabled={busy} onClick={files.pickFolder}>
              <span className="files-drop-title">{busy ? translate('Reading…') : translate('Drop a folder')}</span>
              <span className="files-drop-note">{translate('or click to choose')}</span>
            </button>
          )}
          {question}
          {onLinkAll && (
            <button type="button" className="kit-link" onClick={onLinkAll}>
              {translate('Link all tracks at once…')}
            </button>
          )}
        </div>
      )}
    </div>
  );
}
