// The Files zone's group of upload masters, folded until asked.
import { translate } from '../../i18n';
import { baseName } from '../../scan/paths';
import type { PresenceOf } from './filePresence';
import type { FileRowWithPath, FilesLayout } from './filesLayout';
import { archivePattern } from '../../scan/projects';
import { toggleText, type RowRender } from './filesTreeRows';
import { GroupLine } from './GroupLine';

export function MastersGroup({ layout, presence, open, onToggle, row, toast }: { layout: FilesLayout; presence: PresenceOf; open: boolean; onToggle(): void; row: RowRender; toast(text: string): void }) {
  const masters = layout.masters!;
  const gone = masters.files.filter((file) => presence(file.path) !== 'here').length;
  const base = masters.folder ?? '';
  const byFolder = new Map<string, FileRowWithPath[]>();
  for (const file of masters.files) {
    const rest = base && file.path.startsWith(`${base}/`) ? file.path.slice(base.length + 1) : baseName(file.path);
    const heading = rest.includes('/') ? rest.split('/')[0] : '';
    byFolder.set(heading, [...(byFolder.get(heading) ?? []), file]);
  }
  return (
    <div className="files-group">
      <GroupLine
        name={translate('Upload masters')}
        folder={masters.folder}
        top={layout.top}
        count={masters.files.length}
        caption={gone > 0 ? translate('{n} missing', { n: gone }) : undefined}
        mark={gone === 0 ? translate('All upload masters in place') : undefined}
        toast={toast}
      >
        <button type="button" className="kit-link files-toggle" aria-expanded={open} onClick={onToggle}>
          {toggleText(translate('Upload masters'))}
        </button>
      </GroupLine>
      {open &&
        [...byFolder].map(([heading, files]) => (
          <div key={heading} className="files-masters">
            {heading && <div className="files-masters-heading">{heading}</div>}
            <ul className="files-rows">
              {files.map((file) =>
                row(file, file.file ?? baseName(file.path), archivePattern.test(file.path) ? null : [{ id: file.id, path: file.path, label: file.file ?? baseName(file.path), secs: null, kind: 'version' }]),
              )}
            </ul>
          </div>
        ))}
    </div>
  );
}
