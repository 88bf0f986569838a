// The export file's settings: the separator, the UTF-8 mark and the formula guard.
import { translate } from '../i18n/translate';
import type { ExportDelimiter, ExportOptions } from './exportOptions';
import { ExportSection } from './ExportSection';

const separators: ReadonlyArray<{ value: ExportDelimiter; name(): string; hint(): string }> = [
  { value: ',', name: () => translate('Comma'), hint: () => translate('The format’s own default') },
  { value: ';', name: () => translate('Semicolon'), hint: () => translate('What Excel expects in most of Europe') },
  { value: '\t', name: () => translate('Tab'), hint: () => translate('Pastes straight into a sheet') },
];

export function FileSettings({ options, onChange }: { options: ExportOptions; onChange(change: Partial<ExportOptions>): void }) {
  const safety: ReadonlyArray<{ key: 'bom' | 'guard'; name: string; hint: string }> = [
    { key: 'bom', name: translate('UTF-8 mark for Excel'), hint: translate('Without it, Excel on Windows opens non-Latin titles as mojibake') },
    { key: 'guard', name: translate('Protect from formulas'), hint: translate('A title starting with = or + would otherwise run as a formula') },
  ];
  return (
    <div className="export-file-settings">
      <ExportSection title={translate('Separator')}>
        <div className="export-options" role="radiogroup" aria-label={translate('Separator')}>
          {separators.map((separator) => (
            <button
              key={separator.name()}
              type="button"
              role="radio"
              aria-checked={options.delimiter === separator.value}
              className={`export-option${options.delimiter === separator.value ? ' is-on' : ''}`}
              onClick={() => onChange({ delimiter: separator.value })}
            >
              <span className="export-option-name">{separator.name()}</span>
              <span className="export-option-hint">{separator.hint()}</span>
            </button>
          ))}
        </div>
      </ExportSection>
      <ExportSection title={translate('Safety')}>
        {safety.map((item) => (
          <label key={item.key} className="export-column-row">
            <span className="export-column-name">{item.name}</span>
            <span className="export-column-note">{item.hint}</span>
            <button
              type="button"
              role="switch"
              className="kit-switch"
              aria-checked={options[item.key]}
              aria-label={item.name}
              onClick={() => onChange({ [item.key]: !options[item.key] })}
            />
          </label>
        ))}
      </ExportSection>
    </div>
  );
}
