// A Library cell of a track's project folder, project file or versions folder:
// a button that opens the path, inert while the files are off or the brush paints.
import { useContext } from 'react';
import { translate } from '../../i18n';
import { WindowCommandsContext } from '../../window/windowCommands';
import { openPathOrWarn } from './openPathOrWarn';
import type { PathCellInfo } from './pathCellInfo';
import './pathCell.css';

/** The cell of `pathCellInfo`; the row's own click does not follow it. */
export function PathCell({ info, brushOn }: { info: PathCellInfo; brushOn: boolean }) {
  const commands = useContext(WindowCommandsContext);
  const [firstLine] = info.hover.split('\n');
  const inert = info.off !== null || brushOn;
  const tip = info.off ? `${firstLine}\n${info.off}` : info.hover;
  const label = [info.off ? `${info.label}. ${info.off}` : info.label, brushOn ? translate('Brush is on.') : ''].filter(Boolean).join(' ');
  return (
    <button
      type="button"
      className={`path-cell${info.off ? ' is-off' : ''}${info.file ? ' is-file' : ''}`}
      aria-label={label}
      aria-disabled={inert}
      data-tip={tip}
      title={tip}
      onClick={(event) => {
        event.stopPropagation();
        if (!inert) void openPathOrWarn(info.path, (message) => commands?.flash(message));
      }}
    >
      {info.name}
    </button>
  );
}
