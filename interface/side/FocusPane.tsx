// Focus: the tracks of one list with the status dots of the platforms chosen
// for it, set here and stored by the main window.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { translate, translatePlural } from '../i18n';
import { FacetFilterBar } from '../library/filters/FacetFilterBar';
import { emptyFacets, hasActiveFacets, trackMatchesFacets, type FacetState } from '../library/filters/facets';
import { normalizeQuery } from '../store/catalog/queryMatch';
import { platformShortCode } from '../library/platformShortCode';
import { usePopoverDismiss } from '../library/usePopoverDismiss';
import type { SideData, SideSet } from './sideData';
import { StatusCellButton } from '../matrix/StatusCellButton';
import { StatusPickerPopover } from '../matrix/StatusPickerPopover';
import { quickToggleStatus, statusLabel } from '../matrix/statusInfo';
import { useStatusPicker } from '../matrix/useStatusPicker';
import { readStored, writeStored } from '../shell/storage';
import type { CatalogTrack, Platform } from '../store/catalog/catalogTypes';
import {
  chosenPlatforms,
  FOCUS_LIST_KEY,
  FOCUS_PLATFORMS_KEY,
  focusListChoices,
  focusListName,
  focusListOf,
  focusListPlatforms,
  focusMessage,
  focusTracks,
  readFocusChoices,
  togglePlatform,
  type FocusChoices,
} from './focusRules';
import { SideWindowHeader } from './SideWindowHeader';
import { SearchField } from '../kit/SearchField';

const NO_DUPLICATES: ReadonlySet<string> = new Set();

interface DotTarget {
  trackId: string;
  platformId: string;
}

export function FocusPane({ data, onSetStatus }: { data: SideData | null; onSetStatus(set: SideSet): void }) {
  const startedAt = useRef(Date.now());
  const lastRequest = useRef<number | null>(null);
  const [storedList, setStoredList] = useState(() => readStored(FOCUS_LIST_KEY));
  const [choices, setChoices] = useState<FocusChoices>(() => readFocusChoices(readStored(FOCUS_PLATFORMS_KEY)));
  const [query, setQuery] = useState('');
  const [facets, setFacets] = useState<FacetState>(emptyFacets);
  const [menu, setMenu] = useState<'list' | 'platforms' | null>(null);
  const menuBox = useRef<HTMLDivElement>(null);
  const menuButton = useRef<HTMLButtonElement | null>(null);
  const menuBoxes = useMemo(() => [menuBox, menuButton], []);
  const closeMenu = useCallback(() => setMenu(null), []);
  usePopoverDismiss(menu !== null, menuBoxes, closeMenu);

  const chooseList = useCallback((listId: string) => {
    writeStored(FOCUS_LIST_KEY, listId);
    setStoredList(listId);
    setChoices(readFocusChoices(readStored(FOCUS_PLATFORMS_KEY)));
    setQuery('');
    setFacets(emptyFacets());
    setMenu(null);
  }, []);

  // A request from the main window's sidebar made since this pane started switches the list.
  const request = data?.focusRequest ?? null;
  useEffect(() => {
    if (!request || request.n < startedAt.current || request.n === lastRequest.current) return;
    lastRequest.current = request.n;
    chooseList(request.listId);
  }, [request, chooseList]);

  const tracks = data?.tracks ?? [];
  const lists = data?.lists ?? [];
  const listId = focusListOf(storedList, lists, tracks);
  const listName = focusListName(listId, lists);
  const listTracks = useMemo(() => focusTracks(tracks, listId), [tracks, listId]);
  const listPlatforms = useMemo(() => focusListPlatforms(listId, data?.platforms ?? [], data?.listPlatformMap ?? {}), [listId, data?.platforms, data?.listPlatformMap]);
  const chosen = chosenPlatforms(listPlatforms, choices[listId]);

  const choose = (ids: string[]) => {
    const next = { ...readFocusChoices(readStored(FOCUS_PLATFORMS_KEY)), [listId]: ids };
    writeStored(FOCUS_PLATFORMS_KEY, JSON.stringify(next));
    setChoices(next);
    // With none chosen the platforms button goes, and its menu with it.
    if (ids.length === 0) setMenu(null);
  };
  const toggle = (platformId: string) => choose(togglePlatform(listPlatforms, choices[listId], platformId));

  const folded = normalizeQuery(query);
  const narrowed = folded !== '' || hasActiveFacets(facets);
  const rows = useMemo(
    () => (narrowed ? listTracks.filter((track) => trackMatchesFacets(track, folded, facets, NO_DUPLICATES)) : listTracks),
    [listTracks, folded, facets, narrowed],
  );

  const setStatus = useCallback((target: DotTarget, status: CatalogTrack['statusByPlatform'][string]) => onSetStatus({ ...target, status }), [onSetStatus]);
  const picker = useStatusPicker<DotTarget>(setStatus, 'glyph');

  const note = !data ? '' : narrowed ? translate('{rows} of {total}', { rows: rows.length, total: listTracks.length }) : translatePlural(listTracks.length, '{n} track', '{n} tracks');
  const message = data ? focusMessage({ listName, listPlatforms: listPlatforms.length, chosen: chosen.length, rows: rows.length, narrowed }) : null;

  const openMenu = (which: 'list' | 'platforms', button: HTMLButtonElement) => {
    menuButton.current = button;
    setMenu((was) => (was === which ? null : which));
  };

  return (
    <>
      <SideWindowHeader title={translate('Focus')} note={note}>
        {data && (
          <div className="side-toolbar">
            <button
              type="button"
              className="kit-button side-menu-button"
              aria-haspopup="menu"
              aria-expanded={menu === 'list'}
              aria-label={translate('List: {name}. Change list', { name: listName })}
              onClick={(event) => openMenu('list', event.currentTarget)}
            >
              {listName}
            </button>
            {chosen.length > 0 && (
              <button
                type="button"
                className="kit-button side-menu-button"
                aria-haspopup="menu"
                aria-expanded={menu === 'platforms'}
                aria-label={translate('Change the platforms shown')}
                onClick={(event) => openMenu('platforms', event.currentTarget)}
              >
                {chosen.map((platform) => platform.name).join(', ')}
              </button>
            )}
          </div>
        )}
        {menu === 'list' && (
          <div ref={menuBox} className="side-menu" role="menu" aria-label={translate('Lists')}>
            {focusListChoices(lists, tracks).map((choice) => (
              <button key={choice.id} type="button" role="menuitemradio" aria-checked={choice.id === listId} className="side-menu-item" onClick={() => chooseList(choice.id)}>
                <span className="side-menu-tick" aria-hidden="true">
                  {choice.id === listId ? '✓' : ''}
                </span>
                {choice.name}
              </button>
            ))}
          </div>
        )}
        {menu === 'platforms' && (
          <div ref={menuBox} className="side-menu" role="menu" aria-label={translate('Platforms')}>
            {listPlatforms.map((platform) => (
              <PlatformItem key={platform.id} platform={platform} on={chosen.includes(platform)} onToggle={() => toggle(platform.id)} />
            ))}
            <button type="button" role="menuitem" className="side-menu-item is-foot" onClick={() => choose([])}>
              {translate('Clear')}
            </button>
          </div>
        )}
      </SideWindowHeader>
      {data && listPlatforms.length > 0 && (
        <div className="side-filters">
          <SearchField className="kit-input side-search" value={query} placeholder={translate('Search…')} label={translate('Search tracks')} onSearch={setQuery} />
          <FacetFilterBar tracks={listTracks} platforms={listPlatforms} duplicateIds={NO_DUPLICATES} value={facets} onChange={setFacets} checks={[]} inMainWindow={false} />
        </div>
      )}
      <div className="side-body">
        {!data ? (
          <p className="kit-empty side-message">{translate('Opening…')}</p>
        ) : message ? (
          <div className="kit-empty side-message">
            <p>{message.title}</p>
            {message.detail && <p className="side-message-detail">{message.detail}</p>}
            {chosen.length === 0 && listPlatforms.length > 0 && (
              <div className="side-platform-toggles">
                {listPlatforms.map((platform) => (
                  <button key={platform.id} type="button" className="kit-button" aria-pressed={false} onClick={() => toggle(platform.id)}>
                    {platform.name}
                  </button>
                ))}
              </div>
            )}
          </div>
        ) : (
          <table className="side-rows">
            <thead>
              <tr>
                <th className="side-row-title" aria-label={translate('Title')} />
                {chosen.map((platform) => (
                  <th key={platform.id} className="side-row-code" title={platform.name}>
                    {platformShortCode(platform)}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {rows.map((track) => (
                <tr key={track.id}>
                  <td className="side-row-title">{track.title.trim() || translate('Untitled')}</td>
                  {chosen.map((platform) => {
                    const status = track.statusByPlatform[platform.id] ?? 'not_marked';
                    const tip = `${platform.name}: ${statusLabel(status)}`;
                    const target = { trackId: track.id, platformId: platform.id };
                    const open = picker.pop?.target.trackId === track.id && picker.pop.target.platformId === platform.id && !picker.pop.closing;
                    return (
                      <td key={platform.id} className="side-row-dot">
                        <StatusCellButton
                          status={status}
                          tooltip={tip}
                          label={tip}
                          expanded={open}
                          onQuickToggle={() => setStatus(target, quickToggleStatus(status))}
                          onOpenPicker={(anchor) => picker.open(target, status, anchor)}
                          onDragPick={picker.dragPick}
                        />
                      </td>
                    );
                  })}
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </div>
      <StatusPickerPopover pop={picker.pop} variant="glyph" onPick={picker.pick} onClose={picker.close} />
    </>
  );
}

function PlatformItem({ platform, on, onToggle }: { platform: Platform; on: boolean; onToggle(): void }) {
  return (
    <button type="button" role="menuitemcheckbox" aria-checked={on} className="side-menu-item" onClick={onToggle}>
      <span className="side-menu-tick" aria-hidden="true">
        {on ? '✓' : ''}
      </span>
      <span className="side-menu-code">{platformShortCode(platform)}</span>
      {platform.name}
    </button>
  );
}
