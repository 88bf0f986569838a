// One card of the board: title, tempo and key, the untouched weeks, to-do
// progress and, in the detailed look, the next to-do and the play button.
import { useDraggable } from '@dnd-kit/core';
import type { KeyboardEvent, MouseEvent, ReactNode } from 'react';
import { translate, translatePlural } from '../i18n';
import { cardDragId } from '../kit/dragIds';
import { HighlightedText } from '../kit/HighlightedText';
import type { SearchHit } from '../library/search/searchGroups';
import type { CatalogTrack } from '../store/catalog/catalogTypes';

export interface BoardCardProps {
  track: CatalogTrack;
  query: string;
  hit: SearchHit | null;
  detailed: boolean;
  open: boolean;
  selected: boolean;
  dragging: boolean;
  weeks: number | null;
  extra?: ReactNode;
  onClick(event: MouseEvent): void;
  onMenu(event: MouseEvent | KeyboardEvent): void;
  onKey(event: KeyboardEvent): void;
}

export function BoardCard({ track, query, hit, detailed, open, selected, dragging, weeks, extra, onClick, onMenu, onKey }: BoardCardProps) {
  const { setNodeRef, listeners, attributes } = useDraggable({ id: cardDragId(track.id), data: { kind: 'card', trackId: track.id } });
  const facts = [track.bpm ? translate('{bpm} BPM', { bpm: track.bpm }) : null, track.musicalKey].filter(Boolean).join(' · ');
  const classes = ['board-card', open && 'is-open', selected && 'is-selected', dragging && 'is-dragging'].filter(Boolean).join(' ');
  return (
    <div
      ref={setNodeRef}
      {...attributes}
      {...listeners}
      role="button"
      tabIndex={0}
      className={classes}
      data-card-id={track.id}
      aria-pressed={selected}
      aria-roledescription={translate('card')}
      onClick={onClick}
      onContextMenu={(event) => {
        event.preventDefault();
        onMenu(event);
      }}
      onKeyDown={(event) => {
        if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
          event.preventDefault();
          onMenu(event);
          return;
        }
        onKey(event);
        if (!event.defaultPrevented) listeners?.onKeyDown?.(event);
      }}
    >
      <span className="board-card-title">
        <HighlightedText text={track.title} query={query} mode="any" />
      </span>
      {hit && (
        <span className="board-card-hit">
          {hit.label}: …{hit.before}
          <mark className="search-match">{hit.match}</mark>
          {hit.after}
        </span>
      )}
      {(facts || weeks !== null) && (
        <span className="board-card-facts">
          <span>{facts}</span>
          {weeks !== null && (
            <span className="board-card-weeks" title={translatePlural(weeks, 'Not edited for {n} week', 'Not edited for {n} weeks')}>
              {translate('{n} wk', { n: weeks })}
            </span>
          )}
        </span>
      )}
      {track.todoTotal > 0 && (
        <span className="board-card-progress">
          <span className="kit-meter board-card-bar" aria-hidden="true">
            <span className="kit-meter-fill" style={{ inlineSize: `${(100 * track.todoDone) / track.todoTotal}%` }} />
          </span>
          <span className="board-card-count">
            {track.todoDone}/{track.todoTotal}
          </span>
        </span>
      )}
      {detailed && track.todoTotal > 0 && (
        <span className="board-card-next">
          {track.nextTodo ? (
            <>
              <span className="board-card-next-label">{translate('Next:')}</span> {track.nextTodo}
            </>
          ) : (
            translate('All done')
          )}
        </span>
      )}
      {detailed && extra}
    </div>
  );
}
