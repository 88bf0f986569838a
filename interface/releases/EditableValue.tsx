// A release fact shown as text with a copy button; a click edits it in place.
// Enter leaves, Escape restores; leaving saves the trimmed text when it changed.
import { useEffect, useRef, useState } from 'react';
import { CopyButton } from '../kit/CopyButton';
import { translate } from '../i18n';

export interface EditableValueProps {
  label: string;
  value: string | null;
  emptyLabel: string;
  /** How the value is shown when it differs from what is edited. */
  shown?: string;
  mono?: boolean;
  copy?: boolean;
  flash(message: string): void;
  /** Answers whether the text was stored; a failed save shows the old value again. */
  onSave(text: string): Promise<boolean>;
}

export function EditableValue({ label, value, emptyLabel, shown, mono, copy = true, flash, onSave }: EditableValueProps) {
  const [editing, setEditing] = useState(false);
  const [text, setText] = useState(value ?? '');
  const input = useRef<HTMLInputElement>(null);
  const restoring = useRef(false);

  useEffect(() => {
    if (!editing) setText(value ?? '');
  }, [value, editing]);
  useEffect(() => {
    if (editing) input.current?.select();
  }, [editing]);

  const leave = () => {
    setEditing(false);
    if (restoring.current) {
      restoring.current = false;
      setText(value ?? '');
      return;
    }
    const next = text.trim();
    if (next === (value ?? '').trim()) return;
    void onSave(next).then((saved) => {
      if (!saved) setText(value ?? '');
    });
  };

  if (editing) {
    return (
      <input
        ref={input}
        className={`kit-input rel-value-input${mono ? ' is-mono' : ''}`}
        aria-label={label}
        value={text}
        autoFocus
        onChange={(event) => setText(event.target.value)}
        onBlur={leave}
        onKeyDown={(event) => {
          if (event.key === 'Enter') input.current?.blur();
          if (event.key === 'Escape') {
            event.stopPropagation();
            restoring.current = true;
            input.current?.blur();
          }
        }}
      />
    );
  }
  if (!value) {
    return (
      <button type="button" className="rel-value-empty" onClick={() => setEditing(true)}>
        {emptyLabel}
      </button>
    );
  }
  return (
    <span className="rel-value">
      <button
        type="button"
        className={`rel-value-text${mono ? ' is-mono' : ''}`}
        aria-label={translate('{label}: {value} — edit', { label, value })}
        onClick={() => setEditing(true)}
      >
        {shown ?? value}
      </button>
      {copy && <CopyButton value={value} label={label} message={flash} variant="icon" />}
    </span>
  );
}
