// How many of the list's tracks a search or the filters show.
import { translate } from '../i18n';

export function ResultNote({ searching, shown, total, listTotal, facetsActive }: { searching: boolean; shown: number; total: number; listTotal: number; facetsActive: boolean }) {
  if (searching) {
    return (
      <p className="visually-hidden" role="status">
        {shown === 0 ? translate('Nothing found.') : translate('{shown} of {total} tracks shown.', { shown, total })}
      </p>
    );
  }
  if (facetsActive && shown > 0 && shown < listTotal) return <p className="library-result">{translate('{shown} of {total} tracks', { shown, total: listTotal })}</p>;
  return null;
}
