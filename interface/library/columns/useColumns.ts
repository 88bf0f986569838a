// The columns of the list shown: its visibility, the columns hidden to fit the
// table's width, the ones that just appeared, and every change the Columns
// menu, the heading menus and the paint brush make.
import { useCallback, useEffect, useMemo, useRef, useState, type RefObject } from 'react';
import { arrayMove } from '@dnd-kit/sortable';
import { isCheckId } from '../../fields/checks';
import type { ZoneId } from '../../fields/fieldKeys';
import { resetFieldPlacement, setFieldOrder, type FieldRecord } from '../../fields/placement';
import { FIT_INSET, hiddenToFit, platformsWidth } from './columnFit';
import { activeColumnPreset, presetVisibility, type ColumnPreset } from './presets';
import { listColumnVisibility, loadVisibilityByList, saveVisibilityByList, storedAfterChange, type Visibility } from './visibility';

const SETTLE_MS = 140;
const ENTER_MS = 400;
const NO_KEYS: ReadonlySet<string> = new Set();

export interface ColumnsInput {
  listId: string;
  fields: readonly FieldRecord[];
  order: readonly string[];
  platformCount: number;
  groupStartCount: number;
  /** The table whose width the columns must fit. */
  table: RefObject<HTMLElement | null>;
}

/** The table's usable width: the first measurement at once, later ones after 140 ms unless the card panel opened or closed. */
function useTableWidth(table: RefObject<HTMLElement | null>): number | null {
  const [width, setWidth] = useState<number | null>(null);
  const observed = useRef<HTMLElement | null>(null);
  const observer = useRef<ResizeObserver | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const panelOpen = useRef<boolean | null>(null);
  useEffect(() => {
    const element = table.current;
    if (element === observed.current) return;
    observer.current?.disconnect();
    observed.current = element;
    if (!element) return;
    const apply = () => {
      panelOpen.current = document.body.classList.contains('panel-open');
      setWidth(Math.round(element.clientWidth) - FIT_INSET);
    };
    apply();
    observer.current = new ResizeObserver(() => {
      if (timer.current) clearTimeout(timer.current);
      if (document.body.classList.contains('panel-open') !== panelOpen.current) apply();
      else timer.current = setTimeout(apply, SETTLE_MS);
    });
    observer.current.observe(element);
  });
  useEffect(
    () => () => {
      observer.current?.disconnect();
      if (timer.current) clearTimeout(timer.current);
    },
    [],
  );
  return width;
}

export function useColumns({ listId, fields, order, platformCount, groupStartCount, table }: ColumnsInput) {
  const [byList, setByList] = useState(loadVisibilityByList);
  const hasPlatforms = platformCount > 0;
  const enabled = useMemo(() => fields.filter((field) => field.enabled && (field.key !== 'platforms' || hasPlatforms)), [fields, hasPlatforms]);
  const enabledKeys = useMemo(() => enabled.map((field) => field.key), [enabled]);
  const enabledChecks = useMemo(() => new Set(enabledKeys.filter(isCheckId)), [enabledKeys]);
  const stored: Visibility | undefined = byList[listId];
  const visibility = useMemo(() => listColumnVisibility(enabledKeys, enabledChecks, stored), [enabledKeys, enabledChecks, stored]);
  const visible = useMemo(() => enabled.filter((field) => visibility[field.key]), [enabled, visibility]);

  const width = useTableWidth(table);
  const [hidden, setHidden] = useState<ReadonlySet<string>>(NO_KEYS);
  const visibleKey = visible.map((field) => field.key).join(',');
  const plateWidth = platformsWidth(platformCount, groupStartCount);
  useEffect(() => {
    if (width === null) return;
    setHidden((before) => {
      const next = hiddenToFit(width, { shown: visibleKey === '' ? [] : visibleKey.split(','), platformsWidth: plateWidth }, before);
      return next.size === before.size && [...next].every((key) => before.has(key)) ? before : next;
    });
  }, [width, visibleKey, plateWidth]);
  const shown = useMemo(() => visible.filter((field) => !hidden.has(field.key)), [visible, hidden]);

  // Columns shown now but not before play their entrance once.
  const previous = useRef<ReadonlySet<string> | null>(null);
  const [entered, setEntered] = useState<ReadonlySet<string>>(NO_KEYS);
  const shownKey = shown.map((field) => field.key).join(',');
  useEffect(() => {
    const now = new Set(shownKey === '' ? [] : shownKey.split(','));
    const before = previous.current;
    previous.current = now;
    if (before === null) return;
    const fresh = [...now].filter((key) => !before.has(key));
    if (fresh.length === 0) return;
    setEntered(new Set(fresh));
    const timer = setTimeout(() => setEntered(NO_KEYS), ENTER_MS);
    return () => clearTimeout(timer);
  }, [shownKey]);

  const write = useCallback(
    (next: Visibility) => {
      setByList((lists) => {
        const updated = { ...lists, [listId]: storedAfterChange(lists[listId], visibility, next) };
        saveVisibilityByList(updated);
        return updated;
      });
    },
    [listId, visibility],
  );

  const toggle = useCallback((key: string) => write({ ...visibility, [key]: !visibility[key] }), [visibility, write]);
  const setOn = useCallback((key: string, on: boolean) => write({ ...visibility, [key]: on }), [visibility, write]);
  const toggleZone = useCallback(
    (zone: ZoneId) => {
      const keys = enabled.filter((field) => field.zone === zone).map((field) => field.key);
      const allOn = keys.every((key) => visibility[key]);
      write({ ...visibility, ...Object.fromEntries(keys.map((key) => [key, !allOn])) });
    },
    [enabled, visibility, write],
  );
  const applyPreset = useCallback((preset: ColumnPreset) => write(presetVisibility(preset, enabledKeys)), [enabledKeys, write]);
  const reset = useCallback(() => {
    resetFieldPlacement();
    setByList((lists) => {
      const updated = { ...lists };
      delete updated[listId];
      saveVisibilityByList(updated);
      return updated;
    });
  }, [listId]);
  const reorder = useCallback(
    (key: string, over: string) => {
      const from = order.indexOf(key);
      const to = order.indexOf(over);
      if (from < 0 || to < 0 || from === to) return;
      setFieldOrder(arrayMove([...order], from, to));
    },
    [order],
  );

  return {
    fields,
    order,
    enabledKeys,
    visibility,
    shown,
    hidden,
    entered,
    platformsOn: visibility.platforms === true,
    platformsHidden: hidden.has('platforms'),
    activePreset: activeColumnPreset(visibility, enabledKeys),
    toggle,
    setOn,
    toggleZone,
    applyPreset,
    reset,
    reorder,
  };
}

export type Columns = ReturnType<typeof useColumns>;
