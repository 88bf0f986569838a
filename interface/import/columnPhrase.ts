// The phrase under a column's header in the import window: what the column
// becomes, with the target's name in bold.
import { translate, translatePlural } from '../i18n/translate';
import type { DiscoSkipNote } from './discoExport';
import { normalizeHeader } from './headers';
import { targetLabel } from './targetNames';
import type { ImportTarget, MapContext } from './targets';

export interface ColumnPhrase {
  lead: string;
  bold: string;
  tail: string;
}

/** A translated text with one part between asterisks, split into its three parts; placeholders filled after the split. */
function phrase(translated: string, values: Readonly<Record<string, string>> = {}): ColumnPhrase {
  const fill = (part: string) => part.replace(/\{(\w+)\}/g, (whole, word: string) => values[word] ?? whole);
  const [lead = '', bold = '', tail = ''] = translated.split('*');
  return { lead: fill(lead).trim(), bold: fill(bold), tail: fill(tail).trim() };
}

const plainOf = (text: string) => normalizeHeader(text.trim().replace(/\?$/, ''));

const skipNoteTexts: Readonly<Record<DiscoSkipNote, () => string>> = {
  'disco-list': () => translate('Skipped. It names the list'),
  'disco-own': () => translate('Skipped. DISCO’s own copy'),
  'disco-versions': () => translate('Skipped. It links versions'),
  'one-name': () => translate('Skipped. One name on every track'),
};

/** What the column becomes, for the header button; a name that repeats the header gives the short form. */
export function columnPhrase(
  target: ImportTarget,
  header: string,
  context: MapContext,
  empty: boolean,
  skipNote?: DiscoSkipNote,
): ColumnPhrase {
  const name = targetLabel(target, context);
  const short = header.trim() !== '' && plainOf(name) === plainOf(header);
  switch (target.kind) {
    case 'skip':
      if (empty) return phrase(translate('Skipped. It’s empty'));
      return phrase(skipNote ? skipNoteTexts[skipNote]() : translate('Skipped'));
    case 'track':
    case 'field':
      return phrase(translate('becomes *{name}*'), { name });
    case 'vocab':
      return phrase(translate('becomes the *{name}* list'), { name });
    case 'newVocab':
      return short ? phrase(translate('becomes a *new list*')) : phrase(translate('becomes a new list, *{name}*'), { name });
    case 'newField':
      return short ? phrase(translate('becomes a *new text field*')) : phrase(translate('becomes a new text field, *{name}*'), { name });
    case 'check':
      return short ? phrase(translate('becomes a *tick box*')) : phrase(translate('becomes the *{name}* tick box'), { name });
    case 'newCheck':
      return phrase(translate('becomes a *new tick box*'));
    case 'platform':
      if (target.platformId === null) {
        return short ? phrase(translate('becomes a *new platform*')) : phrase(translate('becomes a new platform, *{name}*'), { name });
      }
      return short ? phrase(translate('becomes a *platform*')) : phrase(translate('becomes the *{name}* platform'), { name });
    case 'alias': {
      const count = 1 + (target.also?.length ?? 0);
      if (count > 1) {
        return phrase(translatePlural(count, 'becomes the *name on {n} platform*', 'becomes the *name on {n} platforms*'));
      }
      return phrase(translate('becomes the *name on {name}*'), { name: target.name });
    }
    case 'platformList':
      return phrase(translate('becomes a *platform per word*'));
  }
}

const SHORT_HEADER = 32;

/** A header as texts name it: shortened past 32 characters at a word boundary in its second half; "Column {n}" when empty. */
export function shortHeader(header: string, index: number): string {
  const text = header.replace(/\s+/g, ' ').trim();
  if (text === '') return translate('Column {n}', { n: index + 1 });
  if (text.length <= SHORT_HEADER) return text;
  const boundary = text.lastIndexOf(' ', SHORT_HEADER);
  const cut = boundary >= SHORT_HEADER / 2 ? text.slice(0, boundary) : text.slice(0, SHORT_HEADER);
  return `${cut.replace(/[\s\p{P}]+$/u, '')}…`;
}
