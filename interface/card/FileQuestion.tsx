// The track card's question about files: what a chosen or dropped folder or
// file holds when that is not plain, with the answers the card acts on.
import { translate, translatePlural, uiLanguage } from '../i18n';
import { RadioGlyph } from '../kit/RadioGlyph';
import { checkGroupLabel, findingSummary } from '../scan/labels';
import { baseName } from '../scan/paths';
import type { FileEntry, TrackFinding } from '../scan/records';
import './fileQuestion.css';

export type FileQuestionAsk =
  | { kind: 'taken'; folder: string; title: string }
  | { kind: 'several'; folder: string; options: TrackFinding[]; others: { finding: TrackFinding; title: string }[] }
  /** `other`: the name the folder goes by; `linkedTo`: a track its files are linked to already. */
  | { kind: 'renamed'; folder: string; finding: TrackFinding; other: string; linkedTo?: string | null }
  | { kind: 'unnamed'; files: FileEntry[] }
  | { kind: 'sound'; files: FileEntry[] }
  | { kind: 'project'; path: string; current: string };

export interface FileQuestionProps {
  ask: FileQuestionAsk;
  /** The track's title. */
  title: string;
  onAnswer(answer: string): void;
}

const NUMBER_WORDS = ['one', 'two', 'three', 'four', 'five'];
/** Others of a "several" folder listed one by one up to this many. */
const OTHERS_LISTED = 3;

function numberWord(n: number): string {
  return n >= 1 && n <= NUMBER_WORDS.length ? NUMBER_WORDS[n - 1] : String(n);
}

function severalText(n: number, title: string): string {
  if (uiLanguage === 'ru') {
    return translatePlural(n, 'This folder has files of {n} track. Which one is “{title}”?', 'This folder has files of {n} tracks. Which one is “{title}”?', { title });
  }
  return `This folder has files of ${numberWord(n)} tracks. Which one is “${title}”?`;
}

function soundText(n: number): string {
  if (uiLanguage === 'ru') {
    return translatePlural(n, 'This file doesn’t carry the track’s name. Add it as a version?', '{n} files don’t carry the track’s name. Add them as versions?');
  }
  if (n === 1) return 'This file doesn’t carry the track’s name. Add it as a version?';
  const word = numberWord(n);
  return `${word[0].toUpperCase()}${word.slice(1)} files don’t carry the track’s name. Add them as versions?`;
}

function Buttons({ answers, onAnswer }: { answers: [label: string, answer: string][]; onAnswer(answer: string): void }) {
  return (
    <div className="file-question-buttons">
      {answers.map(([label, answer], i) => (
        <button key={answer} type="button" className={`kit-button${i === 0 ? ' is-accent' : ''}`} onClick={() => onAnswer(answer)}>
          {label}
        </button>
      ))}
    </div>
  );
}

function FileNames({ files }: { files: readonly FileEntry[] }) {
  return (
    <ul className="file-question-files">
      {files.map((file) => (
        <li key={file.path} title={file.path}>
          {baseName(file.path)}
        </li>
      ))}
    </ul>
  );
}

function AddAsVersions({ text, files, onAnswer }: { text: string; files: readonly FileEntry[]; onAnswer(answer: string): void }) {
  return (
    <>
      <p className="file-question-text">{text}</p>
      <FileNames files={files} />
      <Buttons
        answers={[
          [files.length === 1 ? translate('Add as a version') : translate('Add as versions'), 'add'],
          [translate('Leave out'), 'out'],
        ]}
        onAnswer={onAnswer}
      />
    </>
  );
}

function Several({ ask, title, onAnswer }: { ask: Extract<FileQuestionAsk, { kind: 'several' }>; title: string; onAnswer(answer: string): void }) {
  const listOthers = ask.others.length <= OTHERS_LISTED;
  const group = translate('Track in {name}', { name: baseName(ask.folder) });
  return (
    <>
      <p className="file-question-text">{severalText(ask.options.length + ask.others.length, title)}</p>
      <div className="file-question-choices" role="radiogroup" aria-label={group}>
        <div className="file-question-group">{group}</div>
        {ask.options.map((option) => (
          <button key={option.id} type="button" role="radio" aria-checked={false} className="file-question-choice" onClick={() => onAnswer(option.id)}>
            <RadioGlyph checked={false} />
            <span className="file-question-choice-title">{option.title}</span>
            <span className="file-question-choice-meta">{findingSummary(option.files)}</span>
          </button>
        ))}
        {listOthers &&
          ask.others.map((other) => (
            <button key={other.finding.id} type="button" role="radio" aria-checked={false} className="file-question-choice" disabled>
              <RadioGlyph checked={false} />
              <span className="file-question-choice-title">{other.title}</span>
              <span className="file-question-choice-meta">{translate('Another track in your catalog')}</span>
            </button>
          ))}
        <button type="button" role="radio" aria-checked={false} className="file-question-choice" onClick={() => onAnswer('none')}>
          <RadioGlyph checked={false} />
          <span className="file-question-choice-title">{translate('None of them')}</span>
        </button>
      </div>
      {!listOthers && (
        <p className="file-question-note">
          {translatePlural(ask.others.length, 'Also in it: {c} other track of your catalog.', 'Also in it: {c} other tracks of your catalog.', { c: ask.others.length })}
        </p>
      )}
    </>
  );
}

function Body({ ask, title, onAnswer }: FileQuestionProps) {
  switch (ask.kind) {
    case 'taken':
      return (
        <>
          <p className="file-question-text">{translate('This folder is “{other}”, another track in your catalog. Nothing was linked to “{title}”.', { other: ask.title, title })}</p>
          <p className="file-question-note">{translate('Drop the folder of “{title}” itself.', { title })}</p>
          <Buttons answers={[[translate('OK'), 'ok']]} onAnswer={onAnswer} />
        </>
      );
    case 'several':
      return <Several ask={ask} title={title} onAnswer={onAnswer} />;
    case 'renamed':
      return (
        <>
          <p className="file-question-text">{translate('This folder is “{other}”, not “{title}”. Link its files to this track?', { other: ask.other, title })}</p>
          <p className="file-question-note">{translate('{what} in {folder}', { what: findingSummary(ask.finding.files), folder: baseName(ask.folder) })}</p>
          {ask.linkedTo && (
            <p className="file-question-note">{translate('These files are linked to “{other}” already. Linking them here gives them to both tracks.', { other: ask.linkedTo })}</p>
          )}
          <Buttons
            answers={[
              [translate('Link to this track'), 'link'],
              [translate('Leave it'), 'leave'],
            ]}
            onAnswer={onAnswer}
          />
        </>
      );
    case 'unnamed':
      return (
        <AddAsVersions
          text={translatePlural(
            ask.files.length,
            '{n} file in its folder doesn’t carry the track’s name. Add it as a version?',
            '{n} files in its folder don’t carry the track’s name. Add them as versions?',
          )}
          files={ask.files}
          onAnswer={onAnswer}
        />
      );
    case 'sound':
      return <AddAsVersions text={soundText(ask.files.length)} files={ask.files} onAnswer={onAnswer} />;
    case 'project':
      return (
        <>
          <p className="file-question-text">
            {translate('This track has a project: “{current}”. Use “{path}” instead?', { current: baseName(ask.current), path: baseName(ask.path) })}
          </p>
          <Buttons
            answers={[
              [translate('Use the new one'), 'use'],
              [translate('Keep the one it has'), 'keep'],
            ]}
            onAnswer={onAnswer}
          />
        </>
      );
  }
}

export function FileQuestion(props: FileQuestionProps) {
  return (
    <section className="file-question" role="group" aria-label={checkGroupLabel()}>
      <h3 className="file-question-heading">{checkGroupLabel()}</h3>
      <Body {...props} />
    </section>
  );
}
