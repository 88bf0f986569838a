// The first rows of the sheet as they come in: every header a button saying
// what its column becomes, every cell shown as what it turns into.
import { useId, type KeyboardEvent, type MutableRefObject } from 'react';
import { isCheckDoneText } from '../fields/checks';
import { translate, translatePlural } from '../i18n/translate';
import { statusLabel } from '../matrix/statusInfo';
import type { ColumnInfo } from './analyseSheet';
import { columnPhrase, shortHeader } from './columnPhrase';
import type { WordDecision } from './importTypes';
import { platformWordsOf } from './platformWords';
import { rowName } from './rowName';
import { splitValues, statusWordOf } from './statusWords';
import type { ImportTarget, MapContext, TrackStatus } from './targets';

export const PREVIEW_ROWS = 8;

export interface HeaderMark {
  /** Why the column needs a look, or null when it needs none. */
  why: string | null;
  looked: boolean;
}

export interface SheetPreviewProps {
  columns: readonly ColumnInfo[];
  targets: readonly ImportTarget[];
  marks: readonly HeaderMark[];
  context: MapContext;
  dataRows: readonly (readonly string[])[];
  headerRow: number;
  titleCols: readonly number[];
  inCatalogue(title: string): boolean;
  skipDuplicates: boolean;
  words: ReadonlyMap<string, WordDecision>;
  openColumn: number | null;
  onOpenColumn(column: number, button: HTMLElement): void;
  onRowButton(): void;
  headerButtons: MutableRefObject<Array<HTMLButtonElement | null>>;
}

const numericKeys = new Set(['bpm', 'year', 'catalogNumber', 'durations']);

function Dot({ status }: { status: TrackStatus }) {
  return <span className={`ic-dot is-${status}`} aria-hidden="true" />;
}

function Cell({ target, raw, context, words }: { target: ImportTarget; raw: string; context: MapContext; words: ReadonlyMap<string, WordDecision> }) {
  const text = raw.trim();
  switch (target.kind) {
    case 'platform': {
      const word = text === '' ? null : statusWordOf(text);
      const status: TrackStatus = word?.status ?? 'not_marked';
      const tip =
        text === ''
          ? translate('Empty. Comes in as Not marked.')
          : word
            ? translate('{raw} becomes {label}', { raw: text, label: statusLabel(status) })
            : translate('{raw} isn’t a status quillmar knows. It comes in as Not marked.', { raw: text });
      return (
        <span className={`ic-mark${text !== '' && !word ? ' is-unknown' : ''}`} data-tip={tip}>
          <Dot status={status} />
          {text !== '' && <span>{text}</span>}
        </span>
      );
    }
    case 'check':
    case 'newCheck': {
      const ticked = text !== '' && isCheckDoneText(text);
      const tip =
        text === ''
          ? translate('Empty. Comes in unticked.')
          : ticked
            ? translate('{raw} comes in ticked.', { raw: text })
            : translate('{raw} isn’t a yes. It comes in unticked.', { raw: text });
      return (
        <span className={`ic-tick${ticked ? ' is-on' : ''}`} data-tip={tip} role="img" aria-label={ticked ? translate('Ticked') : translate('Not ticked')} />
      );
    }
    case 'vocab':
    case 'newVocab':
      return <Chips values={splitValues(text)} />;
    case 'platformList':
      return (
        <span className="ic-chips">
          {platformWordsOf(text, context).map(({ key, word, status }) => {
            const decision = words.get(key);
            const skipped = decision === null;
            const label = skipped
              ? translate('Skipped')
              : decision === undefined
                ? translate('Not decided yet')
                : decision.platformId === null
                  ? translate('new')
                  : translate('{word} is {name}', { word, name: decision.name });
            const extra = skipped ? translate(', skipped') : decision === undefined ? translate(', not decided yet') : '';
            return (
              <span key={key} className={`ic-chip${skipped ? ' is-skipped' : ''}`} data-tip={label} aria-label={`${word}${extra}`}>
                <Dot status={status ?? target.assumed} />
                {word}
              </span>
            );
          })}
        </span>
      );
    default:
      if (target.kind === 'track' && target.key === 'tags') return <Chips values={splitValues(text)} />;
      return (
        <span className={`ic-text${target.kind === 'track' && numericKeys.has(target.key) ? ' is-number' : ''}${target.kind === 'skip' ? ' is-skipped' : ''}`}>
          {text}
        </span>
      );
  }
}

function Chips({ values }: { values: readonly string[] }) {
  return (
    <span className="ic-chips">
      {values.map((value, at) => (
        <span key={`${at}:${value}`} className="ic-chip">
          {value}
        </span>
      ))}
    </span>
  );
}

/** The header buttons' keys: arrows, Home and End move; Enter and the down arrow open. */
function moveKey(event: KeyboardEvent, at: number, count: number): number | 'open' | null {
  switch (event.key) {
    case 'ArrowRight':
      return Math.min(count - 1, at + 1);
    case 'ArrowLeft':
      return Math.max(0, at - 1);
    case 'Home':
      return 0;
    case 'End':
      return count - 1;
    case 'ArrowDown':
    case 'Enter':
      return 'open';
    default:
      return null;
  }
}

export function SheetPreview(props: SheetPreviewProps) {
  const { columns, targets, marks, context, dataRows, headerRow, titleCols, words, openColumn } = props;
  const hintId = useId();
  const titleColumn = titleCols[0] ?? -1;
  const shown = dataRows.slice(0, PREVIEW_ROWS);
  const more = dataRows.length - shown.length;
  const headerOf = (column: number) => shortHeader(columns[column]?.header ?? '', column);

  const onHeaderKey = (event: KeyboardEvent<HTMLButtonElement>, at: number) => {
    const move = moveKey(event, at, columns.length);
    if (move === null) return;
    event.preventDefault();
    if (move === 'open') props.onOpenColumn(at, event.currentTarget);
    else props.headerButtons.current[move]?.focus();
  };

  return (
    <div className="ic-sheet">
      <p id={hintId} className="visually-hidden">
        {translate('Column headers are buttons. Use the arrow keys to move between them. Press Enter to change where a column goes.')}
      </p>
      <table className="ic-table">
        <thead>
          <tr>
            <th className="ic-rownum-head">
              <button
                type="button"
                className="ic-rownum-button"
                data-tip={translate('Which row has the column names')}
                aria-label={
                  headerRow >= 0 ? translate('Row {n} has the column names. Change', { n: headerRow + 1 }) : translate('No row has the column names. Change')
                }
                onClick={props.onRowButton}
              >
                {headerRow >= 0 ? headerRow + 1 : '–'}
              </button>
            </th>
            {columns.map((column, at) => {
              const target = targets[at] ?? { kind: 'skip' };
              const phrase = columnPhrase(target, column.header, context, column.filled === 0, column.skipNote);
              const mark = marks[at];
              const needsLook = mark.why !== null && !mark.looked;
              const spoken = [
                column.header !== '' ? column.header : translate('Column {n}', { n: at + 1 }),
                [phrase.lead, phrase.bold, phrase.tail].filter(Boolean).join(' '),
                needsLook ? (mark.why ? translate('Needs a look: {why}.', { why: withoutStop(mark.why) }) : translate('Needs a look.')) : mark.looked ? translate('Done.') : '',
                translate('Change'),
              ]
                .filter(Boolean)
                .map(withoutStop)
                .join('. ');
              return (
                <th key={at} data-col={at} className={`ic-col-head${needsLook ? ' is-look' : ''}${target.kind === 'skip' ? ' is-skipped' : ''}`}>
                  <button
                    type="button"
                    ref={(element) => {
                      props.headerButtons.current[at] = element;
                    }}
                    className={`ic-head-button${openColumn === at ? ' is-open' : ''}`}
                    aria-label={spoken}
                    aria-describedby={hintId}
                    aria-expanded={openColumn === at}
                    data-column={at}
                    onClick={(event) => props.onOpenColumn(at, event.currentTarget)}
                    onKeyDown={(event) => onHeaderKey(event, at)}
                  >
                    <span className="ic-head-name">
                      {needsLook && <span className="ic-look-dot" aria-hidden="true" />}
                      {mark.looked && <span className="ic-done-mark" aria-hidden="true">✓</span>}
                      {target.kind === 'skip' && <span className="ic-skip-mark" aria-hidden="true">⊘</span>}
                      {column.header !== '' ? shortHeader(column.header, at) : translate('(no name)')}
                    </span>
                    <span className="ic-phrase">
                      {phrase.lead} {phrase.bold !== '' && <b>{phrase.bold}</b>} {phrase.tail}
                    </span>
                  </button>
                </th>
              );
            })}
          </tr>
        </thead>
        <tbody>
          {shown.map((row, at) => {
            const name = titleColumn >= 0 ? rowName(row, titleCols, headerOf) : { name: '', note: null };
            const nameless = name.name === '';
            const known = !nameless && props.inCatalogue(name.name);
            const dim = nameless || (known && props.skipDuplicates);
            return (
              <tr
                key={at}
                className={dim ? 'is-dim' : undefined}
                data-tip={nameless ? translate('No name. This row is left out.') : undefined}
              >
                <td className="ic-rownum">{(headerRow >= 0 ? headerRow + 1 : 0) + at + 1}</td>
                {columns.map((_, index) =>
                  index === titleColumn ? (
                    <td key={index} data-col={index} className="ic-title-cell">
                      <span className={name.note ? 'ic-noted' : undefined} data-tip={name.note ?? undefined}>
                        {name.name}
                      </span>
                      {known && (
                        <span className="ic-known" data-tip={translate('In your catalog')} aria-label={translate('In your catalog.')}>
                          {translate('in catalog')}
                        </span>
                      )}
                    </td>
                  ) : (
                    <td key={index} data-col={index}>
                      <Cell target={targets[index] ?? { kind: 'skip' }} raw={row[index] ?? ''} context={context} words={words} />
                    </td>
                  ),
                )}
              </tr>
            );
          })}
        </tbody>
      </table>
      {more > 0 && (
        <p className="ic-more">{translatePlural(more, '{n} more row in your file', '{n} more rows in your file')}</p>
      )}
    </div>
  );
}

/** A sentence without its closing full stop, so that joining sentences never doubles one. */
function withoutStop(text: string): string {
  return text.replace(/\.\s*$/, '');
}
