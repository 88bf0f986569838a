// The Releases view: every release with its search and "Released by" chips;
// rows open to their tracks and facts.
import { useEffect, useMemo, useState, type KeyboardEvent } from 'react';
import { translate } from '../i18n';
import type { CatalogTrack, Platform } from '../store/catalog/catalogTypes';
import type { Release, ReleaseLink } from '../store/catalog/releases';
import { consumeShowReleaseRequest, setReleaseOpen, useOpenReleases, useShowReleaseRequest } from './openReleases';
import { ReleaseRow } from './ReleaseRow';
import { chipOf, platformChips, releaseMatches } from './releaseRows';
import {
  addToReleaseQuietly,
  deleteReleaseStep,
  removeFromReleaseStep,
  saveReleaseFacts,
  saveReleaseOrder,
  type ReleaseWindow,
} from './releaseSteps';
import { isMotionReduced } from '../kit/motion';
import { SearchField } from '../kit/SearchField';
import './releases.css';

export interface ReleasesViewProps {
  window: ReleaseWindow;
  releases: readonly Release[];
  links: readonly ReleaseLink[];
  tracks: readonly CatalogTrack[];
  platforms: readonly Platform[];
  listPlatformMap: Readonly<Record<string, string[]>>;
  openTrack(trackId: string): void;
  openPlatformSettings(): void;
}

const SCROLL_AFTER_MS = 230;

function rowLine(id: string): HTMLElement | null {
  return document.querySelector<HTMLElement>(`.rel-row[data-release-id="${CSS.escape(id)}"]`);
}

export function ReleasesView(props: ReleasesViewProps) {
  const { releases, links, tracks, platforms, window: win } = props;
  const [query, setQuery] = useState('');
  const [chip, setChip] = useState<string | null>(null);
  const open = useOpenReleases();
  const request = useShowReleaseRequest();

  const trackById = useMemo(() => new Map(tracks.map((track) => [track.id, track])), [tracks]);
  const linksByRelease = useMemo(() => {
    const map = new Map<string, ReleaseLink[]>();
    for (const link of links) map.set(link.releaseId, [...(map.get(link.releaseId) ?? []), link]);
    return map;
  }, [links]);
  const listsOfPlatform = useMemo(() => {
    const counts = new Map<string, number>();
    for (const ids of Object.values(props.listPlatformMap)) for (const id of ids) counts.set(id, (counts.get(id) ?? 0) + 1);
    return (id: string) => counts.get(id) ?? 0;
  }, [props.listPlatformMap]);
  const chips = useMemo(() => platformChips(releases, platforms, listsOfPlatform, translate('No platform')), [releases, platforms, listsOfPlatform]);
  const shown = releases.filter((release) => releaseMatches(release, query) && (chip === null || chipOf(release, platforms) === chip));
  const catalogTracks = useMemo(() => tracks.filter((track) => track.stage === 'catalog'), [tracks]);

  // A request from the card: clear the search and filter, open the release, bring it to the top.
  useEffect(() => {
    if (request === null) return;
    setQuery('');
    setChip(null);
    setReleaseOpen(request, true);
    consumeShowReleaseRequest();
    const id = request;
    requestAnimationFrame(() => rowLine(id)?.scrollIntoView({ block: 'start' }));
  }, [request]);

  const toggle = (id: string, on: boolean) => {
    setReleaseOpen(id, on);
    if (!on) return;
    const reveal = () => rowLine(id)?.scrollIntoView({ block: 'nearest' });
    if (isMotionReduced()) requestAnimationFrame(reveal);
    else setTimeout(reveal, SCROLL_AFTER_MS);
  };

  const onRowKey = (index: number, id: string) => (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.target !== event.currentTarget) return;
    const isOpen = open.has(id);
    const step = (to: number) => {
      const next = shown[to];
      if (next) rowLine(next.id)?.querySelector<HTMLElement>('.rel-line')?.focus();
    };
    switch (event.key) {
      case 'Enter':
      case ' ':
        toggle(id, !isOpen);
        break;
      case 'ArrowRight':
        toggle(id, true);
        break;
      case 'ArrowLeft':
        toggle(id, false);
        break;
      case 'ArrowDown':
        step(index + 1);
        break;
      case 'ArrowUp':
        step(index - 1);
        break;
      default:
        return;
    }
    event.preventDefault();
  };

  if (releases.length === 0) {
    return (
      <section className="rel-view">
        <p className="kit-empty">
          {translate('No releases yet. Open a track and use “+ Add to release” under its platforms, or select tracks in the catalog and choose “Add to release…”.')}
        </p>
      </section>
    );
  }

  return (
    <section className="rel-view" aria-label={translate('Releases')}>
      <div className="rel-tools">
        <SearchField
          className="kit-input rel-search"
          label={translate('Search releases by title or UPC…')}
          value={query}
          onSearch={setQuery}
        />
        <div className="rel-chips" role="group" aria-label={translate('Released by')}>
          <span className="rel-chips-label">{translate('Released by')}</span>
          <button type="button" className="rel-chip" aria-pressed={chip === null} onClick={() => setChip(null)}>
            {translate('All')} <span className="rel-chip-count">{releases.length}</span>
          </button>
          {chips.map((entry) => (
            <button
              key={entry.id || 'none'}
              type="button"
              className={`rel-chip${entry.inNoList ? ' is-listless' : ''}`}
              aria-pressed={chip === entry.id}
              title={entry.inNoList ? translate('{name} is in no list — it has no column in the catalog', { name: entry.name }) : undefined}
              onClick={() => setChip(chip === entry.id ? null : entry.id)}
            >
              {entry.name} <span className="rel-chip-count">{entry.count}</span>
            </button>
          ))}
        </div>
      </div>
      <div className="rel-table" role="table" aria-label={translate('Releases')}>
        <div className="rel-line rel-heading" role="row">
          <span className="rel-cell rel-col-title" role="columnheader">{translate('Release')}</span>
          <span className="rel-cell" role="columnheader">{translate('Released by')}</span>
          <span className="rel-cell" role="columnheader">{translate('Date')}</span>
          <span className="rel-cell rel-col-upc" role="columnheader">{translate('UPC')}</span>
          <span className="rel-cell" role="columnheader">{translate('Link')}</span>
          <span className="rel-cell rel-col-count" role="columnheader">{translate('Tracks')}</span>
        </div>
        {shown.length === 0 && <p className="rel-note">{translate('No release matches.')}</p>}
        {shown.map((release, index) => {
          const own = linksByRelease.get(release.id) ?? [];
          const inRelease = new Set(own.map((link) => link.trackId));
          return (
            <ReleaseRow
              key={release.id}
              release={release}
              query={query}
              tracks={own.map((link) => {
                const track = trackById.get(link.trackId);
                return { id: link.trackId, title: track && track.stage === 'catalog' ? track.title : null };
              })}
              lengths={own.map((link) => trackById.get(link.trackId)?.lengthSec ?? null)}
              addable={open.has(release.id) ? catalogTracks.filter((track) => !inRelease.has(track.id)) : []}
              platforms={platforms}
              open={open.has(release.id)}
              onToggle={(on) => toggle(release.id, on)}
              onRowKey={onRowKey(index, release.id)}
              flash={win.flash}
              save={(changes) => saveReleaseFacts(win, release.id, changes)}
              saveOrder={(order) => saveReleaseOrder(win, release.id, order)}
              addTrack={(trackId) => void addToReleaseQuietly(win, release.id, [trackId])}
              removeTrack={(trackId) =>
                void removeFromReleaseStep(
                  win,
                  release,
                  links,
                  trackId,
                  translate('“{title}” removed from “{release}”', { title: trackById.get(trackId)?.title ?? '', release: release.title }),
                )
              }
              deleteRelease={() => void deleteReleaseStep(win, release)}
              openTrack={props.openTrack}
              openPlatformSettings={props.openPlatformSettings}
            />
          );
        })}
      </div>
    </section>
  );
}
