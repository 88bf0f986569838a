// The Files zone as the card mounts it: the zone with the card's file
// actions, and the "Where are the files now?" the window asks for.
import { useEffect, useRef, type ReactNode } from 'react';
import { copyText } from '../../kit/copyText';
import { translate } from '../../i18n';
import type { TrackDetail } from '../../store/catalog/catalogTypes';
import type { CatalogDb } from '../../store/db/catalogDb';
import type { TrackVersionRow } from '../../store/files/trackFiles';
import { FileActionsButton } from './FileActionsButton';
import { filesLayout } from './filesLayout';
import { hasTrackFiles } from './trackReach';
import type { CardFiles } from './useCardFiles';
import { VersionsZone } from './VersionsZone';
import { orderVersionsByLengths, versionDisplayLabels, versionLengthsText } from './versionOrder';

export interface CardFilesZoneProps {
  db: CatalogDb | null;
  detail: TrackDetail;
  rows: readonly TrackVersionRow[];
  files: CardFiles | null;
  toast(text: string): void;
  onLinkAll?(): void;
  fill: boolean;
  stemsSwitch?: ReactNode;
  /** The window asks this track's card to find its files. */
  findFilesTrackId?: string | null;
  onFindFilesStarted?(): void;
}

export function CardFilesZone({ db, detail, rows, files, toast, onLinkAll, fill, stemsSwitch, findFilesTrackId, onFindFilesStarted }: CardFilesZoneProps) {
  const find = useRef(files?.findFiles);
  find.current = files?.findFiles;
  useEffect(() => {
    if (findFilesTrackId && findFilesTrackId === detail.id) {
      onFindFilesStarted?.();
      find.current?.();
    }
  }, [findFilesTrackId, detail.id, onFindFilesStarted]);

  return <VersionsZone db={db} detail={detail} rows={rows} files={files} stemsSwitch={stemsSwitch} onLinkAll={onLinkAll} toast={toast} fill={fill} />;
}

/** The zone header's "…" menu, for a track with files. */
export function CardFilesActions({ detail, rows, files, toast }: { detail: TrackDetail; rows: readonly TrackVersionRow[]; files: CardFiles; toast(text: string): void }) {
  if (!hasTrackFiles(detail)) return null;
  const layout = filesLayout(detail, rows);
  const versions = orderVersionsByLengths(detail.durations, layout.versions?.files ?? []);
  const labels = versionDisplayLabels(versions, detail.title);
  const lengths = layout.versions?.folder ? versionLengthsText(detail.durations ?? '', versions) : (detail.durations ?? '');
  // The drive of the files is not connected.
  const off = detail.filesState === 'offline';
  return (
    <FileActionsButton
      lengths={lengths}
      busy={files.busy}
      off={off}
      canRescan={!!detail.folderPath}
      versions={versions.map((row) => ({ row, label: labels.get(row.id) ?? row.file ?? translate('File') }))}
      stems={layout.stems.files}
      callbacks={{
        copyLengths: () => void copyText(lengths, translate('lengths'), toast),
        rescan: files.rescan,
        chooseProject: files.chooseProject,
        pickFolder: files.pickFolder,
        setKind: files.setKind,
        detach: () => void files.detach(),
      }}
    />
  );
}
