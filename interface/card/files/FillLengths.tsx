// The Files zone in the Fill window: the lengths to paste, and each
// version's length when more than one has one.
import { translate } from '../../i18n';
import { copyText } from '../../kit/copyText';
import { FieldRow } from '../../kit/FieldRow';
import type { FileRowWithPath } from './filesLayout';
import { versionLabel } from './versionOrder';

export function FillLengths({ lengths, versions, title, toast }: { lengths: string; versions: readonly FileRowWithPath[]; title: string; toast(text: string): void }) {
  const timed = versions.filter((row) => (row.duration?.trim() ?? '') !== '');
  const text = lengths.trim();
  const name = translate('Lengths');
  return (
    <>
      <FieldRow label={name} copyValue={text} onCopy={() => void copyText(text, translate('lengths'), toast)}>
        <span className={text ? 'card-plain' : 'card-plain files-fill-empty'}>{text || translate('No lengths yet')}</span>
      </FieldRow>
      {timed.length > 1 &&
        timed.map((row) => {
          const label = versionLabel(row.label, row.file, title) || translate('Version');
          const length = row.duration!.trim();
          return (
            <FieldRow key={row.id} label={label} copyValue={length} onCopy={() => void copyText(length, label, toast)}>
              <span className="card-plain">{length}</span>
            </FieldRow>
          );
        })}
    </>
  );
}
