// Asking for what pasting into other applications needs. On X11 there is no
// permission to grant: the request answers whether pasting can work.
import { translate } from '../i18n';
import { ConfirmDialog } from '../kit/ConfirmDialog';

export type PermissionAsk = 'first' | 'again';

export function FillPermissionDialog({ ask, onConfirm, onCancel }: { ask: PermissionAsk; onConfirm(): void; onCancel(): void }) {
  const first = ask === 'first';
  return (
    <ConfirmDialog
      title={first ? translate('Let quillmar paste into other apps') : translate('Linux still hasn’t allowed quillmar')}
      confirmLabel={first ? translate('Continue') : translate('Show the request again')}
      cancelLabel={translate('Not now')}
      danger={false}
      onConfirm={onConfirm}
      onCancel={onCancel}
    >
      <p className="kit-dialog-message">
        {first
          ? translate('Fill mode presses Ctrl+V for you in the app you came from. Linux allows that only on an X11 display whose server has the XTEST extension.')
          : translate('Check that your session runs on X11 (or XWayland) and that its server has the XTEST extension turned on, then try again.')}
      </p>
      <p className="kit-dialog-note">
        {first
          ? translate("quillmar presses Ctrl+V only when you click a value here. It doesn't read other apps.")
          : translate('Under Wayland without X, other apps can’t receive the keys quillmar presses.')}
      </p>
    </ConfirmDialog>
  );
}
