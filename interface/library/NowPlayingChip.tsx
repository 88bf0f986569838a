// The header's pointer to the playing track while its row is scrolled out of
// view: beside the sort button, as much of it as the title cell has room for.
import { useLayoutEffect, useRef, useState } from 'react';
import { translate } from '../i18n';
import { chipPlacement, type ChipDirection, type ChipPlacement } from './nowPlaying';

function appZoom(): number {
  return parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--app-zoom')) || 1;
}

export function NowPlayingChip({ direction, title, onShow }: { direction: ChipDirection; title: string; onShow(): void }) {
  const chip = useRef<HTMLButtonElement>(null);
  const [placement, setPlacement] = useState<ChipPlacement | null>(null);

  useLayoutEffect(() => {
    const cell = chip.current?.parentElement;
    const sort = cell?.querySelector('.head-sort');
    if (!cell || !sort) return;
    const place = () => {
      const box = cell.getBoundingClientRect();
      const next = chipPlacement(box, sort.getBoundingClientRect().right, appZoom(), globalThis.devicePixelRatio || 1);
      setPlacement((was) =>
        was && next && was.left === next.left && was.room === next.room && was.word === next.word && was.title === next.title ? was : next,
      );
    };
    place();
    const observer = new ResizeObserver(place);
    observer.observe(cell);
    observer.observe(sort);
    return () => observer.disconnect();
  }, []);

  const label =
    direction === 'up'
      ? translate('Show the playing track, {title}, above', { title })
      : translate('Show the playing track, {title}, below', { title });
  const tip = `${translate('Playing: {title}', { title })}\n${translate('Click to show it in the list.')}`;
  return (
    <button
      ref={chip}
      type="button"
      className={`now-chip is-${direction}`}
      hidden={placement === null}
      style={placement ? { left: placement.left, maxWidth: placement.room } : undefined}
      aria-label={label}
      data-tip={tip}
      onClick={onShow}
    >
      <span className="now-chip-arrow" aria-hidden="true">
        {direction === 'up' ? '↑' : '↓'}
      </span>
      {placement?.word && <span className="now-chip-word">{translate('Playing:')}</span>}
      {placement?.title && <span className="now-chip-title">{title}</span>}
    </button>
  );
}
