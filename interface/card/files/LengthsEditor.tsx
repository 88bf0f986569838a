// The lengths text of a track: typed, saved on leaving, copied.
import { useEffect, useState } from 'react';
import { translate } from '../../i18n';
import { CopyButton } from '../../kit/CopyButton';

export function LengthsEditor({ text, busy, onSave, toast }: { text: string; busy?: boolean; onSave(text: string): void; toast(message: string): void }) {
  const [typed, setTyped] = useState(text);
  useEffect(() => setTyped(text), [text]);
  return (
    <div className="files-lengths">
      <input
        className="kit-input files-lengths-input"
        value={typed}
        placeholder={translate('Add lengths, e.g. 2:49…')}
        aria-label={translate('Lengths')}
        disabled={busy}
        onChange={(event) => setTyped(event.target.value)}
        onKeyDown={(event) => event.key === 'Enter' && event.currentTarget.blur()}
        onBlur={() => typed.trim() !== text.trim() && onSave(typed)}
      />
      <CopyButton value={typed} label={translate('lengths')} message={toast} variant="icon" />
    </div>
  );
}
