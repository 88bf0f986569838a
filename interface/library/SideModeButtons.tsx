// The "Modes" group of the Library: Focus and Fill, each pressed while its
// side window is open.
import { translate } from '../i18n';

export type SideMode = 'fill' | 'focus';

export function SideModeButtons({ sideMode, onToggle }: { sideMode: SideMode | null; onToggle(mode: SideMode): void }) {
  return (
    <div className="library-modes" role="group" aria-label={translate('Modes')}>
      <button
        type="button"
        className="kit-button"
        aria-pressed={sideMode === 'focus'}
        aria-label={sideMode === 'focus' ? translate('Close the focus window') : translate('Open the focus window')}
        title={sideMode === 'focus' ? translate('Close the focus window') : translate('Focus — a list and a few platforms, in a small window of its own')}
        onClick={() => onToggle('focus')}
      >
        {translate('Focus')}
      </button>
      <button
        type="button"
        className="kit-button"
        aria-pressed={sideMode === 'fill'}
        aria-label={sideMode === 'fill' ? translate('Close the fill window') : translate('Open the fill window')}
        title={sideMode === 'fill' ? translate('Close the fill window') : translate('Fill — the open track’s values, one click from the form in your browser')}
        onClick={() => onToggle('fill')}
      >
        {translate('Fill')}
      </button>
    </div>
  );
}
