// The folder window's question about two music folders that look like copies
// of each other: which one the user works in, or that they are not copies.
import { folderDisplayName } from '../card/files/locationTrails';
import { translate } from '../i18n';
import type { PlacePair } from '../scan/placePairs';
import { placePairConfirmation, placePairTexts } from './folderScanQuestions';

export interface PlacePairQuestionProps {
  pair: PlacePair;
  /** The key the answer is kept under. */
  name: string;
  /** The place id picked, null for "not copies"; undefined while unanswered. */
  given: { to: string | null } | undefined;
  onAnswer(to: string | null): void;
  onChange(): void;
}

export function PlacePairQuestion({ pair, name, given, onAnswer, onChange }: PlacePairQuestionProps) {
  const texts = placePairTexts(pair, (folder) => folderDisplayName(folder));
  if (given) {
    return (
      <div className="fscan-question is-folded">
        <span className="fscan-question-subject">{texts.heading}</span>
        <span className="fscan-tick" aria-hidden="true">
          ✓
        </span>
        <span className="fscan-question-confirm">{placePairConfirmation(pair, given.to, folderDisplayName)}</span>
        <button type="button" className="kit-button fscan-small" onClick={onChange}>
          {translate('Change')}
        </button>
      </div>
    );
  }
  return (
    <div className="fscan-question">
      <p className="fscan-question-subject">{texts.heading}</p>
      <p className="fscan-question-text">{texts.text}</p>
      <p className="fscan-question-note">{texts.note}</p>
      <div className="fscan-choices is-radios" role="radiogroup" aria-label={translate('The music folder you work in: {names}', { names: texts.heading })}>
        {[pair.a, pair.b].map((place) => (
          <label key={place.id} className="fscan-radio">
            <input type="radio" name={name} checked={false} onChange={() => onAnswer(place.id)} />
            <span className="fscan-radio-label">{folderDisplayName(place.path)}</span>
          </label>
        ))}
        <label className="fscan-radio">
          <input type="radio" name={name} checked={false} onChange={() => onAnswer(null)} />
          <span className="fscan-radio-label">{translate('They are not copies')}</span>
        </label>
      </div>
    </div>
  );
}
