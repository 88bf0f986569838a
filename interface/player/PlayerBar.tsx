import { useLayoutEffect, useRef, type CSSProperties } from 'react';
import { formatClock } from '../format/durations';
import { translate } from '../i18n/translate';
import { PlayerIcon, PlayerSpinner } from './PlayerIcons';
import { PlayerNote } from './PlayerNote';
import { shortcutKeysOf, type PlayerCommand } from './playerKeys';
import { playerStore } from './playerStore';
import { currentItem, type PlayerState } from './playerState';
import { useCutOff } from './useCutOff';
import { useElementWidth } from './useElementWidth';
import { usePlayerState } from './usePlayerState';
import { VersionChooser } from './VersionChooser';
import { WaveformSlider } from './WaveformSlider';

/** Below this width the bar drops the track buttons and the volume slider. */
const NARROW_BELOW = 1000;

/** A text with the command's keys after it, when it has keys. */
function withKeys(text: string, command: PlayerCommand): string {
  const keys = shortcutKeysOf(command);
  return keys ? `${text} (${keys})` : text;
}

function TrackStep({ direction }: { direction: 1 | -1 }) {
  // The neighbour follows the queue and the current track, both of which the state's change announces.
  usePlayerState((s) => s.trackId);
  const neighbour = playerStore.neighbour(direction);
  const title = neighbour === null ? null : playerStore.neighbourTitle(direction);
  const previous = direction === -1;
  let tip: string;
  if (neighbour === null) tip = previous ? translate('No track above') : translate('No track below');
  else if (title) tip = previous ? translate('Previous track: {name}', { name: title }) : translate('Next track: {name}', { name: title });
  else tip = previous ? translate('Previous track') : translate('Next track');
  const label = withKeys(previous ? translate('Previous track') : translate('Next track'), previous ? 'prev-track' : 'next-track');
  return (
    <button
      type="button"
      className="ply-button ply-step"
      aria-label={label}
      data-tip={tip}
      disabled={neighbour === null}
      onClick={() => void playerStore.stepTrack(direction)}
    >
      <PlayerIcon name={previous ? 'previous' : 'next'} />
    </button>
  );
}

function TrackTitle({ s, onShowTrack }: { s: PlayerState; onShowTrack: (trackId: string) => void }) {
  const title = useCutOff<HTMLButtonElement>();
  if (!s.trackId) return <span className="ply-title is-empty">{translate('Nothing to play')}</span>;
  const trackId = s.trackId;
  return (
    <button
      ref={title.ref}
      type="button"
      className="ply-title"
      data-tip={title.cut ? `${s.title}\n${translate('Click to show this track.')}` : translate('Show this track')}
      onPointerEnter={title.measure}
      onFocus={title.measure}
      onClick={() => onShowTrack(trackId)}
    >
      {s.title}
    </button>
  );
}

/** The strip at the bottom of the main window: transport, title, waveform, versions, loop and volume. */
export function PlayerBar({
  onShowTrack,
  onFindFile,
  leaving,
}: {
  onShowTrack: (trackId: string) => void;
  onFindFile: (trackId: string) => void;
  leaving: boolean;
}) {
  const live = usePlayerState((s) => s);
  // A leaving bar keeps showing what it showed.
  const last = useRef(live);
  if (!leaving) last.current = live;
  const s = leaving ? last.current : live;
  const bar = useRef<HTMLElement>(null);
  const width = useElementWidth(bar);
  const narrow = width > 0 && width < NARROW_BELOW;
  useLayoutEffect(() => {
    if (bar.current) bar.current.inert = leaving;
  }, [leaving]);

  const item = currentItem(s);
  const problem = s.problem;
  const moved = problem?.kind === 'moved';
  const version = item ? `, ${item.label}` : '';
  const playLabel = s.playing
    ? translate('Pause {title}{version}', { title: s.title, version })
    : translate('Play {title}{version}', { title: s.title, version });
  const playTip = moved ? translate('Find the file to play') : withKeys(s.playing ? translate('Pause') : translate('Play'), 'play-pause');
  const end = s.duration || item?.secs;
  const silent = s.muted || s.volume === 0;
  const percent = Math.round(s.volume * 100);
  const trackId = s.trackId;

  const closePlayer = () => {
    playerStore.close();
    const row = trackId ? document.querySelector<HTMLElement>(`.track-row[data-track-id="${CSS.escape(trackId)}"]`) : null;
    (row ?? document.querySelector<HTMLElement>('main'))?.focus({ preventScroll: true });
  };

  const classes = ['ply', narrow && 'is-narrow', problem && `has-${problem.kind}`, leaving && 'is-leaving'];
  return (
    <section
      ref={bar}
      className={classes.filter(Boolean).join(' ')}
      aria-label={translate('Player')}
    >
      <div className="ply-transport">
        {!narrow && <TrackStep direction={-1} />}
        <button
          type="button"
          className={`ply-button ply-play${moved || !trackId ? ' is-off' : ''}${s.loading ? ' is-loading' : ''}`}
          aria-label={playLabel}
          aria-keyshortcuts={shortcutKeysOf('play-pause') ?? undefined}
          data-tip={playTip}
          disabled={moved || !trackId}
          onClick={() => void playerStore.toggle()}
        >
          {s.loading ? <PlayerSpinner /> : <PlayerIcon name={s.playing ? 'pause' : 'play'} />}
        </button>
        {!narrow && <TrackStep direction={1} />}
      </div>

      <TrackTitle s={s} onShowTrack={onShowTrack} />

      <div className="ply-slot">
        {problem ? (
          <PlayerNote s={s} onFindFile={onFindFile} />
        ) : (
          <>
            <span className="ply-time">{formatClock(s.position)}</span>
            <WaveformSlider s={s} />
            <span className="ply-time is-end">{end ? formatClock(end) : '–:––'}</span>
          </>
        )}
      </div>

      {item && <VersionChooser s={s} hint={shortcutKeysOf('next-version')} />}

      <div className="ply-tools">
        <button
          type="button"
          className={`ply-button ply-loop${s.loop ? ' is-on' : ''}`}
          aria-label={translate('Loop')}
          aria-pressed={s.loop}
          data-tip={s.loop ? translate('Loop is on') : translate('Loop')}
          disabled={problem?.kind === 'drive' || moved}
          onClick={() => playerStore.toggleLoop()}
        >
          <PlayerIcon name="loop" />
        </button>
        <button
          type="button"
          className="ply-button ply-mute"
          aria-label={s.muted ? translate('Sound on') : translate('Mute')}
          data-tip={s.muted ? translate('Sound on') : translate('Mute')}
          onClick={() => playerStore.toggleMute()}
        >
          <PlayerIcon name={silent ? 'muted' : 'sound'} />
        </button>
        {!narrow && (
          <input
            type="range"
            className="ply-volume"
            min={0}
            max={100}
            step={1}
            value={percent}
            aria-label={translate('Volume')}
            aria-valuetext={
              s.muted ? translate('{n} percent, muted', { n: percent }) : translate('{n} percent', { n: percent })
            }
            style={{ '--ply-volume-fill': `${s.muted ? 0 : percent}%` } as CSSProperties}
            onChange={(event) => playerStore.setVolume(Number(event.currentTarget.value) / 100)}
          />
        )}
        <button
          type="button"
          className="ply-button ply-close"
          aria-label={translate('Stop and close the player')}
          data-tip={translate('Stop and close the player')}
          onClick={closePlayer}
        >
          <PlayerIcon name="close" />
        </button>
      </div>
    </section>
  );
}
