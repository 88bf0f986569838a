// The "Has stems" switch: inside the files tree's empty stems group, boxed
// beside the tree of a track with files, else a field row of its own.
import { translate } from '../../i18n';
import { FieldRow } from '../../kit/FieldRow';
import type { TrackDetail } from '../../store/catalog/catalogTypes';
import type { TrackVersionRow } from '../../store/files/trackFiles';
import { filesLayout } from './filesLayout';
import { hasTrackFiles } from './trackReach';

export interface StemsZoneProps {
  detail: TrackDetail;
  checked: boolean;
  onToggle(on: boolean): void;
  /** The field's name, for the row of a track without files. */
  label: string;
  /** Drawn by the files tree itself. */
  inTree?: boolean;
  /** The Fill window, which shows no tree. */
  fill?: boolean;
}

/** Whether the files tree of this track draws the switch in its empty stems group. */
export function treeShowsStemsSwitch(detail: TrackDetail, rows: readonly TrackVersionRow[]): boolean {
  return hasTrackFiles(detail) && filesLayout(detail, rows).stems.files.length === 0;
}

export function StemsZone({ detail, checked, onToggle, label, inTree = false, fill = false }: StemsZoneProps) {
  const box = (
    <label className="card-check files-stems-switch">
      <input type="checkbox" role="switch" checked={checked} onChange={(event) => onToggle(event.target.checked)} />
      <span>{translate('Has stems')}</span>
    </label>
  );
  if (inTree) return box;
  if (!fill && hasTrackFiles(detail)) return <div className="files-stems-box">{box}</div>;
  return <FieldRow label={label}>{box}</FieldRow>;
}
