// The Your details tab: the lines upload forms ask for that are not about a
// track. Leaving an input saves every line.
import { useState } from 'react';
import { inSentence } from '../format/inSentence';
import { translate } from '../i18n/translate';
import { loadDetailLines, newDetailId, saveDetailLines, type DetailLine } from './yourDetails';

export function YourDetailsTab({ flash }: { flash(text: string): void }) {
  const [lines, setLines] = useState<DetailLine[]>(loadDetailLines);

  const save = (next: DetailLine[]) => {
    setLines(next);
    if (!saveDetailLines(next)) flash(translate('Couldn’t save your details'));
  };
  const edit = (id: string, change: Partial<DetailLine>) => setLines((was) => was.map((line) => (line.id === id ? { ...line, ...change } : line)));

  return (
    <div className="settings-tab">
      <p className="settings-hint">
        {translate(
          'What upload forms ask for that isn’t about a track — your artist name, publisher, PRO codes. Fill them in once: in fill mode they sit at the top of the track card, and one click pastes them. Rename, remove or add lines to match the forms you fill.',
        )}
      </p>
      <div className="kit-stack">
        {lines.map((line) => {
          const named = line.label.trim();
          return (
            <div key={line.id} className="settings-detail-row">
              <input
                className="kit-input settings-detail-label"
                value={line.label}
                placeholder={translate('Name of the line')}
                aria-label={translate('Line name')}
                onChange={(event) => edit(line.id, { label: event.target.value })}
                onBlur={() => save(lines)}
              />
              <input
                className="kit-input settings-detail-value"
                value={line.value}
                placeholder={translate('Your {label}', { label: named ? inSentence(named) : translate('value') })}
                aria-label={named || translate('value')}
                onChange={(event) => edit(line.id, { value: event.target.value })}
                onBlur={() => save(lines)}
                onKeyDown={(event) => {
                  if (event.key === 'Enter') event.currentTarget.blur();
                }}
              />
              <button
                type="button"
                className="kit-icon-button"
                aria-label={named ? translate('Remove {label}', { label: named }) : translate('Remove this line')}
                data-tip={translate('Remove line')}
                onClick={() => save(lines.filter((other) => other.id !== line.id))}
              >
                <svg className="pq-icon" viewBox="0 0 16 16" aria-hidden="true">
                  <path d="M4 4l8 8M12 4l-8 8" />
                </svg>
              </button>
            </div>
          );
        })}
      </div>
      <button type="button" className="kit-button" onClick={() => save([...lines, { id: newDetailId(), label: '', value: '' }])}>
        {translate('New line')}
      </button>
    </div>
  );
}
