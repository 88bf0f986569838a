// The lengths text of a track: typed, saved on leaving, copied.
import { translate } from '../../i18n';
import { CopyButton } from '../../kit/CopyButton';
import { useInlineEdit } from '../../kit/useInlineEdit';

export function LengthsEditor({ text, busy, onSave, toast }: { text: string; busy?: boolean; onSave(text: string): Promise<unknown>; toast(message: string): void }) {
  const edit = useInlineEdit({ stored: text, save: onSave });
  const typed = edit.value;
  return (
    <div className="files-lengths">
      <input
        className="kit-input files-lengths-input"
        value={typed}
        placeholder={translate('Add lengths, e.g. 2:49…')}
        aria-label={translate('Lengths')}
        disabled={busy}
        onChange={(event) => edit.change(event.target.value)}
        onKeyDown={edit.onKeyDown}
        onBlur={edit.leave}
      />
      <CopyButton value={typed} label={translate('lengths')} message={toast} variant="icon" />
    </div>
  );
}
