// A text with every place the search matches marked.
import { useContext } from 'react';
import { highlightParts, isNumberQuery, normalizeQuery } from '../store/catalog/queryMatch';
import { SearchTextContext } from './SearchTextContext';

export interface HighlightedTextProps {
  text: string;
  /** Word starts only, or anywhere. */
  mode?: 'word' | 'any';
  /** The text is a number: it matches only whole. */
  number?: boolean;
  /** The search, when it is not the one of the surrounding view. */
  query?: string;
}

export function HighlightedText({ text, mode = 'word', number = false, query }: HighlightedTextProps) {
  const fromView = useContext(SearchTextContext);
  const search = normalizeQuery(query ?? fromView);
  if (number) return isNumberQuery(text, search) ? <mark className="search-match">{text}</mark> : <>{text}</>;
  const parts = highlightParts(text, search, mode);
  if (!parts.some((part) => part.marked)) return <>{text}</>;
  return (
    <>
      {parts.map((part, index) =>
        part.marked ? (
          <mark key={index} className="search-match">
            {part.text}
          </mark>
        ) : (
          part.text
        ),
      )}
    </>
  );
}
