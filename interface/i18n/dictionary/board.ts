import type { Dictionary } from '../translator';

// The In progress board and its stages.
export const board: Dictionary = {
  Idea: 'Идея',
  Writing: 'Написание',
  Arrangement: 'Аранжировка',
  Mix: 'Сведение',
  Master: 'Мастеринг',
  'Waiting for feedback': 'Ждёт отзыва',
};
