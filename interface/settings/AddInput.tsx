// A button that turns into an input: Enter or leaving with text adds it,
// Escape or leaving empty goes back to the button.
import { useState } from 'react';

export interface AddInputProps {
  button: string;
  placeholder: string;
  label: string;
  className?: string;
  onAdd(text: string): void;
}

export function AddInput({ button, placeholder, label, className, onAdd }: AddInputProps) {
  const [open, setOpen] = useState(false);
  const [text, setText] = useState('');
  const finish = (add: boolean) => {
    const trimmed = text.trim();
    setOpen(false);
    setText('');
    if (add && trimmed !== '') onAdd(trimmed);
  };
  if (!open)
    return (
      <button type="button" className={`kit-button settings-add ${className ?? ''}`} onClick={() => setOpen(true)}>
        + {button}
      </button>
    );
  return (
    <input
      className={`kit-input settings-add-input ${className ?? ''}`}
      autoFocus
      value={text}
      placeholder={placeholder}
      aria-label={label}
      onChange={(event) => setText(event.target.value)}
      onBlur={() => finish(true)}
      onKeyDown={(event) => {
        if (event.key === 'Enter') finish(true);
        else if (event.key === 'Escape') {
          event.preventDefault();
          finish(false);
        }
      }}
    />
  );
}
