// The popover beside a column's header in which the user decides what the
// column becomes: the answers of its look reason, the full list, or word by word.
import { useLayoutEffect, useRef, useState, type KeyboardEvent } from 'react';
import { translate, translatePlural } from '../i18n/translate';
import type { ColumnInfo } from './analyseSheet';
import { fullListGroups } from './fullList';
import type { WordDecision } from './importTypes';
import type { CollectedPlatformWord } from './platformWords';
import type { PopoverChoice } from './popoverChoices';
import { targetKey } from './targetNames';
import type { AliasPlatform, ImportTarget, ListedStatus, MapContext } from './targets';
import { SearchField } from '../kit/SearchField';

export type PopoverMode = 'choices' | 'all' | 'words';

export interface TitleChain {
  /** Title-like columns with their names and whether they give names now. */
  columns: Array<{ index: number; name: string; on: boolean }>;
  onToggle(column: number): void;
}

export interface ColumnPopoverProps {
  column: ColumnInfo;
  title: string;
  target: ImportTarget;
  walk: { at: number; of: number; last: boolean } | null;
  reasonText: string | null;
  note: string | null;
  titleChain: TitleChain | null;
  mode: PopoverMode;
  choices: readonly PopoverChoice[];
  context: MapContext;
  proposedPlatforms: readonly AliasPlatform[];
  words: readonly CollectedPlatformWord[];
  decisions: ReadonlyMap<string, WordDecision>;
  /** The header of the other column holding a target, or null. */
  holderOf(target: ImportTarget): string | null;
  /** Where the popover stands, from the column's header button. */
  anchor: DOMRect;
  bounds: DOMRect;
  onPick(target: ImportTarget, giveBack: boolean): void;
  onWord(key: string, decision: WordDecision): void;
  onAllWordsNew(): void;
  /** The status a platform-list column gives the platforms it names. */
  onAssumed(status: ListedStatus): void;
  /** A name column's platforms changed; the popover stays open. */
  onNameSet(target: ImportTarget): void;
  onMode(mode: PopoverMode): void;
  onNext(): void;
  onBack(): void;
  onClose(): void;
  /** Set while the take question is open, so Escape cancels it first. */
  onAsking(asking: boolean): void;
}

const WIDTH = 320;
const EDGE = 14;

/** Right of the column when it fits, else left, else over the sheet beside it; never below the bounds. */
export function popoverPlace(anchor: DOMRect, bounds: DOMRect): { left: number; top: number; maxHeight: number } {
  const top = Math.max(bounds.top, anchor.top);
  const maxHeight = Math.max(120, bounds.bottom - top - EDGE);
  if (anchor.right + WIDTH + EDGE <= bounds.right) return { left: anchor.right, top, maxHeight };
  if (anchor.left - WIDTH - EDGE >= bounds.left) return { left: anchor.left - WIDTH, top, maxHeight };
  return { left: Math.max(bounds.left + EDGE, Math.min(anchor.left, bounds.right - WIDTH - EDGE)), top, maxHeight };
}

function moveFocus(event: KeyboardEvent<HTMLElement>) {
  if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
  const items = [...event.currentTarget.querySelectorAll<HTMLElement>('button:not(:disabled), input')];
  const at = items.indexOf(document.activeElement as HTMLElement);
  if (at < 0) return;
  event.preventDefault();
  items[(at + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length]?.focus();
}

export function ColumnPopover(props: ColumnPopoverProps) {
  const { column, target, walk, mode, choices, words, decisions } = props;
  const card = useRef<HTMLDivElement>(null);
  const [search, setSearch] = useState('');
  const [asking, setAsking] = useState<{ target: ImportTarget; holder: string; label: string } | null>(null);
  // The word whose "Same as one you have" chips are open.
  const [choosingFor, setChoosingFor] = useState<string | null>(null);
  const place = popoverPlace(props.anchor, props.bounds);

  useLayoutEffect(() => {
    const element = card.current;
    if (!element) return;
    const first =
      element.querySelector<HTMLElement>('input.ic-search') ??
      element.querySelector<HTMLElement>('.is-suggested') ??
      element.querySelector<HTMLElement>('.ic-option, button');
    first?.focus({ preventScroll: true });
  }, [mode, column.index, asking === null]);

  const ask = (next: { target: ImportTarget; holder: string; label: string } | null) => {
    setAsking(next);
    props.onAsking(next !== null);
  };

  const pick = (picked: ImportTarget, label: string, giveBack = false) => {
    const holder = giveBack ? null : props.holderOf(picked);
    if (holder !== null) ask({ target: picked, holder, label });
    else props.onPick(picked, giveBack);
  };

  const sameTarget = (a: ImportTarget) => targetKey(a) !== null && targetKey(a) === targetKey(target);

  return (
    <div
      ref={card}
      className="ic-popover"
      role="dialog"
      aria-label={props.title}
      style={{ left: place.left, top: place.top, maxHeight: place.maxHeight }}
      onKeyDown={moveFocus}
      onMouseDown={(event) => event.stopPropagation()}
    >
      <header className="ic-pop-head">
        <h3 className="ic-pop-title">{props.title}</h3>
        {walk && <span className="ic-pop-count">{translate('{at} of {of}', { at: walk.at, of: walk.of })}</span>}
      </header>
      {props.reasonText && <p className="ic-pop-reason">{props.reasonText}</p>}
      {props.note && <p className="ic-pop-note">{props.note}</p>}
      {props.titleChain && <TitleChainLine chain={props.titleChain} />}

      {asking ? (
        <div className="ic-take" role="group">
          <p>
            {translate('{holder} goes to {text} now. Take it? {holder} is then skipped, and you look at it again.', {
              holder: asking.holder,
              text: asking.label,
            })}
          </p>
          <div className="ic-pop-buttons">
            <button type="button" className="kit-button is-accent ic-option is-suggested" onClick={() => { ask(null); props.onPick(asking.target, false); }}>
              {translate('Take {name}', { name: asking.label })}
            </button>
            <button type="button" className="kit-button" onClick={() => ask(null)}>
              {translate('Cancel')}
            </button>
          </div>
        </div>
      ) : mode === 'choices' ? (
        <div className="ic-options">
          {choices.map((entry) => (
            <button
              key={entry.label}
              type="button"
              className={`ic-option${entry.suggested ? ' is-suggested' : ''}`}
              onClick={() => pick(entry.target, entry.label, entry.giveBack)}
            >
              <span className="ic-option-label">
                {entry.label}
                {entry.suggested && <span className="ic-tag">{translate('Suggested')}</span>}
              </span>
              <span className="ic-option-say">{entry.say}</span>
            </button>
          ))}
          <button type="button" className="ic-option is-more" onClick={() => props.onMode('all')}>
            <span className="ic-option-label">{translate('Something else…')}</span>
          </button>
        </div>
      ) : mode === 'words' ? (
        wordRows()
      ) : (
        <div className="ic-full">
          <SearchField
            className="ic-search kit-input"
            value={search}
            placeholder={translate('Search fields, lists, platforms…')}
            label={translate('Search for a target')}
            onSearch={setSearch}
          />
          {search.trim() !== '' && fullListGroups(column, props.context, search, props.proposedPlatforms).length === 1 && (
            <p className="ic-pop-note">{translate('Nothing matches “{name}”.', { name: search.trim() })}</p>
          )}
          {fullListGroups(column, props.context, search, props.proposedPlatforms).map((group) => (
            <section key={group.name || 'skip'} className="ic-group" aria-label={group.spoken ?? (group.name || undefined)}>
              {group.name !== '' && <h4 className="ic-group-name">{group.name}</h4>}
              {group.options.map((entry) => {
                const toggle = target.kind === 'alias' && entry.target.kind === 'alias' ? nameToggle(target, entry.target) : null;
                if (toggle) {
                  return (
                    <button
                      key={`${group.name}:${entry.label}`}
                      type="button"
                      className={`ic-option is-row${toggle.has ? ' is-current' : ''}`}
                      disabled={toggle.next === null}
                      onClick={() => toggle.next && props.onNameSet(toggle.next)}
                    >
                      <span className="ic-option-label">{entry.label}</span>
                      <span className="ic-option-say">{toggle.say}</span>
                    </button>
                  );
                }
                const holder = props.holderOf(entry.target);
                const current = sameTarget(entry.target) || (entry.target.kind === 'skip' && target.kind === 'skip');
                return (
                  <button
                    key={`${group.name}:${entry.label}`}
                    type="button"
                    className={`ic-option is-row${current ? ' is-current' : ''}`}
                    aria-label={holder ? `${entry.label}. ${translate('Taken by {name}', { name: holder })}` : undefined}
                    onClick={() => pick(entry.target, entry.label)}
                  >
                    <span className="ic-option-label">{entry.label}</span>
                    <span className="ic-option-say">{holder ? translate('taken by {name}', { name: holder }) : entry.hint}</span>
                  </button>
                );
              })}
            </section>
          ))}
        </div>
      )}

      {walk && !asking && (
        <footer className="ic-pop-foot">
          {walk.at > 1 && (
            <button type="button" className="kit-button" onClick={props.onBack}>
              {translate('Back')}
            </button>
          )}
          <span className="ic-key-hint">{translate('Press N for the next column')}</span>
          <button type="button" className="kit-button is-accent" onClick={props.onNext}>
            {walk.last ? translate('Finish') : translate('Next column')}
          </button>
        </footer>
      )}
      {words.length > 0 && mode !== 'words' && !asking && (
        <button type="button" className="ic-link" onClick={() => props.onMode('words')}>
          {translate('Keep a platform per word')}
        </button>
      )}
    </div>
  );

  function wordRows() {
    const p = props;
    const unknown = words.filter((word) => word.match.kind !== 'exact');
    return (
      <div className="ic-words">
        {unknown.length > 0 && (
          <button type="button" className="ic-option is-suggested" onClick={p.onAllWordsNew}>
            <span className="ic-option-label">
              {unknown.length === 1 ? translate('Make it a new platform') : translate('Make all {n} new platforms', { n: unknown.length })}
              <span className="ic-tag">{translate('Suggested')}</span>
            </span>
            <span className="ic-option-say">{translate('Each word gets a dot.')}</span>
          </button>
        )}
        {words.map((word) => {
          const decision = decisions.get(word.key);
          if (word.match.kind === 'exact') {
            return (
              <p key={word.key} className="ic-word">
                {translatePlural(word.rows, '{n} track. Your platform {word}.', '{n} tracks. Your platform {word}.', { word: word.match.name })}
              </p>
            );
          }
          const sameAs = decision?.platformId ? p.context.platforms.find((platform) => platform.id === decision.platformId) : undefined;
          return (
            <div key={word.key} className="ic-word" role="group" aria-label={word.word}>
              <span className="ic-word-name">
                {word.word} <span className="ic-option-say">{translatePlural(word.rows, '{n} track', '{n} tracks')}</span>
              </span>
              <span className="ic-chips">
                <button
                  type="button"
                  className={`ic-chip is-button${decision && decision.platformId === null ? ' is-on' : ''}`}
                  aria-pressed={Boolean(decision && decision.platformId === null)}
                  onClick={() => p.onWord(word.key, { name: word.match.kind === 'preset' ? word.match.name : word.word, platformId: null })}
                >
                  {translate('New platform')}
                </button>
                <button
                  type="button"
                  className={`ic-chip is-button${decision === null ? ' is-on' : ''}`}
                  aria-pressed={decision === null}
                  onClick={() => p.onWord(word.key, null)}
                >
                  {translate('Skip this word')}
                </button>
                {p.context.platforms.length > 0 && (
                  <button
                    type="button"
                    className={`ic-chip is-button${sameAs ? ' is-on' : ''}`}
                    aria-pressed={Boolean(sameAs)}
                    aria-expanded={choosingFor === word.key}
                    onClick={() => setChoosingFor(choosingFor === word.key ? null : word.key)}
                  >
                    {sameAs ? translate('Same as {name}', { name: sameAs.name }) : translate('Same as one you have')}
                  </button>
                )}
              </span>
              {choosingFor === word.key && (
                <span className="ic-chips is-labelled" role="group" aria-label={translate('Platforms you have')}>
                  <span className="ic-option-say" aria-hidden="true">
                    {translate('Platforms you have')}
                  </span>
                  {p.context.platforms.map((platform) => (
                    <button
                      key={platform.id}
                      type="button"
                      className={`ic-chip is-button${sameAs?.id === platform.id ? ' is-on' : ''}`}
                      aria-pressed={sameAs?.id === platform.id}
                      onClick={() => {
                        setChoosingFor(null);
                        p.onWord(word.key, { name: platform.name, platformId: platform.id });
                      }}
                    >
                      {platform.name}
                    </button>
                  ))}
                </span>
              )}
            </div>
          );
        })}
        {target.kind === 'platformList' && (
          <div className="ic-word" role="group" aria-label={translate('Listed here means')}>
            <span className="ic-word-name">{translate('Listed here means')}</span>
            <span className="ic-chips">
              {listedStatuses().map(([status, label]) => (
                <button
                  key={status}
                  type="button"
                  className={`ic-chip is-button${target.assumed === status ? ' is-on' : ''}`}
                  aria-pressed={target.assumed === status}
                  onClick={() => p.onAssumed(status)}
                >
                  {label}
                </button>
              ))}
            </span>
          </div>
        )}
        <button type="button" className="ic-link" onClick={() => p.onMode('all')}>
          {translate('Use it as one column')}
        </button>
      </div>
    );
  }
}

const listedStatuses = (): Array<[ListedStatus, string]> => [
  ['uploaded', translate('Live')],
  ['not_uploaded', translate('To upload')],
  ['pending', translate('Review')],
];

const samePlatform = (a: AliasPlatform, b: AliasPlatform) => (a.platformId !== null ? a.platformId === b.platformId : b.platformId === null && a.name === b.name);

/**
 * For a name column, another platform's name option: whether the column
 * holds it, what the option says, and the column's platforms after a press
 * (none for the column's only platform).
 */
export function nameToggle(
  current: Extract<ImportTarget, { kind: 'alias' }>,
  option: Extract<ImportTarget, { kind: 'alias' }>,
): { has: boolean; say: string; next: ImportTarget | null } {
  const held: AliasPlatform[] = [{ name: current.name, platformId: current.platformId }, ...(current.also ?? [])];
  const platform = { name: option.name, platformId: option.platformId };
  const has = held.some((one) => samePlatform(one, platform));
  if (!has) return { has, say: translate('add to this column'), next: aliasOf([...held, platform]) };
  if (held.length === 1) return { has, say: translate('this column'), next: null };
  return { has, say: translate('remove'), next: aliasOf(held.filter((one) => !samePlatform(one, platform))) };
}

const aliasOf = ([first, ...also]: AliasPlatform[]): ImportTarget => ({ kind: 'alias', name: first.name, platformId: first.platformId, ...(also.length > 0 ? { also } : {}) });

function TitleChainLine({ chain }: { chain: TitleChain }) {
  const [open, setOpen] = useState(false);
  const on = chain.columns.filter((column) => column.on).map((column) => column.name);
  return (
    <div className="ic-chain">
      <p className="ic-pop-note">
        {on.length > 0 ? translate('When a row has no name here, it comes from {names}.', { names: on.join(translate(', then ')) }) : translate('Only this column gives the name.')}{' '}
        {chain.columns.length > 0 && (
          <button type="button" className="ic-link" aria-expanded={open} onClick={() => setOpen(!open)}>
            {translate('Change')}
          </button>
        )}
      </p>
      {open && (
        <span className="ic-chips" role="group" aria-label={translate('Columns a name can come from')}>
          {chain.columns.map((column) => (
            <button key={column.index} type="button" className={`ic-chip is-button${column.on ? ' is-on' : ''}`} aria-pressed={column.on} onClick={() => chain.onToggle(column.index)}>
              {column.name}
            </button>
          ))}
        </span>
      )}
    </div>
  );
}
