// A text with every occurrence of the search marked.
import { highlightParts } from './queryMatch';

export function HighlightedText({ text, query }: { text: string; query: string }) {
  const parts = highlightParts(text, query);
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
