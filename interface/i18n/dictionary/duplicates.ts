import type { Dictionary } from '../translator';

// Duplicate names: the badge's note, the panel, its answers and the name check before marking ready.
export const duplicates: Dictionary = {
  'an untitled track': 'трек без названия',
  '; +{n} more': '; ещё {n}',
  'Same name as {shown}': 'То же название, что у: {shown}',
  'Kept duplicate. {note}': 'Оставленный дубль. {note}',

  '{n} new duplicate|{n} new duplicates': ['{n} новый дубль', '{n} новых дубля', '{n} новых дублей'],
  dup: 'дубль',
  'Show again': 'Показывать снова',
  'You know about these. The tracks stay as they are.': 'Вы о них знаете. Треки останутся как есть.',
  'kept before': 'оставлен раньше',
  'Every track has its own name.': 'У каждого трека своё название.',
  'Tracks with the same name. Keep the ones you meant to have.': 'Треки с одинаковым названием. Оставьте те, что задуманы такими.',
  'New duplicates': 'Новые дубли',
  'Select all new duplicates': 'Выбрать все новые дубли',
  New: 'Новые',
  'Kept duplicates': 'Оставленные дубли',
  Kept: 'Оставленные',
  'You know about these': 'Вы о них знаете',
  'Show all in the catalog': 'Показать все в каталоге',
  'Keep {n} selected': 'Оставить выбранные ({n})',
  'Keep both': 'Оставить оба',
  'Keep all {n}': 'Оставить все {n}',
  'A track': 'Трек',
  'Kept. You won’t be told about this name again.': 'Оставлено. Об этом названии больше не напомним.',
  'Kept {n} duplicates. You won’t be told about them again.': 'Оставлено дублей: {n}. О них больше не напомним.',
  'Back among the new duplicates.': 'Снова среди новых дублей.',
};
