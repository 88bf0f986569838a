// The track card's Releases block: the track's releases, each opening to its
// facts and the track's ISRC on it; a picker adds the track to another.
import { useContext, useRef, useState, type MouseEvent } from 'react';
import { translate, translatePlural } from '../i18n';
import { useContextMenu } from '../kit/ContextMenu';
import { PickerPopover } from '../kit/PickerPopover';
import { LoadedCatalogContext, useLoadedCatalog } from '../window/loadedCatalog';
import { useWindowCommands, WindowCommandsContext } from '../window/windowCommands';
import type { Release, ReleaseLink } from '../store/catalog/releases';
import { ReleaseFacts } from './ReleaseFacts';
import { releaseKindLabel } from './releaseKind';
import { releaseTitleKey } from '../store/catalog/importedReleases';
import { requestShowRelease, setReleaseOpen, useOpenReleases } from './openReleases';
import { addToReleaseQuietly, createReleaseQuietly, removeFromReleaseStep, saveLinkIsrc, saveReleaseFacts } from './releaseSteps';
import { ReleaseIsrc } from './ReleaseIsrc';
import { useDetailsMotion } from './useDetailsMotion';
import './releases.css';
import { HighlightedText } from '../kit/HighlightedText';

// The card's open releases are remembered apart from the view's.
const cardKey = (releaseId: string) => `card:${releaseId}`;

export function CardReleases({ trackId, trackIsrc }: { trackId: string; trackIsrc: string | null }) {
  const loaded = useContext(LoadedCatalogContext);
  const commands = useContext(WindowCommandsContext);
  const open = useOpenReleases();
  const openMenu = useContextMenu();
  const [picking, setPicking] = useState(false);
  const addButton = useRef<HTMLButtonElement>(null);
  if (!loaded || !commands) return null;
  const main = { ...loaded, ...commands };
  const { releases } = main;
  const links = main.catalog.releaseLinks;
  const counts = new Map<string, number>();
  for (const link of links) counts.set(link.releaseId, (counts.get(link.releaseId) ?? 0) + 1);
  const ownLinks = new Map(links.filter((link) => link.trackId === trackId).map((link) => [link.releaseId, link]));
  const own = releases.filter((release) => ownLinks.has(release.id));
  const others = releases.filter((release) => !ownLinks.has(release.id));
  const titleKeys = new Set(releases.map((release) => releaseTitleKey(release.title)));

  const openRelease = (id: string) => setReleaseOpen(cardKey(id), true);
  const showRelease = (id: string) => {
    requestShowRelease(id);
    main.openView('rel');
  };
  const remove = (release: Release) =>
    void removeFromReleaseStep(main, release, links, trackId, translate('Removed from “{title}”', { title: release.title }));
  const onMenu = (release: Release, event: MouseEvent) =>
    openMenu(event, {
      items: [
        { id: 'show', label: translate('Show release'), onSelect: () => showRelease(release.id) },
        { id: 'remove', label: translate('Remove from release'), danger: true, onSelect: () => remove(release) },
      ],
    });

  return (
    <section className="kit-stack" aria-label={translate('Releases')}>
      <div className="card-releases-head">
        <span className="card-releases-name">{translate('Releases')}</span>
        <span className="card-releases-count">{own.length}</span>
        <button type="button" ref={addButton} className="kit-button" onClick={() => setPicking(true)}>
          {translate('+ Add to release')}
        </button>
      </div>
      {picking && (
        <PickerPopover
          anchor={addButton.current}
          label={translate('Add this track to a release')}
          placeholder={translate('Find or name a release…')}
          items={others.map((release) => ({
            id: release.id,
            label: release.title,
            meta: translatePlural(counts.get(release.id) ?? 0, '{kind}, {n} track', '{kind}, {n} tracks', { kind: releaseKindLabel(release.kind) }),
          }))}
          createLabel={(name) =>
            titleKeys.has(releaseTitleKey(name))
              ? translate('+ New “{name}” (one with this name exists)', { name })
              : translate('+ New release “{name}”', { name })
          }
          createBesideSame
          emptyNote={releases.length === 0 ? translate('No releases yet — type a name to start one.') : undefined}
          onPick={(item) => {
            setPicking(false);
            void addToReleaseQuietly(main, item.id, [trackId]).then((added) => added && openRelease(item.id));
          }}
          onCreate={(name) => {
            setPicking(false);
            void createReleaseQuietly(main, name, [trackId]).then((id) => {
              if (!id) return;
              main.flash(translate('Release “{title}” created', { title: name.trim() }));
              openRelease(id);
            });
          }}
          onClose={() => setPicking(false)}
        />
      )}
      {own.map((release) => (
        <CardRelease
          key={release.id}
          release={release}
          link={ownLinks.get(release.id)!}
          trackIsrc={trackIsrc}
          open={open.has(cardKey(release.id))}
          onToggle={(on) => setReleaseOpen(cardKey(release.id), on)}
          onMenu={(event) => onMenu(release, event)}
          onShow={() => showRelease(release.id)}
          onRemove={() => remove(release)}
        />
      ))}
    </section>
  );
}

function CardRelease(props: {
  release: Release;
  link: ReleaseLink;
  trackIsrc: string | null;
  open: boolean;
  onToggle(open: boolean): void;
  onMenu(event: MouseEvent): void;
  onShow(): void;
  onRemove(): void;
}) {
  const main = { ...useLoadedCatalog(), ...useWindowCommands() };
  const { release, link, open } = props;
  const phase = useDetailsMotion(open);
  return (
    <div className={`card-release${open ? ' is-open' : ''}`} data-release-id={release.id}>
      <button type="button" className="card-release-line" aria-expanded={open} onClick={() => props.onToggle(!open)} onContextMenu={props.onMenu}>
        <span className="card-release-title">
          <HighlightedText text={release.title} mode="any" />
        </span>
        <span className="rel-kind">{releaseKindLabel(release.kind)}</span>
        {!open && release.releaseDate && <span className="card-release-year">{release.releaseDate.slice(0, 4)}</span>}
      </button>
      {phase !== 'closed' && (
        <div className={`card-release-body${phase === 'open' || phase === 'settled' ? ' is-open' : ''}`}>
          <div className="card-release-actions">
            <button type="button" className="kit-button" onClick={props.onShow}>
              {translate('Show release')}
            </button>
            <button type="button" className="kit-button" onClick={props.onRemove}>
              {translate('Remove from release')}
            </button>
          </div>
          <ReleaseFacts
            release={release}
            platforms={main.catalog.platforms}
            flash={main.flash}
            save={(changes) => saveReleaseFacts(main, release.id, changes)}
            openPlatformSettings={() => main.openSettings('platforms')}
          />
          <ReleaseIsrc key={link.isrc ?? ''} link={link} trackIsrc={props.trackIsrc} save={(isrc) => saveLinkIsrc(main, link, isrc)} />
        </div>
      )}
    </div>
  );
}
