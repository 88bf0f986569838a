// The main window's part in updates: the schedule runs while the window
// lives, and the dialog shows the update it announces.
import { useEffect, useState } from 'react';
import type { UpdateInfo } from './updateCommands';
import { UpdateDialog } from './UpdateDialog';
import { onUpdateAvailable, startUpdateChecks } from './updateSchedule';

export function MainWindowUpdates() {
  const [update, setUpdate] = useState<UpdateInfo | null>(null);

  useEffect(() => {
    const unregister = onUpdateAvailable(setUpdate);
    const stop = startUpdateChecks();
    return () => {
      stop();
      unregister();
    };
  }, []);

  return update ? <UpdateDialog key={update.version} update={update} onClose={() => setUpdate(null)} /> : null;
}
