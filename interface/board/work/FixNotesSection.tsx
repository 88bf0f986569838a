// The card's fix notes: notes pinned to a time in the track, each playing it from there.
import { useRef, useState, type FocusEvent, type KeyboardEvent } from 'react';
import { translate } from '../../i18n/translate';
import { useContextMenu } from '../../kit/ContextMenu';
import { useInlineEdit } from '../../kit/useInlineEdit';
import type { FixNote } from '../../store/tracks/work';
import type { WorkActions } from './workActions';
import { badTimeText, fixTimeText, readFixTime } from './workTexts';

export interface FixNotesSectionProps {
  fixes: readonly FixNote[];
  actions: WorkActions;
  toast(text: string): void;
  /** The player's position in whole seconds while it is on this track, else null. */
  playerAt: number | null;
  /** Absent without a player. */
  onPlay?(atSec: number): void;
  playable: boolean;
}

export function FixNotesSection({ fixes, actions, toast, playerAt, onPlay, playable }: FixNotesSectionProps) {
  const [time, setTime] = useState<string | null>(null);
  const [text, setText] = useState('');
  const textInput = useRef<HTMLInputElement>(null);
  const done = fixes.filter((fix) => fix.done).length;
  const wide = fixes.some((fix) => fixTimeText(fix.atSec).length > 5);
  const shownTime = time ?? fixTimeText(playerAt ?? 0);

  const add = async () => {
    if (text.trim() === '') {
      textInput.current?.focus();
      return;
    }
    const seconds = time === null ? (playerAt ?? 0) : readFixTime(time);
    if (seconds === null) {
      toast(badTimeText());
      return;
    }
    if (await actions.addFix(seconds, text)) {
      setTime(null);
      setText('');
    }
  };
  const onKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      void add();
    }
  };

  return (
    <div className={`work-section work-fixes${wide ? ' is-wide' : ''}`}>
      {fixes.length > 0 && (
        <div className="work-count" aria-label={translate('Fix notes')}>
          {done}/{fixes.length}
        </div>
      )}
      <ol className="work-list">
        {fixes.map((fix) => (
          <FixRow key={fix.id} fix={fix} actions={actions} toast={toast} onPlay={onPlay} playable={playable} />
        ))}
      </ol>
      <div className="work-fix-add">
        <button type="button" className="kit-button" onClick={() => void add()}>
          {time === null && playerAt !== null ? translate('Fix at {time}', { time: shownTime }) : translate('Add fix')}
        </button>
        <input
          className="kit-input work-fix-time"
          value={shownTime}
          aria-label={translate('Time in the track')}
          onChange={(event) => setTime(event.target.value)}
          onKeyDown={onKey}
        />
        <input
          ref={textInput}
          className="kit-input work-fix-text"
          value={text}
          placeholder={translate('What to fix…')}
          aria-label={translate('What to fix…')}
          onChange={(event) => setText(event.target.value)}
          onKeyDown={onKey}
        />
      </div>
    </div>
  );
}

function FixRow({ fix, actions, toast, onPlay, playable }: { fix: FixNote; actions: WorkActions; toast(text: string): void; onPlay?(atSec: number): void; playable: boolean }) {
  const openMenu = useContextMenu();
  const [editing, setEditing] = useState(false);
  // The typed time, null while it is the stored one; the ref is read by a leave in the same event.
  const [time, setTimeState] = useState<string | null>(null);
  const typedTime = useRef<string | null>(null);
  const setTime = (typed: string | null) => {
    typedTime.current = typed;
    setTimeState(typed);
  };
  const moved = useRef<number | undefined>(undefined);
  const note = useInlineEdit({
    stored: fix.text,
    save: (text) => actions.changeFix(fix, { atSec: moved.current, text: text.trim() !== fix.text ? text : undefined }),
    pending: () => moved.current !== undefined,
  });
  const at = fixTimeText(fix.atSec);

  // Time and text are one edit, saved when the focus leaves the note.
  const onBlur = (event: FocusEvent<HTMLLIElement>) => {
    if (event.currentTarget.contains(event.relatedTarget as Node | null)) return;
    setEditing(false);
    const typed = typedTime.current;
    setTime(null);
    const seconds = typed === null ? fix.atSec : readFixTime(typed);
    if (seconds === null) toast(badTimeText());
    moved.current = seconds !== null && seconds !== fix.atSec ? seconds : undefined;
    note.leave();
    moved.current = undefined;
  };
  const onKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Escape') setTime(null);
    note.onKeyDown(event);
  };

  return (
    <li
      className={`work-row${fix.done ? ' is-done' : ''}`}
      onBlur={onBlur}
      onContextMenu={(event) =>
        openMenu(event, { items: [{ id: 'delete', label: translate('Delete fix note'), danger: true, onSelect: () => void actions.deleteFix(fix) }] })
      }
    >
      <input
        type="checkbox"
        checked={fix.done}
        aria-label={fix.done ? translate('Done: {text}', { text: fix.text }) : fix.text}
        onChange={(event) => void actions.setFixDone(fix, event.target.checked)}
      />
      {editing ? (
        <input
          className="kit-input work-fix-time"
          value={time ?? at}
          aria-label={translate('Time in the track')}
          onChange={(event) => setTime(event.target.value === at ? null : event.target.value)}
          onKeyDown={onKey}
        />
      ) : (
        <button
          type="button"
          className="work-fix-play"
          disabled={!onPlay}
          aria-label={translate('Play from {time}', { time: at })}
          title={playable ? translate('Play from {time}', { time: at }) : translate('Nothing to play yet. Link a render in Files.')}
          onClick={() => onPlay?.(fix.atSec)}
        >
          {at}
        </button>
      )}
      <input
        className="work-todo-text"
        value={note.value}
        aria-label={translate('What to fix…')}
        onFocus={() => setEditing(true)}
        onChange={(event) => note.change(event.target.value)}
        onKeyDown={onKey}
      />
      <button type="button" className="work-delete" aria-label={translate('Delete fix note')} title={translate('Delete fix note')} onClick={() => void actions.deleteFix(fix)}>
        ×
      </button>
    </li>
  );
}
