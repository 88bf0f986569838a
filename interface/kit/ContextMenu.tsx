// The application's context menu: one per window, opened by components
// through useContextMenu, walked with the keys, closed by anything outside.
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import { isTabKey } from './dialogFocus';
import { keyHintText } from './keyText';
import { firstEnabled, isAction, lastEnabled, stepActive, type MenuAction, type MenuItem, type MenuRequest } from './menuItems';
import { placeMenu, placeSubmenu, type Placement } from './menuPlacement';
import { MenuSwatchMark, StatusDot } from './MenuMarks';

/** Anything with a pointer position; an event is prevented and stopped. */
export interface MenuPoint {
  clientX: number;
  clientY: number;
  preventDefault?: () => void;
  stopPropagation?: () => void;
}

export type OpenContextMenu = (at: MenuPoint, request: MenuRequest) => void;

const ContextMenuContext = createContext<OpenContextMenu>(() => {});

export function useContextMenu(): OpenContextMenu {
  return useContext(ContextMenuContext);
}

interface Panel {
  items: MenuItem[];
  active: number | null;
  /** The parent item's index in the panel before, for submenus. */
  parent: number | null;
}

interface OpenMenu {
  request: MenuRequest;
  x: number;
  y: number;
}

const HOVER_DELAY_MS = 110;

export function ContextMenuProvider({ children }: { children: ReactNode }) {
  const [menu, setMenu] = useState<OpenMenu | null>(null);
  const [panels, setPanels] = useState<Panel[]>([]);
  const openRef = useRef<OpenMenu | null>(null);
  const returnFocus = useRef<Element | null>(null);
  const root = useRef<HTMLDivElement>(null);

  const close = useCallback(() => {
    const open = openRef.current;
    if (!open) return;
    openRef.current = null;
    const hadFocus = root.current?.contains(document.activeElement) ?? false;
    setMenu(null);
    setPanels([]);
    if (hadFocus && returnFocus.current instanceof HTMLElement) returnFocus.current.focus();
    open.request.onClose?.();
  }, []);

  const openMenu = useCallback<OpenContextMenu>(
    (at, request) => {
      at.preventDefault?.();
      at.stopPropagation?.();
      if (request.items.length === 0) return;
      const open = openRef.current;
      if (open) {
        close();
        if (request.opener && open.request.opener === request.opener) return;
      }
      returnFocus.current = document.activeElement;
      const opened = { request, x: at.clientX, y: at.clientY };
      openRef.current = opened;
      setMenu(opened);
      setPanels([{ items: request.items, active: null, parent: null }]);
    },
    [close],
  );

  return (
    <ContextMenuContext.Provider value={openMenu}>
      {children}
      {menu && <MenuLayer key={`${menu.x},${menu.y}`} menu={menu} panels={panels} setPanels={setPanels} close={close} root={root} />}
    </ContextMenuContext.Provider>
  );
}

interface MenuLayerProps {
  menu: OpenMenu;
  panels: Panel[];
  setPanels: React.Dispatch<React.SetStateAction<Panel[]>>;
  close(): void;
  root: React.RefObject<HTMLDivElement>;
}

function MenuLayer({ menu, panels, setPanels, close, root }: MenuLayerProps) {
  const panelRefs = useRef<Array<HTMLDivElement | null>>([]);
  const [places, setPlaces] = useState<Placement[]>([]);
  const hoverTimer = useRef<number | undefined>(undefined);
  const panelsRef = useRef(panels);
  panelsRef.current = panels;

  const cancelHover = () => window.clearTimeout(hoverTimer.current);

  // Each panel is measured once it is in the page, then placed.
  useLayoutEffect(() => {
    const view = { width: window.innerWidth, height: window.innerHeight };
    const next: Placement[] = [];
    panels.forEach((panel, level) => {
      const element = panelRefs.current[level];
      if (!element) return;
      const size = { width: Math.ceil(element.getBoundingClientRect().width), height: element.scrollHeight };
      if (level === 0) {
        next.push(placeMenu(menu.x, menu.y, size, view, menu.request.alignEnd));
      } else {
        const item = panelRefs.current[level - 1]?.querySelector<HTMLElement>(`[data-index="${panel.parent}"]`);
        const box = item?.getBoundingClientRect() ?? { left: 0, top: 0, right: 0, bottom: 0 };
        next.push(placeSubmenu(box, size, view));
      }
    });
    setPlaces((old) => (JSON.stringify(old) === JSON.stringify(next) ? old : next));
  }, [panels, menu]);

  // The innermost panel takes focus once placed: a hidden element takes none.
  const placedPanels = places.length;
  useEffect(() => {
    if (placedPanels === panels.length) panelRefs.current[panels.length - 1]?.focus({ preventScroll: true });
  }, [panels.length, placedPanels]);

  const setActive = useCallback(
    (level: number, active: number | null) =>
      setPanels((old) => old.map((panel, at) => (at === level ? { ...panel, active } : panel))),
    [setPanels],
  );

  const openSubmenu = useCallback(
    (level: number, index: number, activateFirst: boolean) => {
      setPanels((old) => {
        const item = old[level]?.items[index];
        if (!item || !isAction(item) || !item.items || item.disabled) return old;
        const kept = old.slice(0, level + 1).map((panel, at) => (at === level ? { ...panel, active: index } : panel));
        return [...kept, { items: item.items, active: activateFirst ? firstEnabled(item.items) : null, parent: index }];
      });
    },
    [setPanels],
  );

  const choose = useCallback(
    (level: number, index: number) => {
      const item = panelsRef.current[level]?.items[index];
      if (!item || !isAction(item) || item.disabled) return;
      if (item.items) {
        openSubmenu(level, index, false);
        return;
      }
      close();
      item.onSelect?.();
    },
    [close, openSubmenu],
  );

  // Keys while open; handled ones never reach the page.
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const current = panelsRef.current;
      const level = current.length - 1;
      const panel = current[level];
      if (!panel) return;
      let handled = true;
      switch (isTabKey(event) ? 'Tab' : event.key) {
        case 'ArrowDown':
          setActive(level, stepActive(panel.items, panel.active, 1) ?? panel.active);
          break;
        case 'ArrowUp':
          setActive(level, stepActive(panel.items, panel.active, -1) ?? panel.active);
          break;
        case 'Home':
          setActive(level, firstEnabled(panel.items) ?? panel.active);
          break;
        case 'End':
          setActive(level, lastEnabled(panel.items) ?? panel.active);
          break;
        case 'ArrowRight':
          if (panel.active !== null) openSubmenu(level, panel.active, true);
          break;
        case 'ArrowLeft':
          if (level > 0) setPanels(current.slice(0, level));
          break;
        case 'Escape':
          if (level > 0) setPanels(current.slice(0, level));
          else close();
          break;
        case 'Enter':
        case ' ':
          if (panel.active !== null) choose(level, panel.active);
          break;
        case 'Tab':
          close();
          break;
        default:
          handled = false;
      }
      if (handled) {
        event.preventDefault();
        event.stopPropagation();
      }
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, [choose, close, openSubmenu, setActive, setPanels]);

  // Anything outside closes it: a press, a scroll, the wheel, a resize, leaving the window. A press on the
  // button that opened it is left to that button's click, which closes it.
  const opener = menu.request.opener;
  useEffect(() => {
    const outside = (event: Event) =>
      !(event.target instanceof Node && (root.current?.contains(event.target) || opener?.contains(event.target)));
    const onOutside = (event: Event) => {
      if (outside(event)) close();
    };
    window.addEventListener('pointerdown', onOutside, true);
    window.addEventListener('scroll', onOutside, true);
    window.addEventListener('wheel', onOutside, true);
    window.addEventListener('resize', close);
    window.addEventListener('blur', close);
    return () => {
      window.removeEventListener('pointerdown', onOutside, true);
      window.removeEventListener('scroll', onOutside, true);
      window.removeEventListener('wheel', onOutside, true);
      window.removeEventListener('resize', close);
      window.removeEventListener('blur', close);
      cancelHover();
    };
  }, [close, root, opener]);

  const hover = (level: number, index: number) => {
    setActive(level, index);
    cancelHover();
    hoverTimer.current = window.setTimeout(() => {
      const current = panelsRef.current;
      const item = current[level]?.items[index];
      if (item && isAction(item) && item.items && !item.disabled) {
        if (current[level + 1]?.parent !== index) openSubmenu(level, index, false);
      } else if (current.length > level + 1) {
        setPanels(current.slice(0, level + 1));
      }
    }, HOVER_DELAY_MS);
  };

  return (
    <div ref={root} className="kit-menu-layer" onContextMenu={(event) => event.preventDefault()}>
      {panels.map((panel, level) => {
        const place = places[level];
        return (
          <div
            key={level}
            ref={(element) => {
              panelRefs.current[level] = element;
            }}
            className="kit-menu"
            role="menu"
            tabIndex={-1}
            aria-label={level === 0 ? menu.request.title : undefined}
            aria-activedescendant={panel.active === null ? undefined : `kit-menu-${level}-${panel.active}`}
            style={{
              left: place?.left ?? 0,
              top: place?.top ?? 0,
              maxHeight: place?.maxHeight,
              visibility: place ? 'visible' : 'hidden',
            }}
            onPointerEnter={cancelHover}
          >
            {level === 0 && menu.request.title && <div className="kit-menu-title">{menu.request.title}</div>}
            {panel.items.map((item, index) =>
              isAction(item) ? (
                <MenuRow
                  key={item.id}
                  id={`kit-menu-${level}-${index}`}
                  index={index}
                  item={item}
                  active={panel.active === index}
                  expanded={panels[level + 1]?.parent === index}
                  onHover={() => hover(level, index)}
                  onChoose={() => choose(level, index)}
                />
              ) : (
                <div key={`sep-${index}`} className="kit-menu-sep" role="separator" />
              ),
            )}
          </div>
        );
      })}
    </div>
  );
}

interface MenuRowProps {
  id: string;
  index: number;
  item: MenuAction;
  active: boolean;
  expanded: boolean;
  onHover(): void;
  onChoose(): void;
}

function MenuRow({ id, index, item, active, expanded, onHover, onChoose }: MenuRowProps) {
  const role = item.checked === undefined ? 'menuitem' : 'menuitemcheckbox';
  const className = ['kit-menu-item', active && 'is-active', item.danger && 'is-danger'].filter(Boolean).join(' ');
  const hint = useMemo(() => (item.hint ? keyHintText(item.hint) : undefined), [item.hint]);
  return (
    <div
      id={id}
      data-index={index}
      className={className}
      role={role}
      aria-checked={item.checked === undefined ? undefined : item.checked}
      aria-disabled={item.disabled || undefined}
      aria-haspopup={item.items ? 'menu' : undefined}
      aria-expanded={item.items ? expanded : undefined}
      aria-description={item.note}
      data-tip={item.note}
      onPointerEnter={onHover}
      onClick={onChoose}
    >
      <span className="kit-menu-check" aria-hidden="true">
        {item.checked ? '✓' : ''}
      </span>
      {item.dot && <StatusDot status={item.dot} />}
      {item.swatch && <MenuSwatchMark swatch={item.swatch} />}
      <span className="kit-menu-label">
        {item.label}
        {item.sub && <span className="kit-menu-sub">{item.sub}</span>}
      </span>
      {hint && <span className="kit-menu-hint">{hint}</span>}
      {item.items && (
        <span className="kit-menu-arrow" aria-hidden="true">
          ›
        </span>
      )}
    </div>
  );
}
