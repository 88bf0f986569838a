// A chip of the export's choices: pressed or not.
import type { ReactNode } from 'react';

export function ExportChip({ on, disabled, tip, onClick, children }: { on: boolean; disabled?: boolean; tip?: string; onClick(): void; children: ReactNode }) {
  return (
    <button
      type="button"
      className={`kit-chip${on ? ' is-on' : ''}`}
      aria-pressed={on}
      disabled={disabled}
      data-tip={tip}
      title={tip}
      onClick={onClick}
    >
      {children}
    </button>
  );
}
