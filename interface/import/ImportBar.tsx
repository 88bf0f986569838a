// The sentence above the sheet: how many tracks go where, what happens to
// tracks and numbers already in the catalogue, and the panels that change it.
import { useEffect, useRef, useState } from 'react';
import { translate, translatePlural } from '../i18n/translate';
import type { CatalogList } from '../store/catalog/catalogTypes';
import type { ImportCounts, Blocker } from './importCounts';
import type { DuplicatePolicy, NumberPolicy } from './importTypes';

export type BarPanel = 'list' | 'policy' | 'numbers' | 'row' | 'sheet';

export type ListChoice = { listId: string } | { newName: string };

export interface ImportBarProps {
  counts: ImportCounts;
  lists: readonly CatalogList[];
  listChoice: ListChoice | null;
  listColor: string;
  policy: DuplicatePolicy;
  numbers: NumberPolicy;
  releaseSources: string;
  versions: { joined: number; orphans: number };
  blocker: Blocker | null;
  walk: { done: number; total: number; open: boolean };
  openPanel: BarPanel | null;
  headerRow: number;
  rows: readonly (readonly string[])[];
  sheetNames: readonly string[];
  sheetIndex: number;
  reducedMotion: boolean;
  onPanel(panel: BarPanel | null): void;
  onList(choice: ListChoice): void;
  onPolicy(policy: DuplicatePolicy): void;
  onNumbers(policy: NumberPolicy): void;
  onHeaderRow(row: number): void;
  onSheet(index: number): void;
  onLookAt(): void;
}

const COUNT_MS = 450;

/** The number of new tracks moves to a new value over 450 ms, ease-out; at once without motion or a number before. */
function useCountTo(value: number, instant: boolean): number {
  const [shown, setShown] = useState(value);
  const from = useRef<number | null>(null);
  useEffect(() => {
    const start = from.current;
    from.current = value;
    if (instant || start === null || start === value) {
      setShown(value);
      return;
    }
    const began = performance.now();
    let frame = 0;
    const step = (now: number) => {
      const t = Math.min(1, (now - began) / COUNT_MS);
      setShown(Math.round(start + (value - start) * (1 - (1 - t) ** 4)));
      if (t < 1) frame = requestAnimationFrame(step);
    };
    frame = requestAnimationFrame(step);
    return () => cancelAnimationFrame(frame);
  }, [value, instant]);
  return shown;
}

/** One chip per choice, the current one pressed. */
function ChoiceChips<T extends string>({ value, options, onPick }: { value: T; options: ReadonlyArray<readonly [T, string]>; onPick(value: T): void }) {
  return (
    <span className="ic-chips">
      {options.map(([option, label]) => (
        <button key={option} type="button" className={`ic-chip is-button${value === option ? ' is-on' : ''}`} aria-pressed={value === option} onClick={() => onPick(option)}>
          {label}
        </button>
      ))}
    </span>
  );
}

const firstCells = (row: readonly string[] | undefined, n: number) => (row ?? []).map((cell) => cell.trim()).filter((cell) => cell !== '').slice(0, n);

export function ImportBar(props: ImportBarProps) {
  const { counts, policy, numbers, openPanel, blocker, walk } = props;
  const shown = useCountTo(counts.newTracks, props.reducedMotion);
  const [naming, setNaming] = useState<string | null>(null);
  const chosenList = props.listChoice && 'listId' in props.listChoice ? props.lists.find((list) => list.id === (props.listChoice as { listId: string }).listId) : undefined;
  const newName = props.listChoice && 'newName' in props.listChoice ? props.listChoice.newName : null;
  const toggle = (panel: BarPanel) => props.onPanel(openPanel === panel ? null : panel);

  const applyName = () => {
    const name = (naming ?? '').trim();
    if (name === '') return;
    const same = props.lists.find((list) => list.name.trim().toLowerCase() === name.toLowerCase());
    props.onList(same ? { listId: same.id } : { newName: name });
    setNaming(null);
  };

  const link = (panel: BarPanel, text: string, label?: string) => (
    <button type="button" className="ic-link" aria-expanded={openPanel === panel} aria-label={label} onClick={() => toggle(panel)}>
      {text}
    </button>
  );

  const goes =
    shown === 0
      ? translate('No new tracks go')
      : translatePlural(shown, '{n} new track goes', '{n} new tracks go');
  const updated = counts.updates;

  return (
    <div className="ic-bar">
      <p className="ic-bar-line ic-bar-main">
        <span className="ic-count">{goes}</span>{' '}
        {chosenList ? translate('to the list') : newName ? translate('to') : translate('to a new list')}{' '}
        {(chosenList || newName) && (
          <span className="ic-list-name">
            <span className="ic-swatch" style={{ background: props.listColor }} aria-hidden="true" />
            {chosenList?.name ?? newName}
          </span>
        )}{' '}
        {link('list', translate('Change list'))}
      </p>
      {openPanel === 'list' && (
        <div className="ic-panel" role="group" aria-label={translate('List these tracks go into')}>
          <span className="ic-chips">
            {props.lists.map((list) => (
              <button key={list.id} type="button" className={`ic-chip is-button${chosenList?.id === list.id ? ' is-on' : ''}`} aria-pressed={chosenList?.id === list.id} onClick={() => props.onList({ listId: list.id })}>
                {list.name}
              </button>
            ))}
            {newName !== null && naming === null && (
              <button type="button" className="ic-chip is-button is-on" aria-label={translate('Rename this list')} onClick={() => setNaming(newName)}>
                {newName} <span className="ic-tag">{translate('new')}</span>
              </button>
            )}
            {naming === null && (
              <button type="button" className="ic-chip is-button" onClick={() => setNaming('')}>
                {translate('New list')}
              </button>
            )}
          </span>
          {naming !== null && (
            <span className="ic-name-row">
              <input
                className="kit-input"
                value={naming}
                autoFocus
                placeholder={translate('Name the new list')}
                aria-label={translate('Name for the new list')}
                onChange={(event) => setNaming(event.target.value)}
                onKeyDown={(event) => {
                  if (event.key === 'Enter') {
                    event.preventDefault();
                    applyName();
                  }
                }}
              />
              <button type="button" className="kit-button" disabled={naming.trim() === ''} onClick={applyName}>
                {translate('Done')}
              </button>
              <span className="ic-note">{translate('Made when you import. Undo removes it.')}</span>
            </span>
          )}
        </div>
      )}

      {counts.inCatalogue > 0 && (
        <p className="ic-bar-line ic-already">
          {translatePlural(
            counts.inCatalogue,
            policy === 'skip' ? '{n} track already in your catalog is skipped.' : policy === 'fill' ? '{n} track already in your catalog gets its empty fields filled in.' : '{n} track already in your catalog comes in again, as a duplicate.',
            policy === 'skip' ? '{n} tracks already in your catalog are skipped.' : policy === 'fill' ? '{n} tracks already in your catalog get their empty fields filled in.' : '{n} tracks already in your catalog come in again, as duplicates.',
          )}{' '}
          {link('policy', translate('Change'), translate('Change what happens to tracks already in your catalog'))}
        </p>
      )}
      {openPanel === 'policy' && (
        <div className="ic-panel" role="group" aria-label={translate('Tracks already in your catalog')}>
          <ChoiceChips
            value={policy}
            options={[
              ['skip', translate('Skip them')],
              ['fill', translate('Fill in the blanks')],
              ['add', translate('Add again')],
            ]}
            onPick={props.onPolicy}
          />
          <span className="ic-note">
            {counts.examples.slice(0, 3).map((title) => `“${title}”`).join(', ')}
            {counts.inCatalogue > 3 && ` ${translate('and {n} more', { n: counts.inCatalogue - 3 })}`}
          </span>
        </div>
      )}

      {counts.numberCollisions > 0 && (
        <p className="ic-bar-line">
          {translatePlural(counts.numberCollisions, '{n} number is already used by your tracks.', '{n} numbers are already used by your tracks.')}{' '}
          {numbers === 'keep' ? translate('They are kept.') : translate('They are numbered after yours.')}{' '}
          {link('numbers', translate('Change'), translate('Change what happens to numbers already used in your catalog'))}
        </p>
      )}
      {openPanel === 'numbers' && (
        <div className="ic-panel" role="group" aria-label={translate('Numbers already in your catalog')}>
          <ChoiceChips
            value={numbers}
            options={[
              ['keep', translate('Keep them')],
              ['renumber', translate('Number them after mine')],
            ]}
            onPick={props.onNumbers}
          />
        </div>
      )}

      {counts.releases.releases > 0 && (
        <p className="ic-bar-line">
          {translatePlural(counts.releases.releases, '{n} release is made from {from}.', '{n} releases are made from {from}.', { from: props.releaseSources })}
        </p>
      )}
      {counts.newStages.length > 0 && <p className="ic-bar-line">{translate('New stages on the board: {names}.', { names: counts.newStages.join(', ') })}</p>}
      {counts.workColumns.length > 0 && (
        <p className="ic-bar-line">
          {translatePlural(counts.workColumns.length, '{names} doesn’t come into quillmar.', '{names} don’t come into quillmar.', { names: counts.workColumns.join(', ') })}
        </p>
      )}
      {props.versions.joined > 0 && (
        <p className="ic-bar-line">{translatePlural(props.versions.joined, '{n} version joins its main track.', '{n} versions join their main tracks.')}</p>
      )}
      {props.versions.orphans > 0 && (
        <p className="ic-bar-line">
          {translatePlural(props.versions.orphans, '{n} version has no main track in this file. It comes in as a track.', '{n} versions have no main track in this file. They come in as tracks.')}
        </p>
      )}

      <p className="ic-bar-line ic-status" role="status">
        {blocker ? (
          <>
            <span className="ic-blocker">{blocker.text}</span>{' '}
            {blocker.changeRow && link('row', translate('Change the row'))}
          </>
        ) : walk.done >= walk.total ? (
          <>
            {walk.total > 0 && (walk.total === 1 ? translate('The column is done.') : translate('All {n} columns done.', { n: walk.total }))}{' '}
            {counts.newTracks === 0 && updated > 0
              ? translatePlural(updated, '{n} track gets its empty fields filled in.', '{n} tracks get their empty fields filled in.')
              : translatePlural(counts.newTracks, '{n} track is ready.', '{n} tracks are ready.')}
          </>
        ) : (
          walk.done > 0 && translate('{done} of {total} done', { done: walk.done, total: walk.total })
        )}
        {walk.done < walk.total && !walk.open && (
          <button type="button" className="kit-button ic-look-button" onClick={props.onLookAt}>
            {translatePlural(walk.total - walk.done, 'Look at {n} column', 'Look at {n} columns')}
          </button>
        )}
      </p>

      {openPanel === 'row' && (
        <div className="ic-panel" role="group" aria-label={translate('Row with the column names')}>
          <span className="ic-label">{translate('Which row has the column names?')}</span>
          <span className="ic-chips">
            {props.rows.slice(0, 6).map((row, at) => (
              <button
                key={at}
                type="button"
                className={`ic-chip is-button${props.headerRow === at ? ' is-on' : ''}`}
                aria-pressed={props.headerRow === at}
                data-tip={firstCells(row, 4).join(' · ') || undefined}
                onClick={() => props.onHeaderRow(at)}
              >
                {translate('Row {n}', { n: at + 1 })}
              </button>
            ))}
            <button type="button" className={`ic-chip is-button${props.headerRow < 0 ? ' is-on' : ''}`} aria-pressed={props.headerRow < 0} onClick={() => props.onHeaderRow(-1)}>
              {translate('None')}
            </button>
          </span>
          <span className="ic-note">
            {props.headerRow < 0
              ? translate('No names. Every row is a track, and columns get numbers.')
              : firstCells(props.rows[props.headerRow], 3).length > 0
                ? translate('Row {n} starts with {names}.', { n: props.headerRow + 1, names: firstCells(props.rows[props.headerRow], 3).join(', ') })
                : translate('Row {n} is empty. Columns get numbers.', { n: props.headerRow + 1 })}
          </span>
        </div>
      )}
      {openPanel === 'sheet' && (
        <div className="ic-panel" role="group" aria-label={translate('Sheet of the workbook')}>
          <span className="ic-chips">
            {props.sheetNames.map((name, at) => (
              <button key={name} type="button" className={`ic-chip is-button${props.sheetIndex === at ? ' is-on' : ''}`} aria-pressed={props.sheetIndex === at} onClick={() => props.onSheet(at)}>
                {name}
              </button>
            ))}
          </span>
        </div>
      )}
    </div>
  );
}
