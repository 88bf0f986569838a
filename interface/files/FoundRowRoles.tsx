// A finding's files under its row of the folder window, each with its role.
import type { TrackFinding } from '../scan/records';
import { FoundRow } from './FolderScanRows';

export function FoundRowRoles({ finding, onFlash }: { finding: TrackFinding; onFlash(message: string): void }) {
  return (
    <ul className="fscan-rows is-inner">
      <FoundRow title={finding.title} files={finding.files} onFlash={onFlash} />
    </ul>
  );
}
