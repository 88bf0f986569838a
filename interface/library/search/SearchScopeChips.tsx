// Under the search box: where the search found tracks, as chips that narrow
// the rows to one place; compact when the wide form does not fit.
import { useLayoutEffect, useMemo, useRef, useState, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import { translate } from '../../i18n';
import { RadioGlyph } from '../../kit/RadioGlyph';
import { usePopoverDismiss } from '../usePopoverDismiss';
import { isNameGroup, searchGroups, type SearchGroup, type SearchScope } from './searchGroups';
import { needsCompactChips, textMeasurer } from './scopeForm';
import { uiLocale } from '../../i18n';
import { formatCount } from '../../i18n/placeholders';

export interface SearchScopeChipsProps {
  searchBox: RefObject<HTMLElement | null>;
  input: RefObject<HTMLInputElement | null>;
  query: string;
  found: number;
  perGroup: ReadonlyMap<SearchGroup, number>;
  byName: number;
  other: number;
  scope: SearchScope | null;
  onScope(scope: SearchScope | null): void;
  onWidth(width: number): void;
}

const count = (n: number) => formatCount(n, uiLocale);

function Chip({ label, n, on, onPick }: { label: string; n: number; on: boolean; onPick(): void }) {
  return (
    <button type="button" className={`search-scope${on ? ' is-on' : ''}`} aria-pressed={on} onClick={onPick}>
      {label} <span className="search-scope-count">{count(n)}</span>
    </button>
  );
}

function NoNames() {
  return <span className="search-scope search-scope-none">{translate('No names')}</span>;
}

export function SearchScopeChips({ searchBox, input, query, found, perGroup, byName, other, scope, onScope, onWidth }: SearchScopeChipsProps) {
  const wide = useRef<HTMLDivElement>(null);
  const shown = useRef<HTMLDivElement>(null);
  const menuChip = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const [menuOpen, setMenuOpen] = useState(false);
  const boxes = useMemo(() => [menu, menuChip], []);
  usePopoverDismiss(menuOpen, boxes, () => {
    setMenuOpen(false);
    menuChip.current?.focus();
  });

  const listed = searchGroups.filter((group) => (perGroup.get(group.id) ?? 0) > 0);
  const otherGroups = listed.filter((group) => !isNameGroup(group.id));
  const pick = (wanted: SearchScope) => {
    setMenuOpen(false);
    onScope(scope === wanted ? null : wanted);
  };

  // Sizes are read where the browser has laid the page out already (a ResizeObserver, whose first
  // report is the first showing), never in the commit that brings new rows: the chips first show
  // with the keystroke that finds tracks, and reading there would lay its rows out twice. What is
  // read is applied at once, so that no frame shows the chips unmeasured. The box's font is read
  // with the sizes: it changes only when they do, never with a keystroke.
  const [widths, setWidths] = useState(() => ({ box: 0, wide: 0, text: textMeasurer(null) }));
  useLayoutEffect(() => {
    const read = () => ({
      box: searchBox.current?.getBoundingClientRect().width ?? 0,
      wide: wide.current?.getBoundingClientRect().width ?? 0,
      text: textMeasurer(input.current),
    });
    const sizes = new ResizeObserver((entries) =>
      flushSync(() => {
        if (entries.some((entry) => entry.target !== shown.current)) setWidths(read());
        if (entries.some((entry) => entry.target === shown.current)) onWidth(shown.current?.getBoundingClientRect().width ?? 0);
      }),
    );
    for (const element of [searchBox.current, wide.current, shown.current]) if (element) sizes.observe(element);
    return () => sizes.disconnect();
  }, [searchBox, input, onWidth]);
  const compact = widths.box > 0 && needsCompactChips(widths.text(query), widths.wide, widths.box);

  const wideChips = (
    <>
      <Chip label={translate('All')} n={found} on={scope === null} onPick={() => onScope(null)} />
      {byName === 0 && <NoNames />}
      {listed.map((group) => (
        <Chip key={group.id} label={group.label()} n={perGroup.get(group.id) ?? 0} on={scope === group.id} onPick={() => pick(group.id)} />
      ))}
    </>
  );
  const chosenOther = otherGroups.find((group) => group.id === scope);
  const otherOn = scope === 'other' || chosenOther !== undefined;
  const compactChips = (
    <>
      <Chip label={translate('All')} n={found} on={scope === null} onPick={() => onScope(null)} />
      {byName > 0 ? <Chip label={translate('By name')} n={byName} on={scope === 'byname'} onPick={() => pick('byname')} /> : <NoNames />}
      {other > 0 && (
        <span className="search-scope-menu-wrap">
          <button
            ref={menuChip}
            type="button"
            className={`search-scope${otherOn ? ' is-on' : ''}`}
            aria-haspopup="menu"
            aria-expanded={menuOpen}
            onClick={() => setMenuOpen(!menuOpen)}
          >
            {chosenOther ? chosenOther.label() : translate('Other fields')}{' '}
            <span className="search-scope-count">{count(chosenOther ? perGroup.get(chosenOther.id) ?? 0 : other)}</span> ▾
          </button>
          {menuOpen && (
            <div ref={menu} className="kit-menu search-scope-menu" role="menu">
              {[{ id: 'other' as SearchScope, label: translate('All other fields'), n: other }, ...otherGroups.map((group) => ({ id: group.id as SearchScope, label: group.label(), n: perGroup.get(group.id) ?? 0 }))].map((entry) => (
                <button key={entry.id} type="button" role="menuitemradio" aria-checked={scope === entry.id} className="kit-menu-item" onClick={() => pick(entry.id)}>
                  <RadioGlyph checked={scope === entry.id} />
                  <span className="kit-menu-label">{entry.label}</span>
                  <span className="kit-menu-hint">{count(entry.n)}</span>
                </button>
              ))}
            </div>
          )}
        </span>
      )}
    </>
  );
  return (
    <>
      <div ref={wide} className="search-scopes is-measure" aria-hidden="true">
        {wideChips}
      </div>
      <div ref={shown} className="search-scopes" role="group" aria-label={translate('Where the search found tracks')}>
        {compact ? compactChips : wideChips}
      </div>
    </>
  );
}
