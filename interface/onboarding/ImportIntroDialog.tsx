// The import introduction as a dialog of its own, before the file is chosen.
import { useEffect, useRef, useState } from 'react';
import { translate } from '../i18n';
import { DialogFrame } from '../kit/DialogFrame';
import { markImportIntroSeen } from '../store/catalog/onboardingState';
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
  useEffect(() => card.current?.querySelector<HTMLElement>('.is-accent')?.focus(), [step]);

  return (
    <DialogFrame card={card} className="onb-intro" label={translate('Import tracks from a spreadsheet')} keys={{ onEscape: skip }}>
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
    </DialogFrame>
  );
}
