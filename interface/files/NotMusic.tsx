// What the folder window leaves out as not music, by why, with a few examples each.
import { translate, translatePlural } from '../i18n';
import { baseName, parentDir } from '../scan/paths';
import type { FolderScanLoaded } from './folderScanRead';

const EXAMPLES = 3;

/** Up to three examples from different folders. */
function examplesOf(paths: readonly string[]): string[] {
  const seen = new Set<string>();
  const examples: string[] = [];
  for (const path of paths) {
    const folder = parentDir(path);
    if (seen.has(folder)) continue;
    seen.add(folder);
    examples.push(baseName(path));
    if (examples.length === EXAMPLES) break;
  }
  return examples;
}

export function NotMusic({ loaded }: { loaded: FolderScanLoaded }) {
  const byReason = (why: string) => loaded.skipped.filter((skip) => skip.why === why).map((skip) => skip.path);
  const rows: { key: string; title: string; note: string; paths: string[] }[] = [];
  const library = byReason('library');
  if (library.length > 0) rows.push({ key: 'library', title: translatePlural(library.length, '{n} sound in sample libraries', '{n} sounds in sample libraries'), note: translate('Splice, Loopcloud, Sounds and Sample Library folders inside your projects.'), paths: library });
  const sample = byReason('sample');
  if (sample.length > 0) rows.push({ key: 'sample', title: translatePlural(sample.length, '{n} sound in project folders', '{n} sounds in project folders'), note: translate('Not named after any track in that folder: samples and recordings.'), paths: sample });
  const take = byReason('take');
  if (take.length > 0) rows.push({ key: 'take', title: translatePlural(take.length, '{n} recording', '{n} recordings'), note: translate('Recorded takes and freeze files your DAW keeps beside the project.'), paths: take });
  const backup = byReason('backup');
  if (backup.length > 0) rows.push({ key: 'backup', title: translatePlural(backup.length, '{n} backup', '{n} backups'), note: translate('Older copies of a project, kept by your DAW.'), paths: backup });
  const copies = loaded.model.duplicates;
  return (
    <>
      <p className="fscan-lead">{translate('These files are in the folder, but they are not tracks. quillmar leaves them out.')}</p>
      <ul className="fscan-rows">
        {rows.map((row) => (
          <li key={row.key} className="fscan-row">
            <div className="fscan-row-head">
              <span className="fscan-row-title">{row.title}</span>
            </div>
            <p className="fscan-row-note">{row.note}</p>
            <p className="fscan-row-examples">{examplesOf(row.paths).join(', ')}</p>
          </li>
        ))}
        {copies > 0 && (
          <li className="fscan-row">
            <div className="fscan-row-head">
              <span className="fscan-row-title">{translatePlural(copies, '{n} copy', '{n} copies')}</span>
            </div>
            <p className="fscan-row-note">{translate('Files like “Night Drive copy.wav”: the same file twice, kept out of the versions.')}</p>
          </li>
        )}
      </ul>
      <p className="fscan-lead">{translate('If one of them is a track after all, drop its folder on the track’s card.')}</p>
    </>
  );
}
