// The Tags field: the words the vocabularies give (each can be left out),
// the own tags typed beside them with their repeats highlighted, suggested
// tags while typing, and the copy of the whole line.
import { Fragment, useEffect, useLayoutEffect, useMemo, useRef, useState, type PointerEvent } from 'react';
import { translate, translatePlural } from '../i18n/translate';
import { CopyButton } from '../kit/CopyButton';
import { HighlightedText } from '../kit/HighlightedText';
import { useInlineEdit } from '../kit/useInlineEdit';
import { composeTagLine, markRepeatedWords, ownTagsOfText, removeWordAt, toggleLeftOut, wordAtCaret, type MarkedWord } from './tagLine';
import { suggestTags, SUGGESTION_LIMIT, type TagGraph } from './tagSuggestions';

export interface TagLineProps {
  values: Readonly<Record<string, readonly string[]>>;
  ownTags: readonly string[];
  leftOut: readonly string[];
  label: string;
  graph: TagGraph | null;
  vocabularyName(id: string): string;
  onCommitTags(tags: string[]): Promise<unknown>;
  onLeftOut(words: string[]): void;
  toast(text: string): void;
}

const joined = (tags: readonly string[]) => tags.join(', ');
const MIN_HEIGHT = 24;

export function TagLine({ values, ownTags, leftOut, label, graph, vocabularyName, onCommitTags, onLeftOut, toast }: TagLineProps) {
  const [focused, setFocused] = useState(false);
  const [shownSuggestions, setShownSuggestions] = useState(SUGGESTION_LIMIT);
  const [caret, setCaret] = useState<number | null>(null);
  const area = useRef<HTMLTextAreaElement>(null);
  const stored = joined(ownTags);
  // A text whose tags are the stored ones saves nothing; the box then shows the stored line.
  const edit = useInlineEdit({
    stored,
    save: (next) => {
      const tags = ownTagsOfText(next);
      return joined(tags) !== stored && onCommitTags(tags);
    },
    multiline: true,
  });
  const text = edit.value;

  // The caret moves with keys and clicks alike; the document tells every move while the box has focus.
  useEffect(() => {
    if (!focused) return;
    const follow = () => {
      const element = area.current;
      if (!element || document.activeElement !== element) return;
      setCaret(element.selectionStart === element.selectionEnd ? element.selectionStart : null);
    };
    follow();
    document.addEventListener('selectionchange', follow);
    return () => document.removeEventListener('selectionchange', follow);
  }, [focused]);

  const line = useMemo(() => composeTagLine({ values, ownTags, leftOut }), [values, ownTags, leftOut]);
  const vocabWords = line.words.filter((word) => word.source === 'vocab');
  const vocabOn = vocabWords.filter((word) => !word.off).map((word) => word.word);
  const marked = markRepeatedWords(text, vocabOn);
  // The highlighted word under the pointer, else the word at the caret, lights its twin among the vocab words.
  const [pointed, setPointed] = useState<string | null>(null);
  const mirror = useRef<HTMLDivElement>(null);
  const twin = pointed ?? (caret === null ? null : wordAtCaret(text, caret)?.toLowerCase() ?? null);
  // The page's own leave, not React's: React makes its leave from pointerout, which Chromium does not
  // always send when the pointer jumps off the box, and the twin would stay lit.
  useEffect(() => {
    const element = area.current;
    if (!element) return;
    const leave = () => setPointed(null);
    element.addEventListener('pointerleave', leave);
    return () => element.removeEventListener('pointerleave', leave);
  }, []);
  const onPointerMove = (event: PointerEvent<HTMLTextAreaElement>) => {
    const marks = mirror.current?.querySelectorAll<HTMLElement>('mark.card-repeat') ?? [];
    const over = [...marks].find((mark) =>
      [...mark.getClientRects()].some((box) => event.clientX >= box.left && event.clientX <= box.right && event.clientY >= box.top && event.clientY <= box.bottom),
    );
    const word = over?.textContent?.trim().toLowerCase() ?? null;
    if (word !== pointed) setPointed(word);
  };

  const suggestions = useMemo(() => {
    if (!focused || !graph) return [];
    const off = new Set(leftOut.map((word) => word.trim().toLowerCase()));
    const present = line.words.filter((word) => !word.off).map((word) => word.word);
    return suggestTags(graph, present, shownSuggestions + 1).filter((tag) => !off.has(tag));
  }, [focused, graph, line, leftOut, shownSuggestions]);

  useLayoutEffect(() => {
    const element = area.current;
    if (!element) return;
    element.style.height = '0px';
    element.style.height = `${Math.max(MIN_HEIGHT, element.scrollHeight)}px`;
  }, [text]);

  const removeMarked = (mark: MarkedWord) => {
    const next = removeWordAt(text, mark.start, mark.end);
    edit.commit(next.text);
    requestAnimationFrame(() => {
      area.current?.focus();
      area.current?.setSelectionRange(next.caret, next.caret);
    });
  };

  const onPress = () => {
    // The browser sets the caret on the press; the word under it is then known.
    setTimeout(() => {
      const at = area.current?.selectionStart ?? null;
      if (at === null || area.current?.selectionEnd !== at) return;
      const mark = marked.find((candidate) => at > candidate.start && at < candidate.end);
      if (mark) removeMarked(mark);
    }, 0);
  };

  return (
    <div className="card-tagline">
      {vocabWords.length > 0 && (
        <div className="card-tagline-words">
          {vocabWords.map((word) => {
            const from = vocabularyName(word.from ?? '');
            return (
              <button
                key={word.word}
                type="button"
                className={['card-tagword', word.off && 'is-off', twin === word.word && !word.off && 'is-twin'].filter(Boolean).join(' ')}
                aria-pressed={!word.off}
                data-tip={
                  word.off
                    ? translate('Left out of the tag line — click to put it back. Comes from {from}.', { from })
                    : translate('From {from} — click to leave it out of the tag line', { from })
                }
                onClick={() => onLeftOut(toggleLeftOut(leftOut, word.word))}
              >
                {word.word}
              </button>
            );
          })}
        </div>
      )}
      <div className="card-tagline-box">
        <div ref={mirror} className="card-tagline-mirror" aria-hidden="true">
          {mirrorOf(text, marked, !focused)}
        </div>
        <textarea
          ref={area}
          className="kit-input card-tagline-area"
          value={text}
          rows={1}
          placeholder={translate('tag1, tag2, tag3…')}
          aria-label={translate('{label} — your own, comma separated', { label })}
          spellCheck={false}
          onChange={(event) => edit.change(event.target.value)}
          onMouseDown={onPress}
          onPointerMove={onPointerMove}
          onFocus={() => setFocused(true)}
          onBlur={(event) => {
            if (event.relatedTarget instanceof HTMLElement && event.relatedTarget.closest('.card-suggestions')) return;
            setFocused(false);
            setCaret(null);
            setShownSuggestions(SUGGESTION_LIMIT);
            edit.leave();
          }}
        />
        <CopyButton className="card-corner-copy" variant="icon" value={line.text} label={label} message={toast} />
      </div>
      {marked.length > 0 && (
        <div className="card-footnote">
          {translatePlural(marked.length, '{n} highlighted word is already in the line', '{n} highlighted words are already in the line')}
        </div>
      )}
      {focused && suggestions.length > 0 && (
        <div className="card-suggestions" aria-label={translate('Suggested tags')}>
          <span className="card-suggestions-title">{translate('Suggested tags')}</span>
          {suggestions.slice(0, shownSuggestions).map((tag) => (
            <button
              key={tag}
              type="button"
              className="card-chip"
              data-tip={translate('Add “{w}” — tracks tagged like this one often carry it', { w: tag })}
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => {
                const next = text.trim() === '' ? tag : `${text.replace(/[\s,]+$/, '')}, ${tag}`;
                edit.commit(next);
              }}
            >
              {tag}
            </button>
          ))}
          {suggestions.length > shownSuggestions && (
            <button
              type="button"
              className="kit-link"
              aria-label={translate('Show more suggested tags')}
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => setShownSuggestions((shown) => shown + SUGGESTION_LIMIT)}
            >
              {translate('more')}
            </button>
          )}
        </div>
      )}
    </div>
  );
}

/**
 * The text with its marked words wrapped, for the layer behind the box; while
 * the box is not being typed in, the search's matches are marked there too.
 */
function mirrorOf(text: string, marked: readonly MarkedWord[], searchMarks: boolean) {
  const shown = (part: string) => (searchMarks ? <HighlightedText text={part} /> : part);
  const parts = [];
  let at = 0;
  for (const mark of marked) {
    parts.push(<Fragment key={`t${mark.start}`}>{shown(text.slice(at, mark.start))}</Fragment>);
    parts.push(
      <mark key={`m${mark.start}`} className="card-repeat">
        {shown(text.slice(mark.start, mark.end))}
      </mark>,
    );
    at = mark.end;
  }
  parts.push(<Fragment key="end">{shown(text.slice(at))}{'\u200b'}</Fragment>);
  return parts;
}
