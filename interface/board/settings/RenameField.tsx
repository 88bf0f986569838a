// A name edited in place in a settings row: what was typed is offered once
// the field is left, unless it is empty or the name as shown; Enter leaves the
// field, Escape drops what was typed.
import { useState, type Ref } from 'react';

export interface RenameFieldProps {
  shown: string;
  label: string;
  className: string;
  inputRef?: Ref<HTMLInputElement>;
  onRename(typed: string): void;
}

export function RenameField({ shown, label, className, inputRef, onRename }: RenameFieldProps) {
  const [name, setName] = useState<string | null>(null);
  return (
    <input
      ref={inputRef}
      className={className}
      value={name ?? shown}
      aria-label={label}
      onChange={(event) => setName(event.target.value)}
      onKeyDown={(event) => {
        if (event.key === 'Enter') event.currentTarget.blur();
        if (event.key === 'Escape') {
          event.stopPropagation();
          setName(null);
        }
      }}
      onBlur={() => {
        const typed = (name ?? '').trim();
        setName(null);
        if (name !== null && typed !== '' && typed !== shown.trim()) onRename(typed);
      }}
    />
  );
}
