// The platforms column of a row: one status per platform, a gap before each
// platform that starts a group. The dots are read-only here; setting a status
// belongs to the status matrix.
import { StatusDot } from '../kit/MenuMarks';
import type { CatalogTrack, Platform } from '../store/catalog/catalogTypes';
import { statusLabel } from './filters/facetSummary';

export interface PlatformCellsProps {
  track: CatalogTrack;
  platforms: readonly Platform[];
  groupStarts: ReadonlySet<string>;
  /** The pinned platform: the others' dots fade. */
  pinned: string | null;
}

export function PlatformCells({ track, platforms, groupStarts, pinned }: PlatformCellsProps) {
  return (
    <div className="track-cell col-platforms" role="cell" data-col="platforms" data-hint="row-statuses">
      {platforms.map((platform) => {
        const status = track.statusByPlatform[platform.id] ?? 'not_marked';
        return (
          <span
            key={platform.id}
            className={`plat-cell${groupStarts.has(platform.id) ? ' plat-gap' : ''}${pinned !== null && pinned !== platform.id ? ' is-faded' : ''}`}
            data-platform={platform.id}
            data-status={status}
            role="img"
            aria-label={`${platform.name}: ${statusLabel(status)}`}
          >
            <StatusDot status={status} />
          </span>
        );
      })}
    </div>
  );
}
