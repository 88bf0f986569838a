// One question of the "Tracks from a folder" window: its text, its files and
// its choices, folded to the track's name and the confirmation once answered.
import { useEffect, useId, useState } from 'react';
import { translate } from '../i18n';
import type { LinkQuestion } from '../scan/linkRecords';
import { baseName } from '../scan/paths';
import { confirmationText, pairAnswerOf, pairChoices, questionChoices, questionDetail, questionText, type TrackNames } from './folderScanQuestions';

/** The wait before an answered question folds. */
export const COLLAPSE_MS = 260;

export interface QuestionProps {
  question: LinkQuestion;
  answer: string | undefined;
  names: TrackNames;
  where(path: string): string;
  holdsNumber(trackId: string, path: string): boolean;
  onAnswer(answer: string | undefined): void;
}

/** The track or finding the question is about, for its folded line and its radio group's label. */
function subjectOf(question: LinkQuestion, names: TrackNames): string {
  switch (question.kind) {
    case 'unnamed':
      return question.trackId !== undefined ? names.title(question.trackId) : question.title;
    case 'folders':
    case 'project':
    case 'stems':
      return names.title(question.trackId);
    case 'twins':
    case 'mashup':
      return question.finding.title;
    case 'shared':
      return question.titles.join(', ');
    case 'pairs':
      return baseName(question.dir);
  }
}

function usesRadios(question: LinkQuestion): boolean {
  return question.kind === 'folders' || question.kind === 'twins' || question.kind === 'mashup';
}

export function FolderScanQuestion({ question, answer, names, where, holdsNumber, onAnswer }: QuestionProps) {
  const [folded, setFolded] = useState(answer !== undefined);
  const group = useId();
  const [pairEdit, setPairEdit] = useState<(string | null)[]>(() => (question.kind === 'pairs' ? pairChoices(answer, question.proposed) : []));
  useEffect(() => {
    if (answer === undefined) {
      setFolded(false);
      return;
    }
    const timer = window.setTimeout(() => setFolded(true), COLLAPSE_MS);
    return () => window.clearTimeout(timer);
  }, [answer]);

  const subject = subjectOf(question, names) || translate('Untitled');
  if (folded && answer !== undefined) {
    return (
      <div className="fscan-question is-folded" data-question={question.key}>
        <span className="fscan-question-subject">{subject}</span>
        <span className="fscan-tick" aria-hidden="true">
          ✓
        </span>
        <span className="fscan-question-confirm">{confirmationText(question, answer, names)}</span>
        <button type="button" className="kit-button fscan-small" onClick={() => onAnswer(undefined)}>
          {translate('Change')}
        </button>
      </div>
    );
  }

  const choices = questionChoices(question, names, where, holdsNumber);
  const detail = questionDetail(question, where);
  const radioLabel =
    question.kind === 'folders'
      ? translate('Folder for {title}', { title: subject })
      : translate('Track for {name}', { name: subject });
  return (
    <div className="fscan-question" data-question={question.key}>
      <p className="fscan-question-subject is-open">{question.kind === 'pairs' ? translate('Renders and projects with different names') : subject}</p>
      <p className="fscan-question-text">{questionText(question, names, where)}</p>
      {detail.length > 0 && (
        <ul className="fscan-question-files">
          {detail.map((line) => (
            <li key={line}>{line}</li>
          ))}
        </ul>
      )}
      {question.kind === 'pairs' && (
        <PairRenders
          question={question}
          choices={pairEdit}
          onChange={(next) => {
            setPairEdit(next);
            if (answer !== undefined && answer !== 'leave') onAnswer(pairAnswerOf(next, question.proposed));
          }}
        />
      )}
      {usesRadios(question) ? (
        <div className="fscan-choices is-radios" role="radiogroup" aria-label={radioLabel}>
          {choices.map((choice) => (
            <label key={choice.value} className="fscan-radio">
              <input type="radio" name={group} checked={answer === choice.value} onChange={() => onAnswer(choice.value)} />
              <span className="fscan-radio-label">{choice.label}</span>
              {choice.detail && <span className="fscan-radio-detail">{choice.detail}</span>}
            </label>
          ))}
        </div>
      ) : (
        <div className="fscan-choices">
          {choices.map((choice) => (
            <button
              key={choice.value}
              type="button"
              className={`kit-button fscan-small${answer === choice.value ? ' is-accent' : ''}`}
              aria-pressed={answer === choice.value}
              disabled={question.kind === 'pairs' && choice.value === 'yes' && pairEdit.every((project) => project === null)}
              onClick={() => onAnswer(question.kind === 'pairs' && choice.value === 'yes' ? pairAnswerOf(pairEdit, question.proposed) : choice.value)}
            >
              {choice.label}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}

const NO_PROJECT = '\u0000none';
const NOT_A_TRACK = '\u0000out';

/** Each render of a pairs question with the menu of its project. */
function PairRenders({
  question,
  choices,
  onChange,
}: {
  question: Extract<LinkQuestion, { kind: 'pairs' }>;
  choices: readonly (string | null)[];
  onChange(next: (string | null)[]): void;
}) {
  const choose = (at: number, value: string) =>
    onChange(choices.map((choice, i) => (i !== at ? choice : value === NOT_A_TRACK ? null : value === NO_PROJECT ? '' : value)));
  return (
    <ul className="fscan-pair-renders">
      {question.renders.map((render, i) => {
        const choice = choices[i];
        const value = choice === null ? NOT_A_TRACK : choice === '' ? NO_PROJECT : choice;
        return (
          <li key={render}>
            <span className="fscan-pair-render">{baseName(render)}</span>
            <select
              className="kit-input fscan-select"
              aria-label={translate('Project of {name}', { name: baseName(render) })}
              value={value}
              onChange={(event) => choose(i, event.target.value)}
            >
              {question.projects.map((project) => (
                <option key={project} value={project}>
                  {baseName(project)}
                </option>
              ))}
              <option value={NO_PROJECT}>{translate('Without a project')}</option>
              <option value={NOT_A_TRACK}>{translate('Not a track')}</option>
            </select>
          </li>
        );
      })}
    </ul>
  );
}
