import { translate } from '../i18n/translate';
import { isWindows } from '../shell/platform';
import { callCommand } from '../shell/host';
import { parentDir } from '../scan/paths';
import type { PlayerState } from './playerState';
import { useCutOff } from './useCutOff';

function NoteLine({ className, text }: { className: string; text: string }) {
  const line = useCutOff<HTMLSpanElement>();
  return (
    <span ref={line.ref} className={className} data-tip={line.cut ? text : undefined} onPointerEnter={line.measure}>
      {text}
    </span>
  );
}

/** Why the file does not play, in place of the waveform, with what the user can do about it. */
export function PlayerNote({ s, onFindFile }: { s: PlayerState; onFindFile: (trackId: string) => void }) {
  const problem = s.problem;
  if (!problem) return null;
  const item = s.items[s.index];
  let first: string;
  let second: string;
  let action: { label: string; run: () => void } | null = null;
  if (problem.kind === 'drive') {
    first = translate('The drive “{drive}” is not connected.', { drive: problem.drive });
    second = translate('Plug it in and press play. The link stays.');
  } else if (problem.kind === 'moved') {
    first = translate('This file is not where it was.');
    second = translate('The drive is here. The file was moved.');
    const trackId = s.trackId;
    if (trackId) action = { label: translate('Find file…'), run: () => onFindFile(trackId) };
  } else {
    first = translate('Can’t play this file.');
    second = problem.file;
    if (item) {
      action = {
        label: isWindows ? translate('Show in Explorer') : translate('Show in folder'),
        // The folder, not the file: a file the player cannot read may not open either.
        run: () => void callCommand('reveal_path', { path: parentDir(item.path) }).catch(() => {}),
      };
    }
  }
  return (
    <div className={`ply-note is-${problem.kind}`} role="status" aria-live="polite">
      <span className="ply-note-text">
        <NoteLine className="ply-note-first" text={first} />
        <NoteLine className="ply-note-second" text={second} />
      </span>
      {action && (
        <button type="button" className="kit-button" onClick={action.run}>
          {action.label}
        </button>
      )}
    </div>
  );
}
