// The rows of the relink review in three groups (Found, Check, Not found),
// one shown at a time under a tab list, with the footer's actions.
import { useId, useRef, useState, type KeyboardEvent } from 'react';
import { translate, translatePlural } from '../../i18n';
import { chosenOptions, formatCount, moveGroupOrder, moveGroupTitles, moveReasonText, noChoice, relinkListLimit, type MoveGroup } from '../../kit/movedFolderReview';
import { checkGroupLabel } from '../../scan/labels';
import { parentDir } from '../../scan/paths';
import type { MoveProposal } from './findMovedFolders';
import { PathTrail } from './PathTrail';
import { notFoundHint, projectLine, stemsLine, versionsLine, type RoleLine } from './relinkLines';

export interface RelinkViewProps {
  rows: readonly MoveProposal[] | null;
  choices: Readonly<Record<string, number>>;
  onChoose(id: string, index: number): void;
  progress: string | null;
  error: string | null;
  trail(path: string): string[];
  /** Where the search looked, for the Found group's line. */
  where: string;
  saving: boolean;
  onCancel(): void;
  onRelink(): void;
  onFindFiles?: () => void;
  initialGroup?: MoveGroup;
}

function Role({ label, line, trail }: { label: string; line: RoleLine; trail(path: string): string[] }) {
  return (
    <div className="relink-role">
      <span className="relink-role-label">{label}</span>
      {line.kind === 'found' ? (
        <span className="relink-role-value">
          <span className="relink-found-mark" aria-label={translate('Found')}>
            ✓
          </span>
          {line.count !== null && line.count > 0 && <span className="relink-count">{formatCount(line.count)}</span>}
          <PathTrail segments={trail(line.path)} title={line.path} />
          {line.was && <span className="relink-was">{translate('Was: {path}', { path: line.was })}</span>}
        </span>
      ) : (
        <span className="relink-role-value" title={line.hint}>
          {line.text}
        </span>
      )}
    </div>
  );
}

function FoundRow({ row, trail }: { row: MoveProposal; trail(path: string): string[] }) {
  const option = row.options[0] ?? null;
  return (
    <li className="relink-row">
      <span className="relink-title">{row.title}</span>
      <Role label={translate('Project')} line={projectLine(row, option)} trail={trail} />
      <Role label={translate('Versions')} line={versionsLine(row, option)} trail={trail} />
      <Role label={translate('Stems')} line={stemsLine(row, option)} trail={trail} />
    </li>
  );
}

function CheckRow({ row, chosen, onChoose, trail }: { row: MoveProposal; chosen: number; onChoose(index: number): void; trail(path: string): string[] }) {
  const name = useId();
  const choosingProject = row.pick === 'project';
  const allHoldProject = row.options.every((option) => option.projectFound && option.projectFile !== null && option.projectFile.startsWith(`${option.to}/`));
  const chosenOption = chosen === noChoice ? null : (row.options[chosen] ?? null);
  return (
    <li className="relink-row">
      <span className="relink-title">{row.title}</span>
      <span className="relink-reason">
        {moveReasonText(row)}
        {row.why !== 'places' && <span className="relink-was">{translate('Was: {path}', { path: row.from })}</span>}
      </span>
      {choosingProject && <Role label={translate('Versions')} line={versionsLine(row, chosenOption ?? row.options[0])} trail={trail} />}
      {!choosingProject && !allHoldProject && <Role label={translate('Project')} line={projectLine(row, chosenOption)} trail={trail} />}
      <div className="relink-choices" role="radiogroup" aria-label={translate('Folder for {title}', { title: row.title })}>
        {row.options.map((option, index) => {
          const folder = choosingProject && option.projectFile ? parentDir(option.projectFile) : option.to;
          return (
            <label key={`${folder}\u0000${index}`} className="relink-choice">
              <input type="radio" name={name} checked={chosen === index} onChange={() => onChoose(index)} />
              <PathTrail segments={trail(folder)} title={folder} />
              {(choosingProject || allHoldProject) && <span className="relink-tag">✓ {translate('Project')}</span>}
              <span className="relink-tag">{translate('Versions {n}', { n: option.versions })}</span>
              {option.stemsFound && <span className="relink-tag">{translate('Stems {n}', { n: option.stems })}</span>}
            </label>
          );
        })}
        <label className="relink-choice">
          <input type="radio" name={name} checked={chosen === noChoice} onChange={() => onChoose(noChoice)} />
          {translate('Skip this track')}
        </label>
      </div>
    </li>
  );
}

function NoneRow({ row, trail, onFindFiles }: { row: MoveProposal; trail(path: string): string[]; onFindFiles?: () => void }) {
  const versions = versionsLine(row, null);
  return (
    <li className="relink-row">
      <span className="relink-title">{row.title}</span>
      <Role label={translate('Project')} line={projectLine(row, null)} trail={trail} />
      <div className="relink-role">
        <span className="relink-role-label">{translate('Versions')}</span>
        <span className="relink-role-value">
          {versions.kind === 'text' ? versions.text : null}
          {versions.kind === 'text' && versions.hint && <span className="relink-was">{versions.hint}</span>}
          {row.here.versions !== true && onFindFiles && (
            <button type="button" className="kit-link" onClick={onFindFiles}>
              {translate('Find…')}
            </button>
          )}
        </span>
      </div>
      <Role label={translate('Stems')} line={stemsLine(row, null)} trail={trail} />
    </li>
  );
}

function groupOf(rows: readonly MoveProposal[]): Record<MoveGroup, MoveProposal[]> {
  const groups: Record<MoveGroup, MoveProposal[]> = { found: [], check: [], none: [] };
  for (const row of rows) groups[row.status].push(row);
  return groups;
}

export function RelinkView(props: RelinkViewProps) {
  const { rows, choices, progress, error, trail, where, saving } = props;
  const groups = groupOf(rows ?? []);
  const shown = moveGroupOrder.filter((group) => groups[group].length > 0);
  const [picked, setPicked] = useState<MoveGroup | null>(props.initialGroup ?? null);
  const group = picked !== null && shown.includes(picked) ? picked : (shown[0] ?? null);
  const [limits, setLimits] = useState<Record<MoveGroup, number>>({ found: relinkListLimit, check: relinkListLimit, none: relinkListLimit });
  const tabs = useRef<Record<string, HTMLButtonElement | null>>({});
  const titles = moveGroupTitles(checkGroupLabel());
  const ids = useId();
  const chosen = rows ? chosenOptions(rows, choices).length : 0;

  const onTabKey = (event: KeyboardEvent) => {
    if (group === null) return;
    const focused = shown.findIndex((one) => tabs.current[one] === event.target);
    const at = focused === -1 ? shown.indexOf(group) : focused;
    const to =
      event.key === 'ArrowRight' || event.key === 'ArrowDown'
        ? (at + 1) % shown.length
        : event.key === 'ArrowLeft' || event.key === 'ArrowUp'
          ? (at - 1 + shown.length) % shown.length
          : event.key === 'Home'
            ? 0
            : event.key === 'End'
              ? shown.length - 1
              : null;
    if (to === null) return;
    event.preventDefault();
    setPicked(shown[to]);
    tabs.current[shown[to]]?.focus();
  };

  let body;
  if (error) body = <p className="relink-error" role="alert">{error}</p>;
  else if (rows === null)
    body = (
      <div className="relink-looking" role="status">
        <span>{progress}</span>
        <span className="moved-bar-progress" role="progressbar" aria-label={progress ?? ''} />
      </div>
    );
  else if (rows.length === 0) body = <p className="relink-empty">{translate('No track’s folders were moved.')}</p>;
  else {
    const list = group === null ? [] : groups[group];
    const limit = group === null ? relinkListLimit : limits[group];
    body = (
      <>
        <div className="relink-tabs" role="tablist" aria-label={translate('Moved folders')} onKeyDown={onTabKey}>
          {shown.map((one) => (
            <button
              key={one}
              ref={(element) => void (tabs.current[one] = element)}
              type="button"
              role="tab"
              id={`${ids}-${one}`}
              aria-selected={one === group}
              aria-controls={`${ids}-panel`}
              tabIndex={one === group ? 0 : -1}
              className="relink-tab"
              onClick={() => setPicked(one)}
            >
              {titles[one]} <span className="relink-count">{formatCount(groups[one].length)}</span>
            </button>
          ))}
        </div>
        <div className="relink-panel" role="tabpanel" id={`${ids}-panel`} aria-labelledby={`${ids}-${group}`}>
          {group === 'found' && <p className="relink-intro">{translate('These tracks were found in their new folders {where}.', { where })}</p>}
          {group === 'check' && <p className="relink-intro">{translate('quillmar is not sure about these. Pick the right folder, or skip the track.')}</p>}
          {group === 'none' && (
            <div className="relink-intro">
              <p>{notFoundHint(list)}</p>
              {props.onFindFiles && (
                <button type="button" className="kit-button" onClick={props.onFindFiles}>
                  {translate('Find them in another folder…')}
                </button>
              )}
            </div>
          )}
          <ul className="relink-rows">
            {list.slice(0, limit).map((row) =>
              row.status === 'found' ? (
                <FoundRow key={row.id} row={row} trail={trail} />
              ) : row.status === 'check' ? (
                <CheckRow key={row.id} row={row} chosen={choices[row.id] ?? noChoice} onChoose={(index) => props.onChoose(row.id, index)} trail={trail} />
              ) : (
                <NoneRow key={row.id} row={row} trail={trail} onFindFiles={props.onFindFiles} />
              ),
            )}
          </ul>
          {list.length > limit && group !== null && (
            <button type="button" className="kit-button" onClick={() => setLimits({ ...limits, [group]: limit + relinkListLimit })}>
              {translate('Show {n} more', { n: list.length - limit })}
            </button>
          )}
        </div>
      </>
    );
  }

  return (
    <>
      <div className="relink-body">{body}</div>
      <footer className="relink-footer">
        <span className="relink-footer-note">{saving ? translate('Relinking…') : translate('Nothing is moved on your drives.')}</span>
        <button type="button" className="kit-button" onClick={props.onCancel} disabled={saving}>
          {translate('Cancel')}
        </button>
        <button type="button" className="kit-button is-accent" onClick={props.onRelink} disabled={saving || chosen === 0}>
          {translatePlural(chosen, 'Relink {n} track', 'Relink {n} tracks')}
        </button>
      </footer>
    </>
  );
}
