// The Insights view: the catalogue in four figures, the tracks written per
// year or month with a segment per list, and each platform's coverage.
import { useMemo, useState } from 'react';
import { listColorOf } from '../fields/listColours';
import { uiLanguage } from '../i18n/language';
import { translate, translateCount } from '../i18n/translate';
import type { CatalogList, CatalogTrack, Platform } from '../store/catalog/catalogTypes';
import { chartLists, clampYear, monthColumns, monthLabels, platformCoverage, UNFILED_ENTRY, yearColumns, yearOf, yearSpan, type ChartColumn } from './insightsData';
import './insights.css';

export interface InsightsViewProps {
  tracks: readonly CatalogTrack[];
  inProgress: number;
  platforms: readonly Platform[];
  lists: readonly CatalogList[];
  listPlatformMap: Readonly<Record<string, readonly string[]>>;
  onOpenUndated(): void;
}

/** How much of a column's height the tallest stack takes, in per cent. */
const STACK_SHARE = 84;

export function InsightsView({ tracks, inProgress, platforms, lists, listPlatformMap, onOpenUndated }: InsightsViewProps) {
  const currentYear = new Date().getFullYear();
  const span = useMemo(() => yearSpan(tracks, currentYear), [tracks, currentYear]);
  const [byMonth, setByMonth] = useState(false);
  const [chosen, setChosen] = useState<number | null>(null);
  const [hidden, setHidden] = useState<ReadonlySet<string>>(new Set());
  const year = clampYear(chosen ?? span.latest, span);

  const listIds = useMemo(() => chartLists(tracks, lists), [tracks, lists]);
  const colourOf = useMemo(() => listColorOf(lists), [lists]);
  const nameOf = (id: string) => (id === UNFILED_ENTRY ? translate('Unfiled') : (lists.find((list) => list.id === id)?.name ?? ''));
  const shownLists = listIds.filter((id) => !hidden.has(id));
  const columns = useMemo(
    () => (byMonth ? monthColumns(tracks, lists, hidden, year, monthLabels(uiLanguage)) : yearColumns(tracks, lists, hidden, currentYear)),
    [byMonth, tracks, lists, hidden, year, currentYear],
  );
  const undated = tracks.filter((track) => yearOf(track) === null).length;
  const coverage = useMemo(() => platformCoverage(tracks, platforms, listPlatformMap), [tracks, platforms, listPlatformMap]);
  const tallest = Math.max(1, ...columns.map((column) => column.total));
  const empty = columns.every((column) => column.total === 0);
  const several = shownLists.length > 1;
  const writtenIn = (wanted: number) => tracks.filter((track) => yearOf(track) === wanted).length;

  const figures: ReadonlyArray<[string, number]> = [
    [translate('In catalog'), tracks.length],
    [translate('In progress'), inProgress],
    [translate('Written in {year}', { year: String(currentYear) }), writtenIn(currentYear)],
    [translate('Written in {year}', { year: String(currentYear - 1) }), writtenIn(currentYear - 1)],
  ];

  const toggleList = (id: string) =>
    setHidden((was) => {
      const next = new Set(was);
      if (!next.delete(id)) next.add(id);
      return next;
    });

  return (
    <div className="insights">
      <section className="insights-figures" aria-label={translate('Summary')}>
        {figures.map(([label, value]) => (
          <InsightsFigure key={label} label={label} value={value} />
        ))}
      </section>

      <section className="insights-card" aria-labelledby="insights-written">
        <header className="insights-card-head">
          <h3 id="insights-written" className="insights-card-title">
            {translate('Tracks written')}
          </h3>
          {byMonth && (
            <div className="insights-stepper" role="group" aria-label={translate('Year')}>
              <button type="button" className="kit-icon-button" aria-label={translate('Previous year')} disabled={year <= span.first} onClick={() => setChosen(year - 1)}>
                ‹
              </button>
              <span className="insights-stepper-year">{year}</span>
              <button type="button" className="kit-icon-button" aria-label={translate('Next year')} disabled={year >= span.last} onClick={() => setChosen(year + 1)}>
                ›
              </button>
            </div>
          )}
          <div className="kit-segmented" role="radiogroup" aria-label={translate('Granularity')}>
            <button type="button" role="radio" aria-checked={!byMonth} onClick={() => setByMonth(false)}>
              {translate('Year')}
            </button>
            <button type="button" role="radio" aria-checked={byMonth} onClick={() => setByMonth(true)}>
              {translate('Month')}
            </button>
          </div>
        </header>

        {empty ? (
          <p className="insights-empty">{byMonth ? translate('Nothing added in {year}.', { year: String(year) }) : translate('No dated tracks yet.')}</p>
        ) : (
          <>
            <div className="insights-chart" key={`${byMonth}-${year}`} aria-hidden="true">
              {columns.map((column) => (
                <ChartBar
                  key={column.key}
                  column={column}
                  tallest={tallest}
                  lists={shownLists}
                  colourOf={colourOf}
                  nameOf={nameOf}
                  onOpen={
                    byMonth
                      ? undefined
                      : () => {
                          setChosen(Number(column.key));
                          setByMonth(true);
                        }
                  }
                />
              ))}
            </div>
            <ChartTable columns={columns} lists={several ? shownLists : []} nameOf={nameOf} byMonth={byMonth} year={year} />
          </>
        )}

        {(listIds.length > 1 || undated > 0) && (
          <div className="insights-legend">
            {listIds.length > 1 &&
              listIds.map((id) => (
                <button key={id} type="button" className={`insights-legend-item${hidden.has(id) ? ' off' : ''}`} aria-pressed={!hidden.has(id)} onClick={() => toggleList(id)}>
                  <span className="insights-dot" style={{ background: colourOf(id) }} />
                  {nameOf(id)}
                </button>
              ))}
            {undated > 0 && (
              <button type="button" className="kit-link insights-undated" data-tip={translate('Tracks with no date — open them to assign one')} onClick={onOpenUndated}>
                {translate('Undated · {n}', { n: undated })}
              </button>
            )}
          </div>
        )}
      </section>

      <section className="insights-card" aria-labelledby="insights-coverage">
        <h3 id="insights-coverage" className="insights-card-title">
          {translate('Coverage by platform')}
        </h3>
        {coverage.length === 0 ? (
          <p className="insights-empty">{translate('No platforms yet.')}</p>
        ) : (
          <ul className="insights-coverage">
            {coverage.map((row) => (
              <li key={row.id} className="insights-coverage-row" data-platform={row.id}>
                <span className="insights-coverage-name">{row.name}</span>
                <span className="insights-coverage-bar">
                  <span style={{ width: `${row.pct}%` }} />
                </span>
                <span className="insights-coverage-value">{row.val}</span>
              </li>
            ))}
          </ul>
        )}
      </section>
    </div>
  );
}

export function InsightsFigure({ label, value }: { label: string; value: number }) {
  return (
    <div className="insights-figure">
      <div className="insights-figure-value">{value.toLocaleString(uiLanguage === 'ru' ? 'ru-RU' : 'en-US')}</div>
      <div className="insights-figure-label">{label}</div>
    </div>
  );
}

interface ChartBarProps {
  column: ChartColumn;
  tallest: number;
  lists: readonly string[];
  colourOf(id: string): string;
  nameOf(id: string): string;
  onOpen?(): void;
}

function ChartBar({ column, tallest, lists, colourOf, nameOf, onOpen }: ChartBarProps) {
  const stack = (
    <>
      <span className="insights-total">{column.total > 0 ? column.total : ''}</span>
      <span className="insights-stack" style={{ height: `calc(${(column.total / tallest) * STACK_SHARE}% + var(--chart-stack-floor))` }}>
        {lists
          .filter((id) => (column.counts[id] ?? 0) > 0)
          .map((id) => (
            <span key={id} className="insights-segment" data-list={id} style={{ flexGrow: column.counts[id], background: colourOf(id) }} title={`${nameOf(id)}: ${column.counts[id]}`} />
          ))}
      </span>
      <span className="insights-axis">{column.label}</span>
    </>
  );
  if (!onOpen)
    return (
      <div className="insights-column" data-key={column.key} title={`${column.label}: ${column.total}`}>
        {stack}
      </div>
    );
  return (
    <button
      type="button"
      className="insights-column"
      data-key={column.key}
      aria-label={translate('Open {key} by month ({count})', { key: column.key, count: translateCount(column.total, 'track', 'tracks') })}
      data-tip={translate('{label}: {n} — open months', { label: column.label, n: column.total })}
      onClick={onOpen}
    >
      {stack}
    </button>
  );
}

function ChartTable({ columns, lists, nameOf, byMonth, year }: { columns: readonly ChartColumn[]; lists: readonly string[]; nameOf(id: string): string; byMonth: boolean; year: number }) {
  return (
    <table className="visually-hidden">
      <caption>{byMonth ? translate('Tracks written by month in {year}', { year: String(year) }) : translate('Tracks written per year')}</caption>
      <thead>
        <tr>
          <th scope="col">{byMonth ? translate('Month') : translate('Year')}</th>
          {lists.map((id) => (
            <th key={id} scope="col">
              {nameOf(id)}
            </th>
          ))}
          <th scope="col">{translate('Total')}</th>
        </tr>
      </thead>
      <tbody>
        {columns.map((column) => (
          <tr key={column.key}>
            <th scope="row">{column.label}</th>
            {lists.map((id) => (
              <td key={id}>{column.counts[id] ?? 0}</td>
            ))}
            <td>{column.total}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
