import { Fragment, createElement, isValidElement, type ReactNode } from 'react';
import type { UiLanguage } from './language';
import { PLACEHOLDER, fillPlaceholders, formatCount, type Placeholders } from './placeholders';

/** A Russian value: one text, or the plural forms for the categories one, few and many. */
export type DictionaryEntry = string | readonly [one: string, few: string, many: string];
export type Dictionary = Readonly<Record<string, DictionaryEntry>>;

export interface Translator {
  translate(text: string, values?: Placeholders): string;
  translatePlural(n: number, singular: string, plural: string, values?: Placeholders): string;
  translateCount(n: number, singular: string, plural: string): string;
  translateToElements(text: string, values: Readonly<Record<string, ReactNode>>): string | ReactNode[];
  joinList(texts: readonly string[]): string;
}

const FORM_OF_CATEGORY: Partial<Record<Intl.LDMLPluralRule, 0 | 1 | 2>> = {
  one: 0,
  few: 1,
  many: 2,
  // Fractional counts ("1,5 трека") take the few form.
  other: 1,
};

/** The key of a plural entry: both English forms joined by "|". */
export function pluralKey(singular: string, plural: string): string {
  return `${singular}|${plural}`;
}

export function createTranslator(language: UiLanguage, dictionary: Dictionary): Translator {
  const locale = language === 'ru' ? 'ru-RU' : 'en-US';
  const russianPlurals = new Intl.PluralRules('ru-RU');

  function entry(key: string): DictionaryEntry | undefined {
    if (language !== 'ru' || !Object.hasOwn(dictionary, key)) return undefined;
    return dictionary[key];
  }

  function translated(text: string): string {
    const value = entry(text);
    return typeof value === 'string' ? value : text;
  }

  function pluralForm(n: number, singular: string, plural: string): string {
    const forms = entry(pluralKey(singular, plural));
    if (forms !== undefined && typeof forms !== 'string') {
      return forms[FORM_OF_CATEGORY[russianPlurals.select(n)] ?? 2];
    }
    return n === 1 ? singular : plural;
  }

  function translate(text: string, values?: Placeholders): string {
    return fillPlaceholders(translated(text), values, locale);
  }

  function translatePlural(n: number, singular: string, plural: string, values?: Placeholders): string {
    return fillPlaceholders(pluralForm(n, singular, plural), { n, ...values }, locale);
  }

  function translateCount(n: number, singular: string, plural: string): string {
    return `${formatCount(n, locale)} ${translatePlural(n, singular, plural)}`;
  }

  function translateToElements(text: string, values: Readonly<Record<string, ReactNode>>): string | ReactNode[] {
    const source = translated(text);
    const pieces: ReactNode[] = [];
    let between = '';
    let last = 0;
    for (const match of source.matchAll(PLACEHOLDER)) {
      const [whole, word] = match;
      between += source.slice(last, match.index);
      last = match.index + whole.length;
      if (!Object.hasOwn(values, word)) {
        between += whole;
        continue;
      }
      if (between) pieces.push(between);
      between = '';
      const value = values[word];
      // Elements in a list need keys; texts and numbers stand as they are.
      pieces.push(isValidElement(value) ? createElement(Fragment, { key: pieces.length }, value) : value);
    }
    between += source.slice(last);
    if (between) pieces.push(between);
    if (pieces.length === 0) return '';
    return pieces.length === 1 && typeof pieces[0] === 'string' ? pieces[0] : pieces;
  }

  function joinList(texts: readonly string[]): string {
    if (texts.length === 0) return '';
    if (texts.length === 1) return texts[0];
    return translate('{list} and {last}', { list: texts.slice(0, -1).join(', '), last: texts[texts.length - 1] });
  }

  return { translate, translatePlural, translateCount, translateToElements, joinList };
}
