export type BuiltInVocabularyId =
  | 'genre'
  | 'subgenre'
  | 'mood'
  | 'theme'
  | 'instruments'
  | 'vocals'
  | 'energy'
  | 'character'
  | 'era';
