// The side window: Fill or Focus, fed by the main window's messages.
import { ConfirmProvider } from '../kit/ConfirmProvider';
import { ContextMenuProvider } from '../kit/ContextMenu';
import type { SideMode } from '../shell/windowKind';
import { FillPane } from './FillPane';
import { FocusPane } from './FocusPane';
import { useSideData } from './useSideData';
import './side.css';

export function SideWindowApp({ mode }: { mode: SideMode }) {
  const { data, setStatus } = useSideData();
  // The last message's mode wins over the address the window opened with.
  const shown = data?.mode ?? mode;
  return (
    <ContextMenuProvider>
      <ConfirmProvider>
        <div className="side-window">{shown === 'fill' ? <FillPane data={data} /> : <FocusPane data={data} onSetStatus={setStatus} />}</div>
      </ConfirmProvider>
    </ContextMenuProvider>
  );
}
