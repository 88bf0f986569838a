// One release of the Releases view: its line, and when open its title, type,
// tracks and facts.
import { useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';
import { translate } from '../i18n';
import { CopyButton } from '../kit/CopyButton';
import { useContextMenu } from '../kit/ContextMenu';
import { PickerPopover } from '../kit/PickerPopover';
import { datedValue, formatDateShort } from '../format/partialDate';
import { callCommand } from '../shell/host';
import type { Platform } from '../store/catalog/catalogTypes';
import type { Release, ReleaseKind } from '../store/catalog/releases';
import type { ReleaseChanges } from '../store/catalog/releaseWrites';
import { RELEASE_KINDS, inferReleaseKind, releaseKindLabel } from './releaseKind';
import { ReleaseFacts } from './ReleaseFacts';
import { linkAddress, linkHost } from './releaseRows';
import { ReleaseTrackList, type ReleaseTrackEntry } from './ReleaseTrackList';
import { useDetailsMotion } from './useDetailsMotion';
import { HighlightedText } from '../kit/HighlightedText';

export interface ReleaseRowProps {
  release: Release;
  /** The view's search, marked in the title. */
  query: string;
  tracks: ReleaseTrackEntry[];
  /** The lengths of its tracks, for the automatic type. */
  lengths: Array<number | null>;
  /** Catalogue tracks not in the release, for "+ Add tracks". */
  addable: Array<{ id: string; title: string; catalogNo: string | null }>;
  platforms: readonly Platform[];
  open: boolean;
  onToggle(open: boolean): void;
  onRowKey(event: KeyboardEvent<HTMLDivElement>): void;
  flash(message: string): void;
  save(changes: ReleaseChanges): Promise<boolean>;
  saveOrder(trackIds: string[]): Promise<unknown>;
  addTrack(trackId: string): void;
  removeTrack(trackId: string): void;
  deleteRelease(): void;
  openTrack(trackId: string): void;
  openPlatformSettings(): void;
}

export function ReleaseRow(props: ReleaseRowProps) {
  const { release, tracks, platforms, open, flash } = props;
  const openMenu = useContextMenu();
  const [renaming, setRenaming] = useState(false);
  const [title, setTitle] = useState(release.title);
  const [adding, setAdding] = useState(false);
  const addButton = useRef<HTMLButtonElement>(null);
  const keepOld = useRef(false);
  const platform = platforms.find((candidate) => candidate.id === release.releasedBy) ?? null;
  const date = datedValue(release.releaseDate, release.datePrecision);
  const automatic = inferReleaseKind(release.kind, props.lengths);
  const phase = useDetailsMotion(open);

  const startRename = () => {
    props.onToggle(true);
    setTitle(release.title);
    setRenaming(true);
  };
  const endRename = () => {
    setRenaming(false);
    const next = title.trim();
    if (keepOld.current || next === '' || next === release.title) {
      keepOld.current = false;
      return;
    }
    void props.save({ title: next });
  };

  const onHeadMenu = (event: MouseEvent) =>
    openMenu(event, {
      items: [
        { id: 'open', label: open ? translate('Collapse') : translate('Open'), onSelect: () => props.onToggle(!open) },
        { id: 'rename', label: translate('Rename'), onSelect: startRename },
        'sep',
        { id: 'delete', label: translate('Delete release'), danger: true, onSelect: props.deleteRelease },
      ],
    });

  const onKindClick = (event: MouseEvent) =>
    openMenu(event, {
      title: translate('Release type'),
      items: [
        {
          id: 'auto',
          label: translate('Automatic ({kind})', { kind: releaseKindLabel(automatic) }),
          checked: !release.kindManual,
          sub: !release.kindManual ? translate('current') : undefined,
          onSelect: () => void props.save({ kindManual: false }),
        },
        ...RELEASE_KINDS.map((kind: ReleaseKind) => ({
          id: kind,
          label: releaseKindLabel(kind),
          checked: release.kindManual && release.kind === kind,
          sub: release.kindManual && release.kind === kind ? translate('current') : undefined,
          onSelect: () => void props.save({ kind, kindManual: true }),
        })),
      ],
    });

  const onTrackMenu = (trackId: string, event: MouseEvent) =>
    openMenu(event, {
      items: [
        { id: 'open', label: translate('Open track card'), onSelect: () => props.openTrack(trackId) },
        { id: 'remove', label: translate('Remove from release'), danger: true, onSelect: () => props.removeTrack(trackId) },
      ],
    });

  const openLink = (event: MouseEvent) => {
    event.stopPropagation();
    if (!release.link) return;
    callCommand('plugin:opener|open_url', { url: linkAddress(release.link) }).catch((error: unknown) =>
      flash(translate('Couldn’t open the link — {err}', { err: error instanceof Error ? error.message : String(error) })),
    );
  };

  return (
    <div className={`rel-row${open ? ' is-open' : ''}`} data-release-id={release.id}>
      <div
        className="rel-line"
        role="row"
        tabIndex={0}
        aria-expanded={open}
        onClick={() => props.onToggle(!open)}
        onKeyDown={props.onRowKey}
        onContextMenu={onHeadMenu}
      >
        <span className="rel-cell rel-col-title" role="cell">
          <span className="rel-title">
            <HighlightedText text={release.title} mode="any" query={props.query} />
          </span>
          <span className="rel-kind">{releaseKindLabel(release.kind)}</span>
        </span>
        <span className="rel-cell" role="cell">{platform ? platform.name : '—'}</span>
        <span className="rel-cell" role="cell">{date ? formatDateShort(date) : '—'}</span>
        <span className="rel-cell rel-col-upc" role="cell" onClick={(event) => event.stopPropagation()}>
          {release.upc ? (
            <>
              <span className="is-mono">{release.upc}</span>
              <CopyButton value={release.upc} label={translate('UPC')} message={flash} variant="icon" />
            </>
          ) : (
            '—'
          )}
        </span>
        <span className="rel-cell" role="cell">
          {release.link ? (
            <button type="button" className="rel-link" onClick={openLink}>
              {linkHost(release.link)}
            </button>
          ) : (
            '—'
          )}
        </span>
        <span className="rel-cell rel-col-count" role="cell">{tracks.length}</span>
      </div>
      {phase !== 'closed' && (
        <div className={`rel-body${phase === 'open' || phase === 'settled' ? ' is-open' : ''}${phase === 'settled' ? ' is-settled' : ''}`}>
          <div className="rel-body-head">
            {renaming ? (
              <input
                className="kit-input rel-rename"
                aria-label={translate('Release title')}
                value={title}
                autoFocus
                onChange={(event) => setTitle(event.target.value)}
                onBlur={endRename}
                onKeyDown={(event) => {
                  if (event.key === 'Enter') event.currentTarget.blur();
                  if (event.key === 'Escape') {
                    event.stopPropagation();
                    keepOld.current = true;
                    event.currentTarget.blur();
                  }
                }}
              />
            ) : (
              <button type="button" className="rel-body-title" onClick={startRename}>
                {release.title}
              </button>
            )}
            <button
              type="button"
              className="kit-button rel-kind-button"
              title={release.kindManual ? translate('Type picked by hand — click to change') : translate('Type follows the tracks — click to change')}
              aria-label={release.kindManual ? translate('Type picked by hand — click to change') : translate('Type follows the tracks — click to change')}
              onClick={onKindClick}
            >
              {releaseKindLabel(release.kind)}
            </button>
          </div>
          <ReleaseTrackList tracks={tracks} onOpen={props.openTrack} onMenu={onTrackMenu} onReorder={props.saveOrder} />
          <button type="button" ref={addButton} className="kit-button rel-add-tracks" onClick={() => setAdding(true)}>
            {translate('+ Add tracks')}
          </button>
          {adding && (
            <PickerPopover
              anchor={addButton.current}
              label={translate('Add a track to {title}', { title: release.title })}
              placeholder={translate('Find a track…')}
              items={props.addable.map((track) => ({ id: track.id, label: track.title, meta: track.catalogNo ? `#${track.catalogNo}` : undefined }))}
              emptyNote={translate('No track by that name.')}
              onPick={(item) => {
                setAdding(false);
                props.addTrack(item.id);
              }}
              onClose={() => setAdding(false)}
            />
          )}
          <ReleaseFacts release={release} platforms={platforms} flash={flash} save={props.save} openPlatformSettings={props.openPlatformSettings} />
        </div>
      )}
    </div>
  );
}

