// The Fill card's "Your details": the user's own lines (artist name, PRO
// codes…) as paste targets, and "Edit" that opens them in the main window.
import { translate } from '../i18n';
import { copyText, type ShowMessage } from '../kit/copyText';
import { FieldRow } from '../kit/FieldRow';
import { emitEventTo } from '../shell/host';
import { useYourDetails } from '../settings/yourDetails';

const editInMain = () => void emitEventTo('main', 'side:edit-you').catch((error: unknown) => console.warn('side edit-you:', error));

export function FillDetails({ toast }: { toast: ShowMessage }) {
  const lines = useYourDetails().filter((line) => line.value.trim() !== '');
  return (
    <section className="kit-stack" aria-label={translate('Your details')}>
      <div className="side-details-head" data-fill-keep="">
        <h2 className="kit-section-label">{translate('Your details')}</h2>
        {lines.length > 0 && (
          <button type="button" className="kit-link" data-fill-pass="" onClick={editInMain}>
            {translate('Edit')}
          </button>
        )}
      </div>
      {lines.length > 0 ? (
        lines.map((line) => (
          <FieldRow key={line.id} label={line.label} copyValue={line.value} onCopy={() => void copyText(line.value, line.label, toast)}>
            <span className="card-plain">{line.value}</span>
          </FieldRow>
        ))
      ) : (
        <button type="button" className="kit-button" data-fill-keep="" data-fill-pass="" onClick={editInMain}>
          {translate('Add your details')}
        </button>
      )}
    </section>
  );
}
