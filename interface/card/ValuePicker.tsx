// The picker of one vocabulary: chips for the favourites and the track's
// values, and a search over the vocabulary's library to add more.
import { useEffect, useMemo, useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';
import { inSentence } from '../format/inSentence';
import { translate } from '../i18n/translate';
import { HighlightedText } from '../kit/HighlightedText';
import { SEPARATOR, type MenuItem } from '../kit/menuItems';
import { useContextMenu } from '../kit/ContextMenu';
import { loadAddedValues, loadVocabularyFavourites, saveAddedValues, vocabularyLibrary } from '../fields/vocabularyValues';
import { exactMatch, pickerAdd, pickerChips, pickerSuggestions, toggleValue } from './pickerValues';

export interface ValuePickerProps {
  vocabularyId: string;
  label: string;
  values: readonly string[];
  inUse: readonly string[];
  /** Bumps when a field definition, favourite or added value changes. */
  fieldsRev: number;
  onChange(values: string[]): void;
  onFind?(value: string): void;
  onCopy(value: string): void;
}

export function ValuePicker({ vocabularyId, label, values, inUse, fieldsRev, onChange, onFind, onCopy }: ValuePickerProps) {
  const openMenu = useContextMenu();
  const [searching, setSearching] = useState(false);
  const [typed, setTyped] = useState('');
  const input = useRef<HTMLInputElement>(null);
  const plus = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLUListElement>(null);

  const { favourites, library } = useMemo(() => {
    void fieldsRev;
    return {
      favourites: loadVocabularyFavourites()[vocabularyId] ?? [],
      library: vocabularyLibrary(vocabularyId, loadAddedValues()[vocabularyId] ?? [], inUse),
    };
  }, [vocabularyId, inUse, fieldsRev]);
  const chips = pickerChips(favourites, values);
  const suggestions = pickerSuggestions(library, chips, typed);
  const exact = exactMatch(library, values, typed);
  const offerNew = typed.trim() !== '' && exact === null;
  const has = (value: string) => values.some((held) => held.toLowerCase() === value.toLowerCase());

  const add = (text: string, fromInput: boolean) => {
    const { value, addToLibrary } = pickerAdd(text, { library, trackValues: values, fromInput });
    if (addToLibrary && value !== null) {
      const added = loadAddedValues();
      saveAddedValues({ ...added, [vocabularyId]: [...(added[vocabularyId] ?? []), value] });
    }
    if (value !== null) onChange([...values, value]);
    setTyped('');
    input.current?.focus();
  };

  // The "+" button comes back only once the search has closed: focus it then.
  const focusPlus = useRef(false);
  useEffect(() => {
    if (searching || !focusPlus.current) return;
    focusPlus.current = false;
    plus.current?.focus();
  }, [searching]);

  const closeSearch = () => {
    setTyped('');
    focusPlus.current = true;
    setSearching(false);
  };

  const onChipMenu = (event: MouseEvent, value: string) => {
    const items: MenuItem[] = [];
    if (onFind) items.push({ id: 'find', label: translate('Find tracks with this {label}', { label: inSentence(label) }), onSelect: () => onFind(value) });
    items.push({ id: 'copy', label: translate('Copy value'), onSelect: () => onCopy(value) });
    items.push(SEPARATOR, {
      id: 'remove',
      label: translate('Remove from track'),
      disabled: !has(value),
      note: has(value) ? undefined : translate('Not on this track.'),
      onSelect: () => onChange(toggleValue(values, value)),
    });
    openMenu(event, { title: value, items });
  };

  const onInputKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      add(exact ?? typed, true);
    } else if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      closeSearch();
    } else if (event.key === 'ArrowDown') {
      event.preventDefault();
      list.current?.querySelector<HTMLButtonElement>('button')?.focus();
    }
  };

  const onListKey = (event: KeyboardEvent<HTMLUListElement>) => {
    const buttons = [...(list.current?.querySelectorAll<HTMLButtonElement>('button') ?? [])];
    const at = buttons.indexOf(document.activeElement as HTMLButtonElement);
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const step = event.key === 'ArrowDown' ? 1 : -1;
      buttons[(at + step + buttons.length) % buttons.length]?.focus();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      input.current?.focus();
    }
  };

  const emptyNote = library.length === 0 ? translate('This list is empty — type a value to start it.') : translate('Everything in this list is already on the track.');

  return (
    <div className="card-picker" data-vocabulary={vocabularyId}>
      <div className="card-chips">
        {chips.map((value) => (
          <button
            key={value}
            type="button"
            className={`card-chip${has(value) ? ' is-on' : ''}`}
            aria-pressed={has(value)}
            data-fill={has(value) ? value : undefined}
            onClick={() => onChange(toggleValue(values, value))}
            onContextMenu={(event) => onChipMenu(event, value)}
          >
            {has(value) ? <HighlightedText text={value} /> : value}
          </button>
        ))}
        {!searching && (
          <button
            ref={plus}
            type="button"
            className="card-chip card-chip-add"
            aria-label={translate('Add {label}', { label: inSentence(label) })}
            data-tip={translate('Add {label}', { label: inSentence(label) })}
            onClick={() => {
              setSearching(true);
              requestAnimationFrame(() => input.current?.focus());
            }}
          >
            +
          </button>
        )}
      </div>
      {searching && (
        <div className="card-picker-search">
          <input
            ref={input}
            className="kit-input"
            value={typed}
            placeholder={translate('add from library…')}
            aria-label={translate('Add {label} from the library', { label: inSentence(label) })}
            onChange={(event) => setTyped(event.target.value)}
            onKeyDown={onInputKey}
            onBlur={(event) => {
              if (typed.trim() === '' && !event.currentTarget.parentElement?.contains(event.relatedTarget as Node)) setSearching(false);
            }}
          />
          <ul ref={list} className="card-picker-list" onKeyDown={onListKey}>
            {suggestions.map((value) => (
              <li key={value}>
                <button type="button" className={`card-picker-option${value === exact ? ' is-exact' : ''}`} onClick={() => add(value, false)}>
                  {value}
                </button>
              </li>
            ))}
            {offerNew && (
              <li>
                <button type="button" className="card-picker-option is-new" onClick={() => add(typed, true)}>
                  {translate('+ Add “{value}” to the library', { value: typed.trim() })}
                </button>
              </li>
            )}
            {suggestions.length === 0 && !offerNew && <li className="card-picker-empty">{emptyNote}</li>}
          </ul>
        </div>
      )}
    </div>
  );
}
