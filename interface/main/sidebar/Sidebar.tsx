// The navigation column: the mark, adding tracks, the board, the catalogue
// and its lists, the archive, releases, insights and settings.
import { addTrackMenuItems } from '../../board/add/addTrackMenuItems';
import { useDroppable } from '@dnd-kit/core';
import { SortableContext, useSortable, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { CSS } from '@dnd-kit/utilities';
import { useState, type CSSProperties, type HTMLAttributes, type MouseEvent, type ReactNode, type Ref } from 'react';
import { translate, uiLocale } from '../../i18n';
import { formatCount } from '../../i18n/placeholders';
import { BrandMark } from '../../kit/BrandMark';
import { useContextMenu } from '../../kit/ContextMenu';
import { readStored, writeStored } from '../../shell/storage';
import type { CatalogList } from '../../store/catalog/catalogTypes';
import { ALL_TRACKS, UNFILED, type ActiveList, type MainView } from '../../window/shownView';
import { ALL_TRACKS_DROP, carriesTracks, listDragId } from '../../kit/dragIds';
import type { Rail } from '../layout';
import { shortcutKeysOf } from '../../shortcuts/bindings';
import { useShortcuts } from '../../shortcuts/useShortcuts';
import { SidebarIcon, type SidebarGlyph } from './SidebarIcon';
import { sidebarLists, type ListRow } from './sidebarRows';

const ARCHIVE_KEY = 'pq.sbArchiveOpen';

export interface SidebarProps {
  lists: readonly CatalogList[];
  counts: ReadonlyMap<string, number>;
  catalogCount: number;
  boardCount: number;
  unfiledCount: number;
  releaseCount: number;
  view: MainView;
  activeList: ActiveList;
  settingsOpen: boolean;
  checkFilterActive: boolean;
  newDuplicates: boolean;
  rail: Rail;
  onOpen(view: MainView, list?: ActiveList): void;
  onNewTrack(): void;
  onAddFolder(): void;
  onImport(): void;
  onNewList(): void;
  onSettings(): void;
  onListMenu(list: CatalogList, event: MouseEvent): void;
}

function withKeys(label: string, id: string): string {
  const keys = shortcutKeysOf(id);
  return keys ? `${label} (${keys})` : label;
}

interface RowProps {
  className: string;
  glyph?: SidebarGlyph;
  label: string;
  tip: string;
  count?: number;
  active?: boolean;
  style?: CSSProperties;
  hint?: string;
  onClick(): void;
  onContextMenu?(event: MouseEvent): void;
  children?: ReactNode;
  rowRef?: Ref<HTMLButtonElement>;
  /** Attributes and listeners of a draggable row. */
  drag?: HTMLAttributes<HTMLButtonElement>;
}

function SidebarRow({ className, glyph, label, tip, count, active, style, hint, onClick, onContextMenu, children, rowRef, drag }: RowProps) {
  return (
    <button
      {...drag}
      ref={rowRef}
      type="button"
      className={`kit-rail-row pq-row ${className}${active ? ' is-active' : ''}`}
      data-tip={tip}
      aria-label={tip}
      aria-current={active ? 'page' : undefined}
      data-hint={hint}
      style={style}
      onClick={onClick}
      onContextMenu={onContextMenu}
    >
      {glyph ? <SidebarIcon glyph={glyph} /> : <span className="pq-list-dot" aria-hidden="true" />}
      <span className="pq-row-label">{label}</span>
      {children}
      {count !== undefined && <span className="pq-row-count">{formatCount(count, uiLocale)}</span>}
    </button>
  );
}

function listStyle(row: ListRow): CSSProperties | undefined {
  return row.color ? ({ '--list-c': row.color } as CSSProperties) : undefined;
}

/** A list row that can be dragged to another place among the lists. */
function SortableListRow(props: RowProps & { dragId: string }) {
  const { attributes, listeners, setNodeRef, transform, transition, isDragging, isOver, active } = useSortable({ id: props.dragId });
  const tracksOver = isOver && carriesTracks(active?.id);
  return (
    <SidebarRow
      {...props}
      className={`${props.className}${isDragging ? ' is-dragging' : ''}${tracksOver ? ' drop-over' : ''}`}
      rowRef={setNodeRef}
      drag={{ ...attributes, ...listeners, role: undefined, tabIndex: undefined }}
      style={{ ...props.style, transform: CSS.Translate.toString(transform), transition }}
    />
  );
}

/** The Full Catalog row: tracks dragged over it are taken, and dropping them moves nothing. */
function CatalogDropRow(props: RowProps) {
  const { setNodeRef, isOver, active } = useDroppable({ id: listDragId(ALL_TRACKS_DROP) });
  const tracksOver = isOver && carriesTracks(active?.id);
  return <SidebarRow {...props} className={`${props.className}${tracksOver ? ' drop-over' : ''}`} rowRef={setNodeRef} />;
}

export function Sidebar(props: SidebarProps) {
  const { lists, counts, view, activeList, rail } = props;
  useShortcuts();
  const openMenu = useContextMenu();
  const [archiveOpen, setArchiveOpen] = useState(() => readStored(ARCHIVE_KEY) === '1');
  const [addMenuOpen, setAddMenuOpen] = useState(false);
  const { shown, archived } = sidebarLists(lists, counts);
  const inLibrary = view === 'lib';

  const toggleArchive = () => {
    setArchiveOpen((was) => {
      writeStored(ARCHIVE_KEY, was ? '0' : '1');
      return !was;
    });
  };

  const openAddMenu = (event: MouseEvent<HTMLButtonElement>) => {
    const box = event.currentTarget.getBoundingClientRect();
    setAddMenuOpen(true);
    openMenu(
      { clientX: box.left, clientY: box.bottom },
      {
        items: addTrackMenuItems({ newTrack: props.onNewTrack, fromFolder: props.onAddFolder, importTable: props.onImport }),
        opener: event.currentTarget,
        onClose: () => setAddMenuOpen(false),
      },
    );
  };

  const listRowProps = (row: ListRow, archivedRow: boolean): RowProps => ({
    className: `pq-list${row.color ? ' has-list-color' : ''}`,
    label: row.list.name,
    tip: archivedRow ? translate('{name} — archived', { name: row.list.name }) : row.list.name,
    count: row.count,
    active: inLibrary && activeList === row.list.id,
    style: listStyle(row),
    onClick: () => props.onOpen('lib', row.list.id),
    onContextMenu: (event) => props.onListMenu(row.list, event),
  });

  return (
    <nav className={`pq-sidebar${rail.on ? ' is-rail' : ''}`} aria-label={translate('Navigation')}>
      <div className="pq-brand">
        <BrandMark size={34} />
        <h1 className="pq-word">
          quillmar<span className="pq-word-dot" aria-hidden="true" />
        </h1>
        {!rail.narrow && (
          <button
            type="button"
            className="kit-rail-row pq-rail-toggle"
            data-tip={rail.on ? translate('Expand sidebar (Tab)') : translate('Collapse sidebar (Tab)')}
            aria-label={rail.on ? translate('Expand sidebar (Tab)') : translate('Collapse sidebar (Tab)')}
            onClick={rail.toggle}
          >
            <SidebarIcon glyph="rail" />
          </button>
        )}
      </div>

      <button
        type="button"
        className="kit-rail-row pq-add"
        data-tip={withKeys(translate('Add track'), 'new-track')}
        aria-label={withKeys(translate('Add track'), 'new-track')}
        aria-haspopup="menu"
        aria-expanded={addMenuOpen}
        data-hint="add-track"
        onClick={openAddMenu}
      >
        <SidebarIcon glyph="add" />
        <span className="pq-row-label">{translate('Add track')}</span>
      </button>

      <div className="pq-rows">
        <SidebarRow
          className="pq-board"
          glyph="board"
          label={translate('In progress')}
          tip={translate('In progress')}
          count={props.boardCount}
          active={view === 'wip'}
          onClick={() => props.onOpen('wip')}
        />
        <CatalogDropRow
          className="pq-catalog"
          glyph="catalog"
          label={translate('Full Catalog')}
          tip={translate('Full Catalog — all tracks')}
          count={props.catalogCount}
          hint="lists"
          active={inLibrary && activeList === ALL_TRACKS && !props.checkFilterActive}
          onClick={() => props.onOpen('lib', ALL_TRACKS)}
        >
          {props.newDuplicates && (
            <span className="pq-dup-dot" title={translate('Duplicate names in the catalog — open Full Catalog to resolve')} />
          )}
        </CatalogDropRow>

        <SortableContext items={shown.map((row) => listDragId(row.list.id))} strategy={verticalListSortingStrategy}>
          <div className="pq-lists">
            {shown.map((row) => (
              <SortableListRow key={row.list.id} dragId={listDragId(row.list.id)} {...listRowProps(row, false)} />
            ))}
          </div>
        </SortableContext>

        {props.unfiledCount > 0 && (
          <SidebarRow
            className="pq-unfiled"
            glyph="unfiled"
            label={translate('Unfiled')}
            tip={translate('Unfiled — tracks with no list yet. Open one and mark it ready to file it.')}
            count={props.unfiledCount}
            active={inLibrary && activeList === UNFILED}
            onClick={() => props.onOpen('lib', UNFILED)}
          />
        )}

        <SidebarRow
          className="pq-new-list"
          glyph="newList"
          label={translate('New list')}
          tip={translate('New list — name it and pick its platforms')}
          hint="lists"
          onClick={props.onNewList}
        />

        {archived.length > 0 && (
          <div className="pq-archive">
            <SidebarRow
              className="pq-archive-head"
              glyph="archive"
              label={`${translate('Archive')} (${archived.length})`}
              tip={archiveOpen ? translate('Collapse Archive') : translate('Expand Archive')}
              onClick={toggleArchive}
            />
            {archiveOpen && (
              <div className="pq-archive-rows">
                {archived.map((row) => (
                  <SidebarRow key={row.list.id} {...listRowProps(row, true)} />
                ))}
              </div>
            )}
          </div>
        )}

        <SidebarRow
          className="pq-releases"
          glyph="releases"
          label={translate('Releases')}
          tip={translate('Releases — albums, EPs, singles and packs')}
          count={props.releaseCount}
          active={view === 'rel'}
          onClick={() => props.onOpen('rel')}
        />
        <SidebarRow
          className="pq-insights"
          glyph="insights"
          label={translate('Insights')}
          tip={translate('Insights')}
          active={view === 'dash'}
          onClick={() => props.onOpen('dash')}
        />
      </div>

      <div className="pq-foot">
        <SidebarRow
          className="pq-settings"
          glyph="settings"
          label={translate('Settings')}
          tip={withKeys(translate('Settings'), 'settings')}
          active={props.settingsOpen}
          onClick={props.onSettings}
        />
      </div>
    </nav>
  );
}
