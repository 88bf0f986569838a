// The main window's part in updates: the schedule runs while the window
// lives, and the dialog shows the update it announces once it has the turn
// (never over the usage question).
import { useEffect, useState } from 'react';
import type { ModalTurn } from '../window/modalTurn';
import type { UpdateInfo } from './updateCommands';
import { UpdateDialog } from './UpdateDialog';
import { onUpdateAvailable, startUpdateChecks } from './updateSchedule';

export function MainWindowUpdates({ turn }: { turn: ModalTurn }) {
  const [update, setUpdate] = useState<UpdateInfo | null>(null);
  const { holder, claim, release } = turn;

  useEffect(() => {
    const unregister = onUpdateAvailable(setUpdate);
    const stop = startUpdateChecks();
    return () => {
      stop();
      unregister();
    };
  }, []);

  useEffect(() => {
    if (update && holder === null) claim('update');
  }, [update, holder, claim]);

  if (!update || holder !== 'update') return null;
  const close = () => {
    setUpdate(null);
    release('update');
  };
  return <UpdateDialog key={update.version} update={update} onClose={close} />;
}
