import type { Dictionary } from '../translator';

// Sizes, dates, durations and the player's position texts.
export const format: Dictionary = {
  B: 'Б',
  KB: 'КБ',
  MB: 'МБ',
  'just now': 'только что',
  yesterday: 'вчера',
  '{n} minute ago|{n} minutes ago': ['{n} минуту назад', '{n} минуты назад', '{n} минут назад'],
  '{n} hour ago|{n} hours ago': ['{n} час назад', '{n} часа назад', '{n} часов назад'],
  '{n} day ago|{n} days ago': ['{n} день назад', '{n} дня назад', '{n} дней назад'],
  '{n} month ago|{n} months ago': ['{n} месяц назад', '{n} месяца назад', '{n} месяцев назад'],
  '{n} year ago|{n} years ago': ['{n} год назад', '{n} года назад', '{n} лет назад'],
  'in {n} day|in {n} days': ['через {n} день', 'через {n} дня', 'через {n} дней'],
  'in {n} month|in {n} months': ['через {n} месяц', 'через {n} месяца', 'через {n} месяцев'],
  'in {n} year|in {n} years': ['через {n} год', 'через {n} года', 'через {n} лет'],
  'hour|hours': ['час', 'часа', 'часов'],
  'minute|minutes': ['минута', 'минуты', 'минут'],
  'second|seconds': ['секунда', 'секунды', 'секунд'],
  'A year or a month is enough': 'Достаточно года или месяца',
  'Not a date yet': 'Пока не дата',
  '{label}, {i} of {n}': '{label}, {i} из {n}',
};
