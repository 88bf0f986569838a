// What replaces the whole window when the catalogue cannot be opened.
import { translate } from '../../i18n';

export function OpenFailureSlot({ message }: { message: string }) {
  return (
    <main className="pq-open-failure" role="alert">
      <h1>{translate('The catalog could not be opened.')}</h1>
      <p className="pq-open-failure-message">{message}</p>
    </main>
  );
}
