import { usePlayerState } from './usePlayerState';

/** The thin line that shows the position while the bar is away. */
export function PlayerProgressLine() {
  const fraction = usePlayerState((s) => (s.duration > 0 ? Math.min(1, s.position / s.duration) : 0));
  return (
    <div className="ply-progress" aria-hidden="true">
      <span className="ply-progress-done" style={{ transform: `scaleX(${fraction})` }} />
    </div>
  );
}
