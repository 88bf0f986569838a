// Texts and small rules of the moved-folder review.
import { formatCount as formatCountIn } from '../i18n/placeholders';
import { uiLocale } from '../i18n/language';
import { translate, translatePlural } from '../i18n/translate';

export type MoveGroup = 'found' | 'check' | 'none';

export const moveGroupOrder: readonly MoveGroup[] = ['found', 'check', 'none'];

/** The group titles; the check group takes the scan's label of findings that need an answer. */
export function moveGroupTitles(checkLabel: string): Record<MoveGroup, string> {
  return { found: translate('Found'), check: checkLabel, none: translate('Not found') };
}

/** No option chosen for a track. */
export const noChoice = -1;
/** Rows shown before "Show {n} more". */
export const relinkListLimit = 50;

export function formatCount(n: number): string {
  return formatCountIn(n, uiLocale);
}

export function foundInPlacesText(count: number): string {
  switch (count) {
    case 0:
      return translate('Found in no places');
    case 1:
      return translate('Found in one place');
    case 2:
      return translate('Found in two places');
    case 3:
      return translate('Found in three places');
    case 4:
      return translate('Found in four places');
    case 5:
      return translate('Found in five places');
    case 6:
      return translate('Found in six places');
    case 7:
      return translate('Found in seven places');
    case 8:
      return translate('Found in eight places');
    case 9:
      return translate('Found in nine places');
    default:
      return translatePlural(count, 'Found in {n} place', 'Found in {n} places');
  }
}

export interface MoveProposal<Option> {
  id: string;
  status: MoveGroup;
  options: readonly Option[];
  why?: 'places' | 'number' | 'name' | 'archive' | null;
}

/** The moves to apply: a found track's first option, a check track's chosen one; nothing else. */
export function chosenOptions<Option>(
  proposals: readonly MoveProposal<Option>[],
  choices: Readonly<Record<string, number>>,
): Array<{ id: string; option: Option }> {
  return proposals.flatMap((proposal) => {
    const at = proposal.status === 'found' ? 0 : proposal.status === 'check' ? (choices[proposal.id] ?? noChoice) : noChoice;
    const option = at === noChoice ? undefined : proposal.options[at];
    return option === undefined ? [] : [{ id: proposal.id, option }];
  });
}

export function moveReasonText(proposal: MoveProposal<unknown>): string {
  switch (proposal.why) {
    case 'number':
      return translate('The folder has a new number.');
    case 'name':
      return translate('The folder has a new name.');
    case 'archive':
      return translate('An archive’s name fits another track too.');
    default:
      return `${foundInPlacesText(proposal.options.length)}.`;
  }
}

/** The path, with "Was: {old}" on a second line when the old path differs. */
export function withWasPath(path: string, oldPath: string | null | undefined): string {
  return oldPath && oldPath !== path ? `${path}\n${translate('Was: {path}', { path: oldPath })}` : path;
}
