// The facet filter bar of the Library and the Focus window: one trigger per
// shown facet with its popover, "+ Filter" for the rest, and "Clear all".
import { memo, useCallback, useMemo, useRef, useState, type ReactNode } from 'react';
import type { CheckDefinition } from '../../fields/checks';
import { translate } from '../../i18n';
import type { CatalogTrack, Platform } from '../../store/catalog/catalogTypes';
import { usePopoverDismiss } from '../usePopoverDismiss';
import { BpmFacetPanel } from './BpmFacetPanel';
import type { FacetDefinition } from './facetDefinitions';
import { fieldMenuGroups, useFacetDefinitions } from './facetDefinitions';
import {
  attributeFacetOptions,
  countInBpmRange,
  countWithoutAttribute,
  countWithoutBpm,
  countWithoutValue,
  facetOptions,
  type FacetOption,
} from './facetOptions';
import { emptyFacets, emptyMarker, filledMarker, hasActiveFacets, hasFieldValue, normalizeKeyName, type FacetState, type ListFacetKey } from './facets';
import { clearFacet, facetSummary, isFacetActive } from './facetSummary';
import { ListFacetPanel } from './ListFacetPanel';
import { PlatformStatusPanel } from './PlatformStatusPanel';
import { TwoChoicePanel } from './TwoChoicePanel';

export interface FacetFilterBarProps {
  tracks: readonly CatalogTrack[];
  platforms: readonly Platform[];
  duplicateIds: ReadonlySet<string>;
  value: FacetState;
  onChange(facets: FacetState): void;
  checks: readonly CheckDefinition[];
  /** The main window offers "Whole catalog" in "+ Filter". */
  inMainWindow: boolean;
  /** The catalogue's duplicates panel, given how to close the facet. */
  duplicatesPanel?(close: () => void): ReactNode;
}

const VOCAB_SEARCH_FROM = 8;
const YEAR_SEARCH_FROM = 12;

const toggled = (values: readonly string[], value: string) =>
  values.includes(value) ? values.filter((entry) => entry !== value) : [...values, value];

function optionsOf(definition: FacetDefinition, tracks: readonly CatalogTrack[], duplicateIds: ReadonlySet<string>): FacetOption[] {
  if (definition.kind === 'list') return facetOptions(tracks, definition.ref as ListFacetKey, duplicateIds);
  if (definition.kind === 'attr') return attributeFacetOptions(tracks, definition.ref);
  return [];
}

function FacetFilterBarView({ tracks, platforms, duplicateIds, value, onChange, checks, inMainWindow, duplicatesPanel }: FacetFilterBarProps) {
  const definitions = useFacetDefinitions(checks);
  const [open, setOpen] = useState<string | null>(null);
  const [adding, setAdding] = useState(false);
  const [fieldQuery, setFieldQuery] = useState('');
  const popover = useRef<HTMLDivElement>(null);
  const addMenu = useRef<HTMLDivElement>(null);
  const openTrigger = useRef<HTMLElement | null>(null);
  const bar = useRef<HTMLDivElement>(null);
  // A press on the open popover's own button is its click's to answer: the click closes it.
  const boxes = useMemo(() => [popover, addMenu, { get current() { return bar.current?.querySelector<HTMLElement>('.facet-trigger[aria-expanded="true"]') ?? null; } }], []);
  const close = useCallback(() => {
    setOpen(null);
    setAdding(false);
  }, []);
  usePopoverDismiss(open !== null || adding, boxes, close);

  const shown = definitions.filter(
    (definition) => definition.key === 'platforms' || definition.key === 'list:year' || isFacetActive(value, definition) || open === definition.key,
  );
  const options = (definition: FacetDefinition) => optionsOf(definition, tracks, duplicateIds);

  const change = (next: FacetState) => onChange(next);
  const listChange = (definition: FacetDefinition, values: string[]) => {
    if (definition.kind === 'attr') change({ ...value, attrVals: { ...value.attrVals, [definition.ref]: values } });
    else change({ ...value, listVals: { ...value.listVals, [definition.ref]: values } });
  };

  const panelOf = (definition: FacetDefinition): ReactNode => {
    switch (definition.kind) {
      case 'platform':
        return (
          <PlatformStatusPanel
            platforms={platforms}
            platformIds={value.platformIds}
            statuses={value.statuses}
            onChange={(platformIds, statuses) => change({ ...value, platformIds, statuses })}
          />
        );
      case 'list':
      case 'attr': {
        const chosen = definition.kind === 'list' ? value.listVals[definition.ref as ListFacetKey] : value.attrVals[definition.ref] ?? [];
        const without =
          definition.kind === 'list' ? countWithoutValue(tracks, definition.ref as ListFacetKey) : countWithoutAttribute(tracks, definition.ref);
        const pinned = [{ value: emptyMarker, label: definition.emptyLabel ?? '', count: without }];
        if (definition.ref === 'musicalKey') {
          pinned.push({ value: filledMarker, label: definition.filledLabel ?? '', count: tracks.filter((track) => normalizeKeyName(track.musicalKey) !== '').length });
        }
        return (
          <ListFacetPanel
            options={options(definition)}
            chosen={chosen}
            pinned={pinned}
            searchFrom={definition.ref === 'year' ? YEAR_SEARCH_FROM : VOCAB_SEARCH_FROM}
            onToggle={(picked) => listChange(definition, toggled(chosen, picked))}
            onClear={() => change(clearFacet(value, definition))}
          />
        );
      }
      case 'presence': {
        const current = value.presence[definition.ref];
        const filled = tracks.filter((track) => hasFieldValue(track, definition.ref)).length;
        const pick = (wanted: 'empty' | 'filled') => {
          const presence = { ...value.presence };
          if (current === wanted) delete presence[definition.ref];
          else presence[definition.ref] = wanted;
          change({ ...value, presence });
        };
        return (
          <TwoChoicePanel
            choices={[
              { label: definition.emptyLabel ?? '', count: tracks.length - filled, on: current === 'empty', onToggle: () => pick('empty') },
              { label: definition.filledLabel ?? '', count: filled, on: current === 'filled', onToggle: () => pick('filled') },
            ]}
          />
        );
      }
      case 'bpm':
        return (
          <BpmFacetPanel
            range={value.bpm}
            noBpm={value.presence.bpm === 'empty'}
            noBpmCount={countWithoutBpm(tracks)}
            countInRange={(range) => countInBpmRange(tracks, range)}
            onRange={(bpm) => {
              const presence = { ...value.presence };
              if (bpm !== null) delete presence.bpm;
              change({ ...value, bpm, presence });
            }}
            onNoBpm={(on) => {
              const presence = { ...value.presence };
              if (on) presence.bpm = 'empty';
              else delete presence.bpm;
              change({ ...value, presence, bpm: null });
            }}
          />
        );
      case 'stems': {
        const pick = (stems: boolean) => change({ ...value, stems: value.stems === stems ? null : stems });
        return (
          <TwoChoicePanel
            choices={[
              { label: translate('Stems included'), on: value.stems === true, onToggle: () => pick(true) },
              { label: translate('No stems'), on: value.stems === false, onToggle: () => pick(false) },
            ]}
          />
        );
      }
      case 'check': {
        const done = tracks.filter((track) => (track.attributes[definition.ref]?.length ?? 0) > 0).length;
        const pick = (wanted: boolean) => {
          const checks = { ...value.checks };
          if (checks[definition.ref] === wanted) delete checks[definition.ref];
          else checks[definition.ref] = wanted;
          change({ ...value, checks });
        };
        return (
          <TwoChoicePanel
            choices={[
              { label: translate('Done'), count: done, on: value.checks[definition.ref] === true, onToggle: () => pick(true) },
              { label: translate('Not yet'), count: tracks.length - done, on: value.checks[definition.ref] === false, onToggle: () => pick(false) },
            ]}
          />
        );
      }
      case 'dup':
        return duplicatesPanel?.(close) ?? null;
    }
  };

  const pickFromMenu = (definition: FacetDefinition) => {
    setAdding(false);
    setFieldQuery('');
    if (definition.kind === 'dup') {
      if (!value.listVals.quality.includes('dup')) change({ ...value, listVals: { ...value.listVals, quality: [...value.listVals.quality, 'dup'] } });
      return;
    }
    setOpen(definition.key);
  };

  const groups = fieldMenuGroups(definitions, fieldQuery, inMainWindow);
  // Enter takes the first row as shown, zone by zone.
  const firstShown = groups[0]?.items[0];

  return (
    <div ref={bar} className="facet-bar" data-hint="filters" role="group" aria-label={translate('Filters')}>
      {shown.map((definition) => {
        const active = isFacetActive(value, definition);
        const summary = active && definition.kind !== 'dup' ? facetSummary(value, definition, platforms, options(definition)) : '';
        return (
          <div key={definition.key} className={`facet${active ? ' is-active' : ''}`}>
            <button
              type="button"
              className="facet-trigger"
              aria-expanded={open === definition.key}
              onClick={(event) => {
                openTrigger.current = event.currentTarget;
                setAdding(false);
                setOpen(open === definition.key ? null : definition.key);
              }}
            >
              {active && <span className="facet-dot" aria-hidden="true" />}
              <span>{definition.label}</span>
              {summary !== '' && <span className="facet-summary">· {summary}</span>}
            </button>
            {active && (
              <button
                type="button"
                className="facet-clear"
                aria-label={translate('Clear {name} filter', { name: definition.label })}
                onClick={() => change(clearFacet(value, definition))}
              >
                ×
              </button>
            )}
            {open === definition.key && (
              <div ref={popover} className={`facet-popover${definition.kind === 'platform' ? ' is-wide' : ''}`} role="dialog" aria-label={definition.label}>
                {panelOf(definition)}
              </div>
            )}
          </div>
        );
      })}
      <div className="facet">
        <button type="button" className="facet-trigger facet-add" aria-expanded={adding} onClick={() => { setOpen(null); setAdding(!adding); }}>
          {translate('+ Filter')}
        </button>
        {adding && (
          <div ref={addMenu} className="facet-popover facet-add-menu" role="dialog" aria-label={translate('+ Filter')}>
            <input
              className="kit-input facet-search"
              placeholder={translate('Search fields…')}
              aria-label={translate('Search fields')}
              autoFocus
              value={fieldQuery}
              onChange={(event) => setFieldQuery(event.target.value)}
              onKeyDown={(event) => {
                if (event.key === 'Enter' && firstShown) pickFromMenu(firstShown);
              }}
            />
            {groups.map((group) => (
              <div key={group.id} className="facet-add-group" role="group" aria-label={group.name}>
                <h3 className="facet-column-title">{group.name}</h3>
                {group.items.map((definition) => {
                  const active = isFacetActive(value, definition);
                  return (
                    <button key={definition.key} type="button" className="facet-row" onClick={() => pickFromMenu(definition)}>
                      <span className="facet-row-label">{definition.label}</span>
                      {active && definition.kind !== 'dup' && (
                        <span className="facet-row-count">{facetSummary(value, definition, platforms, options(definition))}</span>
                      )}
                    </button>
                  );
                })}
              </div>
            ))}
            {groups.length === 0 && <p className="facet-empty">{translate('No field called that')}</p>}
          </div>
        )}
      </div>
      {hasActiveFacets(value) && (
        <button type="button" className="facet-clear-all" onClick={() => change(emptyFacets())}>
          {translate('Clear all')}
        </button>
      )}
    </div>
  );
}

/** Memoised: scrolling the Library re-renders the table, not the bar. */
export const FacetFilterBar = memo(FacetFilterBarView);
