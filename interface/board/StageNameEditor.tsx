// A column's stage name: read-only for the fixed column, else an input as
// wide as its text that renames the stage when left.
import { useEffect, useRef, useState } from 'react';
import { translate } from '../i18n';
import { stageNameTaken, type Stage } from '../store/tracks/board';
import { stageDisplayName } from '../store/tracks/stageNames';

const TAKEN_NOTE_MS = 4000;

export interface StageNameEditorProps {
  stage: Stage | null;
  stages: readonly Stage[];
  onRename(stageId: string, name: string): Promise<'empty' | 'taken' | 'ok' | 'gone'>;
}

export function StageNameEditor({ stage, stages, onRename }: StageNameEditorProps) {
  const shown = stage ? stageDisplayName(stage.name) : translate('In progress');
  const [text, setText] = useState(shown);
  const [note, setNote] = useState<string | null>(null);
  const cancelled = useRef(false);
  useEffect(() => setText(shown), [shown]);
  useEffect(() => {
    if (note === null) return;
    const timer = setTimeout(() => setNote(null), TAKEN_NOTE_MS);
    return () => clearTimeout(timer);
  }, [note]);

  if (!stage) return <h3 className="board-stage-name">{shown}</h3>;

  const leave = async () => {
    if (cancelled.current) {
      cancelled.current = false;
      setText(shown);
      return;
    }
    const typed = text.trim();
    if (typed === '' || typed === shown.trim()) {
      setText(shown);
      return;
    }
    if (stageNameTaken(stages, typed, stage.id)) {
      setText(shown);
      setNote(translate('There is already a stage called {name}.', { name: typed }));
      return;
    }
    const answer = await onRename(stage.id, typed);
    if (answer === 'taken') setNote(translate('There is already a stage called {name}.', { name: typed }));
    if (answer !== 'ok') setText(shown);
  };

  return (
    <span className="board-stage-name-wrap">
      <input
        className="board-stage-name board-stage-input"
        value={text}
        size={Math.max(2, text.length)}
        aria-label={translate('Name of {stage}', { stage: shown })}
        onChange={(event) => setText(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') event.currentTarget.blur();
          if (event.key === 'Escape') {
            event.stopPropagation();
            cancelled.current = true;
            event.currentTarget.blur();
          }
        }}
        onBlur={() => void leave()}
      />
      {note && (
        <span className="board-stage-note" role="status">
          {note}
        </span>
      )}
    </span>
  );
}
