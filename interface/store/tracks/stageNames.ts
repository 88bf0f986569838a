// The board's default stages keep their seeded names in the database; they
// are shown in the interface language whichever language seeded them.
import { formatLanguage } from '../../format/formatLanguage';
import { translate } from '../../i18n/translate';

interface DefaultStage {
  english: string;
  name(): string;
}

export const defaultStages: readonly DefaultStage[] = [
  { english: 'Idea', name: () => translate('Idea') },
  { english: 'Writing', name: () => translate('Writing') },
  { english: 'Arrangement', name: () => translate('Arrangement') },
  { english: 'Mix', name: () => translate('Mix') },
  { english: 'Master', name: () => translate('Master') },
  { english: 'Waiting for feedback', name: () => translate('Waiting for feedback') },
];

const russian = formatLanguage('ru');
const plain = (text: string) => text.trim().toLowerCase();

/** A default stage's name, in English or Russian (any case), in the interface language; any other name as it is. */
export function stageDisplayName(name: string): string {
  const typed = plain(name);
  const found = defaultStages.find(
    (stage) => plain(stage.english) === typed || plain(russian.translate(stage.english)) === typed,
  );
  return found ? found.name() : name;
}
