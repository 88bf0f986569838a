// The duplicates panel: new groups to keep, kept groups to show again.
import { useEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { translate } from '../i18n';
import { neutralColor } from '../fields/listColours';
import type { DuplicateGroup } from './duplicateNames';
import type { DuplicatesWindow } from './DuplicatesContext';
import { groupCountText, keepButtonLabel, panelSections, panelTrackText, panelTracks } from './panelRows';
import './duplicates.css';

export interface DuplicatesPanelProps {
  duplicates: DuplicatesWindow;
  focusKey: string | null;
  onClose(): void;
  /** Shown from the catalogue's filter: no way to the catalogue from here. */
  catalogVariant: boolean;
}

/** Elements that open the panel carry this attribute; a press on them is not "outside". */
export const OPENS_DUPLICATES = 'data-opens-duplicates';

export function DuplicatesPanel({ duplicates, focusKey, onClose, catalogVariant }: DuplicatesPanelProps) {
  const { groups, kept } = duplicates;
  const sections = useMemo(() => panelSections(groups, kept), [groups, kept]);
  const focusIsKept = sections.keptGroups.some((group) => group.key === focusKey);
  const [keptOpen, setKeptOpen] = useState(() => sections.newGroups.length === 0 || focusIsKept);
  const [picked, setPicked] = useState<ReadonlySet<string>>(new Set());
  const panel = useRef<HTMLDivElement>(null);
  const closeRef = useRef(onClose);
  closeRef.current = onClose;

  useEffect(() => {
    if (sections.newGroups.length === 0 || focusIsKept) setKeptOpen(true);
  }, [sections.newGroups.length, focusIsKept]);

  // Picks of groups that are no longer new go.
  useEffect(() => {
    const fresh = new Set(sections.newGroups.map((group) => group.key));
    setPicked((was) => ([...was].every((key) => fresh.has(key)) ? was : new Set([...was].filter((key) => fresh.has(key)))));
  }, [sections.newGroups]);

  useEffect(() => {
    const element = panel.current;
    if (!element) return;
    if (focusKey !== null) element.querySelector(`[data-group-key="${CSS.escape(focusKey)}"]`)?.scrollIntoView({ block: 'nearest' });
    element.focus({ preventScroll: true });
  }, [focusKey, keptOpen]);

  useEffect(() => {
    const onPress = (event: MouseEvent) => {
      const target = event.target as Element | null;
      if (!target || panel.current?.contains(target) || target.closest?.(`[${OPENS_DUPLICATES}]`)) return;
      closeRef.current();
    };
    document.addEventListener('mousedown', onPress, true);
    return () => document.removeEventListener('mousedown', onPress, true);
  }, []);

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Escape') return;
    event.stopPropagation();
    onClose();
  };

  // The pressed button leaves with its group: the panel keeps the focus, so Escape still closes it.
  const answer = (act: () => void) => {
    panel.current?.focus({ preventScroll: true });
    act();
  };

  const newKeys = sections.newGroups.map((group) => group.key);
  const pickedCount = newKeys.filter((key) => picked.has(key)).length;
  const togglePick = (key: string) =>
    setPicked((was) => {
      const next = new Set(was);
      if (next.has(key)) next.delete(key);
      else next.add(key);
      return next;
    });

  const renderGroup = (group: DuplicateGroup, isKept: boolean) => (
    <section
      key={group.key}
      className={`dupes-group${isKept ? ' kept' : ''}${group.key === focusKey ? ' focused' : ''}`}
      data-group-key={group.key}
      aria-label={group.name}
    >
      <div className="dupes-group-head">
        {isKept ? (
          <span className="dupes-group-name">{group.name}</span>
        ) : (
          <label className="dupes-group-name">
            <input type="checkbox" checked={picked.has(group.key)} onChange={() => togglePick(group.key)} />
            {group.name}
          </label>
        )}
        <span className="dupes-group-count">{groupCountText(group.ids.length)}</span>
        {isKept ? (
          <button type="button" className="kit-button dupes-group-action" onClick={() => answer(() => duplicates.showAgain([group.key]))}>
            {translate('Show again')}
          </button>
        ) : (
          <button
            type="button"
            className="kit-button dupes-group-action"
            data-tip={translate('You know about these. The tracks stay as they are.')}
            title={translate('You know about these. The tracks stay as they are.')}
            onClick={() => answer(() => duplicates.keep([group.key]))}
          >
            {keepButtonLabel(group.ids.length)}
          </button>
        )}
      </div>
      <ul className="dupes-tracks">
        {panelTracks(group, kept).map(({ id, mark }) => {
          const look = duplicates.trackLook(id);
          return (
            <li key={id}>
              <button type="button" className="dupes-track" onClick={() => duplicates.openTrack(id)}>
                <span className="dupes-swatch" style={{ background: look.color ?? neutralColor }} aria-hidden="true" />
                <span className="dupes-track-text">{panelTrackText(group.name, look.title, duplicates.briefOf(id))}</span>
                {mark === 'new' && <span className="dupes-mark is-new">{translate('new')}</span>}
                {mark === 'kept before' && <span className="dupes-mark">{translate('kept before')}</span>}
              </button>
            </li>
          );
        })}
      </ul>
    </section>
  );

  return (
    <div className="dupes-panel" role="dialog" aria-label={translate('Duplicate names')} tabIndex={-1} ref={panel} onKeyDown={onKeyDown}>
      <header className="dupes-head">
        <div>
          <h3 className="dupes-title">{translate('Duplicate names')}</h3>
          <p className="dupes-lede">
            {groups.length === 0 ? translate('Every track has its own name.') : translate('Tracks with the same name. Keep the ones you meant to have.')}
          </p>
        </div>
        <button type="button" className="kit-icon-button dupes-close" aria-label={translate('Close')} title={translate('Close')} onClick={onClose}>
          ×
        </button>
      </header>
      <div className="dupes-body">
        {sections.newGroups.length > 0 && (
          <section className="dupes-section" aria-label={translate('New duplicates')}>
            <label className="dupes-section-head">
              <input
                type="checkbox"
                aria-label={translate('Select all new duplicates')}
                checked={pickedCount === newKeys.length}
                ref={(box) => {
                  if (box) box.indeterminate = pickedCount > 0 && pickedCount < newKeys.length;
                }}
                onChange={() => setPicked(pickedCount === newKeys.length ? new Set() : new Set(newKeys))}
              />
              <span className="dupes-section-name">{translate('New')}</span>
              <span className="dupes-section-count">{newKeys.length}</span>
            </label>
            {sections.newGroups.map((group) => renderGroup(group, false))}
          </section>
        )}
        {sections.keptGroups.length > 0 && (
          <section className="dupes-section" aria-label={translate('Kept duplicates')}>
            <button type="button" className="dupes-section-head dupes-fold" aria-expanded={keptOpen} onClick={() => setKeptOpen((open) => !open)}>
              <span className="dupes-section-name">{translate('Kept')}</span>
              <span className="dupes-section-count">{sections.keptGroups.length}</span>
              <span className="dupes-section-note">{translate('You know about these')}</span>
              <span className={`dupes-chevron${keptOpen ? ' is-open' : ''}`} aria-hidden="true">
                ›
              </span>
            </button>
            {keptOpen && sections.keptGroups.map((group) => renderGroup(group, true))}
          </section>
        )}
      </div>
      {groups.length > 0 && (!catalogVariant || pickedCount > 0) && (
        <footer className="dupes-foot">
          {!catalogVariant && (
            <button type="button" className="kit-button" onClick={duplicates.showInCatalog}>
              {translate('Show all in the catalog')}
            </button>
          )}
          {pickedCount > 0 && (
            <button type="button" className="kit-button is-accent" onClick={() => answer(() => duplicates.keep(newKeys.filter((key) => picked.has(key))))}>
              {translate('Keep {n} selected', { n: pickedCount })}
            </button>
          )}
        </footer>
      )}
    </div>
  );
}
