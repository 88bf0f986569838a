// The Library's search row: the box, the scope chips under it while a search
// finds tracks, and the clear button.
import { useRef, useState, type RefObject } from 'react';
import { translate } from '../i18n';
import { comboText } from '../kit/keyText';
import { SearchField } from '../kit/SearchField';
import type { SearchCounts } from './rowOrder';
import type { SearchScope } from './search/searchGroups';
import { SearchScopeChips } from './search/SearchScopeChips';

export interface LibrarySearchBoxProps {
  input: RefObject<HTMLInputElement>;
  /** The text as typed. */
  text: string;
  /** The normalised query the rows show; "" while not searching. */
  query: string;
  counts: SearchCounts | null;
  scope: SearchScope | null;
  /** The find shortcut in macOS glyphs, or null without one. */
  findKey: string | null;
  onText(text: string): void;
  onScope(scope: SearchScope | null): void;
  /** Arrow Down in the box: on to the first row. */
  onDown(): boolean;
}

export function LibrarySearchBox({ input, text, query, counts, scope, findKey, onText, onScope, onDown }: LibrarySearchBoxProps) {
  const box = useRef<HTMLDivElement>(null);
  const [chipsWidth, setChipsWidth] = useState(0);
  const placeholder = findKey ? translate('Search tracks…  ({key})', { key: comboText(findKey) }) : translate('Search tracks…');
  return (
    <div className="library-search" data-hint="search" ref={box}>
      <SearchField
        inputRef={input}
        className="kit-input library-search-input"
        placeholder={placeholder}
        label={translate('Search tracks')}
        value={text}
        style={{ paddingRight: chipsWidth > 0 && query !== '' ? `calc(${chipsWidth + 8}px + var(--space-6))` : undefined }}
        onSearch={onText}
        onKeyDown={(event) => {
          if (event.key === 'ArrowDown' && onDown()) event.preventDefault();
        }}
      />
      {query !== '' && counts && counts.found > 0 && (
        <SearchScopeChips
          searchBox={box}
          input={input}
          query={text}
          found={counts.found}
          perGroup={counts.perGroup}
          byName={counts.byName}
          other={counts.other}
          scope={scope}
          onScope={onScope}
          onWidth={setChipsWidth}
        />
      )}
      {text !== '' && (
        <button
          type="button"
          className="library-search-clear"
          aria-label={translate('Clear search')}
          title={translate('Clear search')}
          onClick={() => {
            onText('');
            input.current?.focus();
          }}
        >
          ×
        </button>
      )}
    </div>
  );
}
