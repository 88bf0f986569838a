// One column of the board: its stage's colour, name and count, the cards,
// the slot where a drag would land, and "Add".
import { useDroppable } from '@dnd-kit/core';
import type { ReactNode } from 'react';
import { translate } from '../i18n';
import type { Stage } from '../store/tracks/board';
import { stageColorVars } from './stagePalette';
import { stageDisplayName } from '../store/tracks/stageNames';
import { StageNameEditor } from './StageNameEditor';

export const STAGE_DROP_PREFIX = 'stage:';

export interface BoardColumnViewProps {
  stage: Stage | null;
  stages: readonly Stage[];
  count: number;
  searching: boolean;
  empty: boolean;
  children: ReactNode;
  onAdd: (() => void) | null;
  onRename(stageId: string, name: string): Promise<'empty' | 'taken' | 'ok' | 'gone'>;
}

export function BoardColumnView({ stage, stages, count, searching, empty, children, onAdd, onRename }: BoardColumnViewProps) {
  const { setNodeRef, isOver } = useDroppable({ id: `${STAGE_DROP_PREFIX}${stage?.id ?? ''}`, disabled: stage === null, data: { kind: 'stage', stageId: stage?.id } });
  return (
    <section
      ref={setNodeRef}
      className={`board-column ip-col${isOver ? ' is-over' : ''}`}
      style={stageColorVars(stage?.color ?? 0)}
      data-stage-id={stage?.id ?? ''}
      aria-label={stage ? stageDisplayName(stage.name) : translate('In progress')}
    >
      <header className="board-column-head">
        <span className="board-column-mark" aria-hidden="true" />
        <StageNameEditor stage={stage} stages={stages} onRename={onRename} />
        <span className="board-column-count">{count}</span>
      </header>
      <div className="board-column-cards">
        {children}
        {empty && <p className="board-column-empty">{searching ? translate('No matches') : translate('No tracks')}</p>}
      </div>
      {onAdd && (
        <button type="button" className="board-column-add" onClick={onAdd}>
          {translate('Add')}
        </button>
      )}
    </section>
  );
}
