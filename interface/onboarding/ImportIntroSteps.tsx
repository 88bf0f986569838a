// The two pictures that explain the import: a composer's usual sheet, then
// the same tracks in the catalogue. Shown as a dialog of its own before the
// first import.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import catalogMap from '../assets/catalog-map.svg';
import sheetMap from '../assets/sheet-map.svg';
import { translate } from '../i18n';
import { introPictureHeight } from './introPicture';

const MORPH_DELAY_MS = 900;

function reducedMotion(): boolean {
  return document.documentElement.dataset.motion === 'reduced' || globalThis.matchMedia?.('(prefers-reduced-motion: reduce)').matches === true;
}

export interface ImportIntroStepsProps {
  step: 1 | 2;
  lastLabel: string;
  onBack(): void;
  onNext(): void;
  onSkip(): void;
}

export function ImportIntroSteps({ step, lastLabel, onBack, onNext, onSkip }: ImportIntroStepsProps) {
  const [shown, setShown] = useState<'sheet' | 'app'>('sheet');
  const [height, setHeight] = useState(200);
  const body = useRef<HTMLDivElement>(null);
  const sheetAlt = translate("A usual producer's sheet: a row per track, columns for platforms, genre, mood and notes");
  const appAlt = translate('The same tracks in quillmar: a row per track, a dot per platform');

  useEffect(() => {
    if (step !== 2) {
      setShown('sheet');
      return;
    }
    if (reducedMotion()) {
      setShown('app');
      return;
    }
    setShown('sheet');
    const timer = setTimeout(() => setShown('app'), MORPH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [step]);

  useLayoutEffect(() => {
    const measure = () => {
      const element = body.current;
      const dialog = element?.closest<HTMLElement>('.onb-intro');
      if (!element || !dialog) return;
      const taken = dialog.getBoundingClientRect().height - element.getBoundingClientRect().height;
      const tallest = Number.parseFloat(getComputedStyle(dialog).maxHeight) || window.innerHeight;
      const free = tallest - taken;
      setHeight(introPictureHeight(dialog.getBoundingClientRect().width, free));
    };
    measure();
    window.addEventListener('resize', measure);
    return () => window.removeEventListener('resize', measure);
  }, [step]);

  return (
    <>
      <h2 className="kit-dialog-title">
        {step === 1 ? translate('The sheet most producers keep will do.') : translate('In quillmar it will be the same, only tidier.')}
      </h2>
      <p className="kit-dialog-message onb-intro-text">
        {step === 1
          ? translate('One row is one track. One column is one piece of information: a platform, a genre, a note. If your sheet looks like this, it is ready to import.')
          : translate('A row stays a track. A platform stays a column, only with a dot instead of a word.')}
      </p>
      <div ref={body} className="onb-intro-picture" style={{ height }}>
        {step === 1 ? (
          <img src={sheetMap} alt={sheetAlt} />
        ) : (
          <div className={`onb-morph is-${shown}`} role="img" aria-label={translate('{sheet}, and then {app}', { sheet: sheetAlt, app: appAlt })}>
            <img src={sheetMap} alt="" className="onb-morph-sheet" />
            <img src={catalogMap} alt="" className="onb-morph-app" />
          </div>
        )}
      </div>
      {step === 2 && (
        <div className="onb-intro-toggles" role="group" aria-label={translate('What to show')}>
          <button type="button" className={`kit-button${shown === 'sheet' ? ' is-on' : ''}`} aria-pressed={shown === 'sheet'} onClick={() => setShown('sheet')}>
            {translate('Your sheet')}
          </button>
          <button type="button" className={`kit-button${shown === 'app' ? ' is-on' : ''}`} aria-pressed={shown === 'app'} onClick={() => setShown('app')}>
            {translate('In quillmar')}
          </button>
        </div>
      )}
      <div className="kit-dialog-buttons">
        <button type="button" className="kit-button onb-intro-skip" onClick={onSkip}>
          {translate('Skip')}
        </button>
        {step === 2 && (
          <button type="button" className="kit-button" onClick={onBack}>
            {translate('Back')}
          </button>
        )}
        <button type="button" className="kit-button is-accent" onClick={onNext}>
          {step === 2 ? lastLabel : translate('Next')}
        </button>
      </div>
    </>
  );
}

