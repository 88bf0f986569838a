// The folder window's button that ticks every new track of a group, or clears them.
import { translate } from '../i18n';
import type { LinkAnswers } from '../scan/linkRecords';

export function AllOrClear({ ids, answers, onSet }: { ids: string[]; answers: LinkAnswers; onSet(ids: string[], on: boolean): void }) {
  if (ids.length === 0) return null;
  const allOn = ids.every((id) => answers.fresh[id]?.on);
  return (
    <button type="button" className="kit-button fscan-small" onClick={() => onSet(ids, !allOn)}>
      {allOn ? translate('Clear') : translate('All')}
    </button>
  );
}
