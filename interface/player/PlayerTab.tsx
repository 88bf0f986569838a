import { translate } from '../i18n/translate';
import { shortcutKeysOf } from './playerKeys';
import { playerStore } from './playerStore';
import { usePlayerState } from './usePlayerState';

/** The tab on the bar's edge that slides it away and back. */
export function PlayerTab({ hidden, leaving }: { hidden: boolean; leaving: boolean }) {
  const playing = usePlayerState((s) => s.playing);
  const keys = shortcutKeysOf('hide-player');
  const text = hidden ? translate('Show the player') : translate('Hide the player');
  const label = keys ? `${text} (${keys})` : text;
  const classes = ['ply-tab', hidden && 'is-down', hidden && playing && 'is-playing', leaving && 'is-leaving'];
  return (
    <button
      type="button"
      className={classes.filter(Boolean).join(' ')}
      aria-label={label}
      aria-expanded={!hidden}
      data-tip={label}
      onClick={() => playerStore.toggleHidden()}
    >
      {hidden ? (
        <span className="ply-tab-bars" aria-hidden="true">
          <span />
          <span />
          <span />
        </span>
      ) : (
        <span className="ply-tab-grip" aria-hidden="true" />
      )}
    </button>
  );
}
