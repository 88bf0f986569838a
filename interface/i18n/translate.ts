// The page's translator: the language in force and the shipped dictionary.
import { uiDictionary } from './dictionary';
import { uiLanguage } from './language';
import { createTranslator } from './translator';

export const { translate, translatePlural, translateCount, translateToElements, joinList } = createTranslator(
  uiLanguage,
  uiDictionary,
);
