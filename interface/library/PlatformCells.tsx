// The platforms column of a row: one status cell per platform, a gap before
// each platform that starts a group. Memoised: a keystroke that changes only
// a row's search marks does not re-render its forty dots.
import { memo } from 'react';
import { StatusCell, type MatrixCellActions } from '../matrix/StatusCell';
import type { ColumnLayout } from './columns/columnKinds';
import type { CatalogTrack, Platform, TrackStatus } from '../store/catalog/catalogTypes';

export interface PlatformCellsProps {
  track: CatalogTrack;
  platforms: readonly Platform[];
  groupStarts: ReadonlySet<string>;
  /** The pinned platform: the others' dots fade. */
  pinned: string | null;
  /** The brush's status while it paints. */
  armed: TrackStatus | null;
  /** The platform whose picker this row's dot opened. */
  pickerPlatform: string | null;
  matrix: MatrixCellActions;
  /** The platforms chosen in the open bulk status popover; null while it is closed. */
  bulkPlatforms: ReadonlySet<string> | null;
  /** The row is selected, so the bulk popover will set its chosen cells. */
  selected: boolean;
  layout: ColumnLayout | undefined;
}

function PlatformCellsView({ track, platforms, groupStarts, pinned, armed, pickerPlatform, matrix, bulkPlatforms, selected, layout }: PlatformCellsProps) {
  return (
    <div className={`track-cell ${layout?.className ?? ''}`} style={layout?.style} role="cell" data-col="platforms" data-hint="row-statuses">
      {platforms.map((platform) => {
        const status = track.statusByPlatform[platform.id] ?? 'not_marked';
        const chosen = bulkPlatforms?.has(platform.id) === true;
        return (
          <span
            key={platform.id}
            className={`plat-cell${groupStarts.has(platform.id) ? ' plat-gap' : ''}${pinned !== null && pinned !== platform.id && !chosen ? ' is-faded' : ''}${chosen && selected ? ' bulk-col' : ''}`}
            data-platform={platform.id}
            data-status={status}
          >
            <StatusCell
              trackId={track.id}
              platformId={platform.id}
              platformName={platform.name}
              status={status}
              armed={armed}
              expanded={pickerPlatform === platform.id}
              actions={matrix}
            />
          </span>
        );
      })}
    </div>
  );
}

export const PlatformCells = memo(PlatformCellsView);
