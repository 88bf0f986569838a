// The import introduction as a dialog of its own, before the file is chosen.
import { useEffect, useRef, useState } from 'react';
import { translate } from '../i18n';
import { useModalKeys } from '../kit/useModalKeys';
import { markImportIntroSeen } from './onboardingState';
import { ImportIntroSteps } from './ImportIntroSteps';

export interface ImportIntroDialogProps {
  /** The last step's button: the picker follows, with the guide after it. */
  onChooseSpreadsheet(): void;
  /** Skipped: the picker follows without the guide. */
  onSkip(): void;
}

export function ImportIntroDialog({ onChooseSpreadsheet, onSkip }: ImportIntroDialogProps) {
  const [step, setStep] = useState<1 | 2>(1);
  const card = useRef<HTMLDivElement>(null);
  const skip = () => {
    markImportIntroSeen();
    onSkip();
  };
  useModalKeys(card, { onEscape: skip });
  useEffect(() => card.current?.querySelector<HTMLElement>('.is-accent')?.focus(), [step]);

  return (
    <div className="kit-scrim onb-scrim">
      <div ref={card} className="kit-dialog onb-intro" role="dialog" aria-modal="true" aria-label={translate('Import tracks from a spreadsheet')} tabIndex={-1}>
        <ImportIntroSteps
          step={step}
          lastLabel={translate('Choose spreadsheet…')}
          onBack={() => setStep(1)}
          onNext={() => {
            if (step === 1) return setStep(2);
            // The guide in the import window marks the introduction seen.
            onChooseSpreadsheet();
          }}
          onSkip={skip}
        />
      </div>
    </div>
  );
}
