// Asking before a copy takes the catalogue's place: when it was taken, how
// old it is, where it lies and on which computer.
import { translate } from '../i18n/translate';
import { formatAgo, formatDateTime } from '../format/dates';
import { lastSegment, shortenPath } from '../format/paths';
import { formatBytes } from '../format/sizes';
import { ConfirmDialog } from '../kit/ConfirmDialog';
import { slugName, type BackupEntry } from './copies';

export interface RestoreConfirmDialogProps {
  entry: BackupEntry;
  mirrorFolder: string | null;
  busy: boolean;
  onCancel(): void;
  onConfirm(): void;
}

const PICKED_PATH_LIMIT = 38;

function placeText(entry: BackupEntry, mirrorFolder: string | null): string {
  if (entry.place === 'local') return translate('on this computer');
  if (entry.place === 'file') return shortenPath(entry.path, PICKED_PATH_LIMIT);
  return mirrorFolder ? lastSegment(mirrorFolder) : translate('your folder');
}

export function RestoreConfirmDialog({ entry, mirrorFolder, busy, onCancel, onConfirm }: RestoreConfirmDialogProps) {
  const when = formatDateTime(entry.when);
  const facts = [formatAgo(entry.when), formatBytes(entry.size), placeText(entry, mirrorFolder)];
  if (entry.device !== '') facts.push(translate('taken on {name}', { name: slugName(entry.device) }));
  const message =
    entry.place === 'file'
      ? translate('This file was checked and it is a quillmar catalog. It takes the place of your catalog, and quillmar restarts. Everything added or changed since {when} will not be in it.', { when })
      : translate('This backup takes the place of your catalog, and quillmar restarts. Everything added or changed since {when} will not be in it.', { when });
  return (
    <ConfirmDialog
      title={translate('Restore this backup?')}
      label={translate('Restore a backup')}
      className="backups-restore"
      confirmLabel={busy ? translate('Restoring…') : translate('Restore and restart')}
      danger={false}
      busy={busy}
      initialFocus="cancel"
      onCancel={() => {
        if (!busy) onCancel();
      }}
      onConfirm={onConfirm}
    >
      <p className="backups-restore-when">{when}</p>
      <p className="backups-restore-facts">{facts.join(' · ')}</p>
      <p className="kit-dialog-message">{message}</p>
      <p className="kit-dialog-note">{translate('Your catalog as it is right now is backed up first, so this can be walked back.')}</p>
    </ConfirmDialog>
  );
}
