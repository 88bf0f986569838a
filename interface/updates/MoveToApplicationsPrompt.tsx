// Offered at the main window's start when quillmar runs from outside its
// install folder: move it there (or open the newer copy already there), or
// go on with this copy.
import { useRef, useState } from 'react';
import type { InstallPlace } from './installPlace';
import { translate } from '../i18n/translate';
import { DialogFrame, DialogTitle } from '../kit/DialogFrame';
import { callCommand } from '../shell/host';
import { isInstalledNewer } from './installedCopy';
import './updates.css';

export function MoveToApplicationsPrompt({ place, onSkip }: { place: InstallPlace; onSkip(): void }) {
  const mainButton = useRef<HTMLButtonElement>(null);
  const [moving, setMoving] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const newer = isInstalledNewer(place.installed_version, place.version);

  const move = () => {
    setMoving(true);
    setFailure(null);
    // The process ends once the copy runs: success never answers.
    callCommand('move_to_applications')
      .catch((error: unknown) => setFailure(String(error)))
      .finally(() => setMoving(false));
  };

  const title = newer ? translate('A newer quillmar is in your install folder') : translate('Move quillmar to your install folder');
  return (
    <DialogFrame role="alertdialog" className="move-prompt" marker="move-prompt" label={title} initialFocus={mainButton} keys={{}}>
      <DialogTitle>{title}</DialogTitle>
      <div className="kit-dialog-body">
        <p className="kit-dialog-message">
          {newer
            ? translate('This copy is older. Open the one in your install folder.')
            : translate('This is how you get updates.')}
        </p>
        {failure !== null && (
          <div role="alert">
            <p className="kit-dialog-message move-prompt-error">{translate('Couldn’t move quillmar.')}</p>
            <p className="kit-dialog-note">
              {`${failure} ${translate('Copy the quillmar folder into ~/.local/opt yourself, then open it from there.')}`}
            </p>
          </div>
        )}
      </div>
      <div className="kit-dialog-buttons">
        <button type="button" className="kit-button" disabled={moving} onClick={onSkip}>
          {translate('Not now')}
        </button>
        <button ref={mainButton} type="button" className="kit-button is-accent" disabled={moving} onClick={move}>
          {moving ? translate('Moving…') : newer ? translate('Open it') : translate('Move to install folder')}
        </button>
      </div>
    </DialogFrame>
  );
}
