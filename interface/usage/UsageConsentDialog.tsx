// The one-time question whether usage data may be sent. It needs an answer:
// Escape and clicks beside it do nothing.
import { useId, useState } from 'react';
import { translate } from '../i18n/translate';
import { DialogFrame, DialogTitle } from '../kit/DialogFrame';
import { setUsageConsentCache } from '../shell/consentCache';
import { setUsageConsent } from './usageCommands';
import './usage.css';

/** What a report holds, in the order the dialog lists it, in the interface language. */
export function whatsSentList(): string[] {
  return [
    translate('Your quillmar version and system'),
    translate('The size of your catalog, in ranges'),
    translate('How many platforms and lists you have'),
    translate('How many days you used quillmar this week'),
    translate('Which parts of quillmar you opened'),
    translate('The steps of the first setup'),
    translate('Errors when a spreadsheet doesn’t import'),
  ];
}

export function UsageConsentDialog({ onDone }: { onDone(): void }) {
  const listId = useId();
  const [whatsSentOpen, setWhatsSentOpen] = useState(false);
  const [saving, setSaving] = useState(false);

  const answer = (on: boolean) => {
    setSaving(true);
    setUsageConsent(on)
      .then(setUsageConsentCache)
      .catch((error: unknown) => console.warn('usage:', error))
      .finally(onDone);
  };

  // No Escape handler: the question needs an answer.
  return (
    <DialogFrame className="usage-consent" marker="usage-consent" keys={{}}>
      <DialogTitle>{translate('Help improve quillmar')}</DialogTitle>
      <div className="kit-dialog-body">
        <p className="kit-dialog-message">
          {translate('Send usage data to help us improve quillmar’s stability and features.')}
        </p>
        <p className="kit-dialog-message usage-consent-promise">
          {translate('Your tracks, tags and notes never leave your computer.')}
        </p>
        {whatsSentOpen && (
          <div id={listId}>
            <ul className="usage-consent-list">
              {whatsSentList().map((text) => (
                <li key={text}>{text}</li>
              ))}
            </ul>
            <p className="kit-dialog-note">
              {translate(
                'It goes once a day, tagged with a random number that isn’t linked to your name or email address.',
              )}
            </p>
          </div>
        )}
      </div>
      <div className="kit-dialog-buttons usage-consent-buttons">
        <button type="button" className="kit-button" disabled={saving} onClick={() => answer(false)}>
          {translate('Don’t send')}
        </button>
        <button type="button" className="kit-button" disabled={saving} onClick={() => answer(true)}>
          {translate('Send usage data')}
        </button>
      </div>
      <div className="usage-consent-foot">
        <button
          type="button"
          className="kit-text-link"
          aria-expanded={whatsSentOpen}
          aria-controls={whatsSentOpen ? listId : undefined}
          onClick={() => setWhatsSentOpen((open) => !open)}
        >
          {translate('What’s sent')}
        </button>
        <span>{translate('You can change this in Settings → About.')}</span>
      </div>
    </DialogFrame>
  );
}
