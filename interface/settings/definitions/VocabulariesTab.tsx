// The Vocabularies tab: the value lists behind the card's pickers, one open
// at a time, with favourites, added values and own lists.
import { useCallback, useEffect, useState } from 'react';
import { columnKeyForVocabulary } from '../../fields/fieldKeys';
import { columnIndex } from '../../fields/placement';
import { loadVocabularies, newVocabulary, removeVocabulary, saveVocabularies, type Vocabulary } from '../../fields/vocabularies';
import {
  loadAddedValues,
  loadVocabularyFavourites,
  saveAddedValues,
  saveVocabularyFavourites,
  vocabularyLibrary,
  type ValuesByVocabulary,
} from '../../fields/vocabularyValues';
import { uiLocale } from '../../i18n/language';
import { translate, translatePlural } from '../../i18n/translate';
import { useConfirm } from '../../kit/ConfirmProvider';
import { clearAttribute, loadAttributeValues } from '../../store/tracks/attributes';
import { loadFieldValueLists } from '../../store/tracks/tracks';
import { AddInput } from '../AddInput';
import { addedValuesMessage, addVocabularyValues } from './addValues';
import { DefinitionHead } from './DefinitionHead';
import { inColumnOrder } from './definitionOrder';
import type { DefinitionTabProps } from './FieldsTab';
import { errorText, useDefinitions } from './useDefinitions';
import { SearchField } from '../../kit/SearchField';

/** Past this many values a list gets a search. */
const SEARCH_FROM = 12;

interface Stored {
  vocabularies: Vocabulary[];
  favourites: ValuesByVocabulary;
  added: ValuesByVocabulary;
}

const loadStored = (): Stored => ({ vocabularies: loadVocabularies(), favourites: loadVocabularyFavourites(), added: loadAddedValues() });

export function VocabulariesTab({ db, flash, onChanged }: DefinitionTabProps) {
  const { vocabularies, favourites, added } = useDefinitions(loadStored);
  const [inUse, setInUse] = useState<ValuesByVocabulary>({});
  const [open, setOpen] = useState<string | null>(null);
  const confirm = useConfirm();

  // The values on tracks, read once when the tab opens.
  useEffect(() => {
    if (!db) return;
    Promise.all([loadFieldValueLists(db), loadAttributeValues(db)]).then(
      ([categories, attributes]) => setInUse({ ...attributes, ...categories }),
      (error: unknown) => flash(translate('Couldn’t read the catalog: {err}', { err: errorText(error) })),
    );
  }, [db, flash]);

  const change = (id: string, patch: Partial<Vocabulary>) => saveVocabularies(loadVocabularies().map((vocabulary) => (vocabulary.id === id ? { ...vocabulary, ...patch } : vocabulary)));

  const remove = async (vocabulary: Vocabulary) => {
    const asked = await confirm({ title: translate('Delete list'), message: translate('Delete “{name}”? Its values are removed from every track.', { name: vocabulary.name }) });
    if (!asked || !db) return;
    try {
      await clearAttribute(db, vocabulary.id);
    } catch (error) {
      flash(translate('Couldn’t {what}: {err}', { what: translate('delete that list'), err: errorText(error) }));
      return;
    }
    removeVocabulary(vocabulary.id);
    onChanged();
  };

  const create = (name: string) => {
    const vocabulary = newVocabulary(name);
    saveVocabularies([...loadVocabularies(), vocabulary]);
    setOpen(vocabulary.id);
  };

  const shown = inColumnOrder(vocabularies, (vocabulary) => columnKeyForVocabulary(vocabulary.id), columnIndex());
  return (
    <div className="settings-tab">
      <p className="settings-hint">
        {translate(
          'These lists fill the pickers on a track card — genre, mood and the rest. Turn one off to hide it everywhere. Add your own for anything the defaults miss. The order they appear in is set in Columns, above the catalog, together with fields and platforms.',
        )}
      </p>
      <div className="settings-definitions">
        {shown.map((vocabulary) => (
          <VocabularySection
            key={vocabulary.id}
            vocabulary={vocabulary}
            library={vocabularyLibrary(vocabulary.id, added[vocabulary.id] ?? [], inUse[vocabulary.id] ?? [])}
            favourites={favourites[vocabulary.id] ?? []}
            added={added}
            open={open === vocabulary.id}
            flash={flash}
            onToggle={() => setOpen(open === vocabulary.id ? null : vocabulary.id)}
            onRename={(name) => change(vocabulary.id, { name })}
            onEnabled={(enabled) => change(vocabulary.id, { enabled })}
            onDelete={() => void remove(vocabulary)}
          />
        ))}
      </div>
      <AddInput button={translate('New list')} placeholder={translate('List name (e.g. Instruments)…')} label={translate('New list name')} onAdd={create} />
    </div>
  );
}

interface SectionProps {
  vocabulary: Vocabulary;
  library: string[];
  favourites: readonly string[];
  added: ValuesByVocabulary;
  open: boolean;
  flash(text: string): void;
  onToggle(): void;
  onRename(name: string): void;
  onEnabled(on: boolean): void;
  onDelete(): void;
}

function VocabularySection({ vocabulary, library, favourites, added, open, flash, onToggle, onRename, onEnabled, onDelete }: SectionProps) {
  const { id } = vocabulary;
  const [search, setSearch] = useState('');
  const own = added[id] ?? [];
  const starred = new Set(favourites);

  const setFavourite = useCallback(
    (value: string, on: boolean) => {
      const all = loadVocabularyFavourites();
      const list = (all[id] ?? []).filter((other) => other !== value);
      saveVocabularyFavourites({ ...all, [id]: on ? [...list, value] : list });
    },
    [id],
  );
  const removeValue = (value: string) => {
    const values = loadAddedValues();
    saveAddedValues({ ...values, [id]: (values[id] ?? []).filter((other) => other !== value) });
    setFavourite(value, false);
  };
  const addValues = (text: string) => {
    const values = loadAddedValues();
    const result = addVocabularyValues(id, text, library, values);
    if (result.added.length > 0) saveAddedValues({ ...values, [id]: [...(values[id] ?? []), ...result.added] });
    const message = addedValuesMessage(result);
    if (message !== null) flash(message);
  };

  const collator = new Intl.Collator(uiLocale);
  const needle = search.trim().toLowerCase();
  const matching = library.filter((value) => needle === '' || value.toLowerCase().includes(needle));
  const values = [...matching.filter((value) => starred.has(value)).sort(collator.compare), ...matching.filter((value) => !starred.has(value))];

  return (
    <section className={`settings-vocabulary${open ? ' is-open' : ''}`} data-definition={id}>
      <div className="settings-vocabulary-head" onClick={(event) => event.target === event.currentTarget && onToggle()}>
        <button type="button" className="kit-icon-button" aria-expanded={open} aria-label={open ? translate('Collapse list') : translate('Expand list')} onClick={onToggle}>
          <svg className="pq-icon" viewBox="0 0 16 16" aria-hidden="true">
            <path d={open ? 'M4 6l4 4 4-4' : 'M6 4l4 4-4 4'} />
          </svg>
        </button>
        <DefinitionHead name={vocabulary.name} enabled={vocabulary.enabled} custom={!vocabulary.builtin} onRename={onRename} onEnabled={onEnabled}>
          <span className="settings-count">{translatePlural(library.length, '{n} value', '{n} values', { n: library.length })}</span>
        </DefinitionHead>
      </div>
      {open && (
        <div className="settings-vocabulary-body">
          {library.length > SEARCH_FROM && (
            <SearchField
              value={search}
              label={translate('Search values…')}
              onSearch={setSearch}
              onKeyDown={(event) => {
                if (event.key === 'Escape' && search !== '') {
                  event.preventDefault();
                  setSearch('');
                }
              }}
            />
          )}
          {library.length === 0 ? (
            <p className="settings-row-description">{translate('No values yet — add some below.')}</p>
          ) : (
            <ul className="settings-values">
              {values.map((value) => {
                const isFavourite = starred.has(value);
                return (
                  <li key={value} className="settings-value">
                    <button
                      type="button"
                      className={`kit-icon-button settings-star${isFavourite ? ' is-on' : ''}`}
                      aria-pressed={isFavourite}
                      aria-label={isFavourite ? translate('Unfavorite') : translate('Favorite')}
                      data-tip={isFavourite ? translate('Unfavorite') : translate('Favorite')}
                      onClick={() => setFavourite(value, !isFavourite)}
                    >
                      {isFavourite ? '★' : '☆'}
                    </button>
                    <span className="settings-value-text">{value}</span>
                    {own.includes(value) && (
                      <button type="button" className="kit-icon-button" aria-label={translate('Remove value')} data-tip={translate('Remove value')} onClick={() => removeValue(value)}>
                        ×
                      </button>
                    )}
                  </li>
                );
              })}
            </ul>
          )}
          <div className="settings-group-foot">
            <AddInput button={translate('Add value')} placeholder={translate('Add value(s) — comma-separated…')} label={translate('Add values')} onAdd={addValues} />
            {!vocabulary.builtin && (
              <button type="button" className="kit-link settings-danger-link" onClick={onDelete}>
                {translate('Delete list')}
              </button>
            )}
          </div>
        </div>
      )}
    </section>
  );
}
