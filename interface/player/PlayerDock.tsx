import './player.css';
import { useEffect, useState } from 'react';
import { onDisksChanged } from '../files/disksChanged';
import { currentWindow } from '../shell/host';
import { PlayerBar } from './PlayerBar';
import { PlayerProgressLine } from './PlayerProgressLine';
import { PlayerTab } from './PlayerTab';
import { playerStore } from './playerStore';
import { isMotionReduced } from '../kit/motion';
import { usePlayerState } from './usePlayerState';

/** How long the bar takes to slide out. */
const LEAVE_MS = 180;

/** The whole player area of the main window: the bar, its tab and the line shown while it is away. */
export function PlayerDock({
  onShowTrack,
  onFindFile,
}: {
  onShowTrack: (trackId: string) => void;
  onFindFile: (trackId: string) => void;
}) {
  const shown = usePlayerState((s) => s.shown);
  const hidden = usePlayerState((s) => s.hidden);
  const visible = shown && !hidden;
  const [leaving, setLeaving] = useState(false);

  useEffect(() => {
    document.body.classList.toggle('has-player', shown);
    document.body.classList.toggle('is-player-hidden', shown && hidden);
  }, [shown, hidden]);
  useEffect(
    () => () => {
      document.body.classList.remove('has-player', 'is-player-hidden');
    },
    [],
  );

  // Drives come and go and the window comes back to the front: the file may be back, or gone.
  useEffect(() => {
    const recheck = () => void playerStore.recheck();
    const stopFocus = currentWindow().onFocusChanged((focused) => focused && recheck());
    const stopDisks = onDisksChanged(recheck);
    return () => {
      stopFocus();
      stopDisks();
    };
  }, []);

  // The bar that goes away keeps rendering while it slides out, from the very render it goes.
  const [wasVisible, setWasVisible] = useState(visible);
  if (wasVisible !== visible) {
    setWasVisible(visible);
    setLeaving(wasVisible && !visible && !isMotionReduced());
  }
  useEffect(() => {
    if (!leaving) return;
    const timer = setTimeout(() => setLeaving(false), LEAVE_MS);
    return () => clearTimeout(timer);
  }, [leaving]);

  if (!shown && !leaving) return null;
  return (
    <div className="ply-dock">
      {shown && hidden && <PlayerProgressLine />}
      {(visible || leaving) && <PlayerBar onShowTrack={onShowTrack} onFindFile={onFindFile} leaving={leaving && !visible} />}
      <PlayerTab hidden={hidden} leaving={!shown} />
    </div>
  );
}
