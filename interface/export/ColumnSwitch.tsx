// A column of the export with its switch (or "always"), and what opens under it when on.
import type { ReactNode } from 'react';
import { translate } from '../i18n/translate';
import type { ExportColumn } from './exportColumns';

export function ColumnSwitch({ column, on, onChange, children }: { column: ExportColumn; on: boolean; onChange(on: boolean): void; children?: ReactNode }) {
  return (
    <div className="export-column">
      <label className="export-column-row" data-tip={column.locked ? undefined : translate('Include this in the file')}>
        <span className="export-column-name">{column.name}</span>
        {column.note && <span className="export-column-note">{column.note}</span>}
        {column.locked ? (
          <span className="export-column-always">{translate('always')}</span>
        ) : (
          <button
            type="button"
            role="switch"
            className="kit-switch"
            aria-checked={on}
            aria-label={translate('Include {name} in the file', { name: column.name })}
            onClick={() => onChange(!on)}
          />
        )}
      </label>
      {on && children}
    </div>
  );
}
