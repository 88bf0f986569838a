// One file of the Files zone: plays through the player, shows its progress
// and a scrubber while it is the player's current item.
import { useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import { formatClock, formatDurationWords } from '../../format/durations';
import { translate } from '../../i18n';
import { playerStore, handleSeekKey } from '../../player/playerStore';
import type { PlayerItem } from '../../player/playerState';
import { usePlayerState } from '../../player/usePlayerState';
import { MiddleEllipsis } from './MiddleEllipsis';
import { openPathOrWarn } from './openPathOrWarn';
import { parentDir } from '../../scan/paths';

export interface FileRowProps {
  trackId: string;
  title: string;
  rowId: string;
  path: string;
  label: string;
  file: string | null;
  length: string | null;
  /** Its group's playable items, for the player; none for an archive. */
  items: PlayerItem[] | null;
  off: boolean;
  toast(text: string): void;
  onContextMenu?(event: React.MouseEvent): void;
}

/** The share of the row's width under the pointer, 0 … 1. */
const shareAt = (element: HTMLElement, clientX: number) => {
  const box = element.getBoundingClientRect();
  return box.width > 0 ? Math.min(1, Math.max(0, (clientX - box.left) / box.width)) : 0;
};

function RowScrubber({ name, position, duration, onHover }: { name: string; position: number; duration: number; onHover(seconds: number | null): void }) {
  const dragging = useRef(false);
  const [dragAt, setDragAt] = useState<number | null>(null);
  const shown = dragAt ?? (duration > 0 ? position / duration : 0);
  const move = (event: ReactPointerEvent<HTMLDivElement>) => {
    const share = shareAt(event.currentTarget, event.clientX);
    onHover(share * duration);
    if (dragging.current) setDragAt(share);
  };
  return (
    <div
      className="files-scrubber"
      role="slider"
      tabIndex={0}
      aria-label={translate('Seek in {name}', { name })}
      aria-valuemin={0}
      aria-valuemax={Math.round(duration)}
      aria-valuenow={Math.round(position)}
      aria-valuetext={translate('{position} of {total}', { position: formatDurationWords(position), total: formatDurationWords(duration) })}
      onPointerMove={move}
      onPointerLeave={() => onHover(null)}
      onPointerDown={(event) => {
        if (event.button !== 0) return;
        event.stopPropagation();
        dragging.current = true;
        event.currentTarget.setPointerCapture(event.pointerId);
        setDragAt(shareAt(event.currentTarget, event.clientX));
      }}
      onPointerUp={(event) => {
        if (!dragging.current) return;
        dragging.current = false;
        const box = event.currentTarget.getBoundingClientRect();
        const inside = event.clientX >= box.left && event.clientX <= box.right && event.clientY >= box.top && event.clientY <= box.bottom;
        if (inside) playerStore.seek(shareAt(event.currentTarget, event.clientX) * duration);
        setDragAt(null);
      }}
      onPointerCancel={() => {
        dragging.current = false;
        setDragAt(null);
      }}
      onClick={(event) => event.stopPropagation()}
      onKeyDown={(event) => {
        if (handleSeekKey(event.key, duration)) event.preventDefault();
      }}
    >
      <span className="files-scrubber-fill" style={{ transform: `scaleX(${shown})` }} />
    </div>
  );
}

export function FileRow({ trackId, title, rowId, path, label, file, length, items, off, toast, onContextMenu }: FileRowProps) {
  const mine = usePlayerState((state) => state.trackId === trackId && state.items[state.index]?.id === rowId);
  const playing = usePlayerState((state) => mine && state.playing);
  const position = usePlayerState((state) => (mine ? state.position : 0));
  const duration = usePlayerState((state) => (mine ? state.duration : 0));
  const [hoverAt, setHoverAt] = useState<number | null>(null);
  const archive = items === null;
  const name = file && file !== label ? `${label}, ${file}` : label;
  const index = items?.findIndex((item) => item.id === rowId) ?? -1;
  const classes = ['files-row', mine && 'is-mine', playing && 'is-playing', off && 'is-off'].filter(Boolean).join(' ');

  return (
    <li className={classes} onContextMenu={onContextMenu}>
      <button
        type="button"
        className="files-row-button"
        disabled={off || (!archive && index < 0)}
        title={path}
        aria-label={archive ? translate('Show in folder: {name}', { name: file ?? label }) : translate('Play {name}', { name })}
        onClick={() => {
          if (archive) void openPathOrWarn(parentDir(path), toast);
          else if (items) playerStore.playItem(trackId, title, items, index);
        }}
      >
        <MiddleEllipsis className="files-row-name" text={label} />
        <span className="files-row-length">{hoverAt !== null ? formatClock(hoverAt) : length || '—'}</span>
      </button>
      {mine && !off && duration > 0 && <RowScrubber name={label} position={position} duration={duration} onHover={setHoverAt} />}
    </li>
  );
}
