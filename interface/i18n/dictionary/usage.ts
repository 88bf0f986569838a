import type { Dictionary } from '../translator';

// The usage data question.
export const usage: Dictionary = {
  'Help improve quillmar': 'Помогите улучшить quillmar',
  'Send usage data to help us improve quillmar’s stability and features.':
    'Отправляйте данные об использовании — так вы поможете нам сделать quillmar стабильнее и удобнее.',
  'Your tracks, tags and notes never leave your computer.':
    'Ваши треки, теги и заметки никогда не покидают ваш компьютер.',
  'Your quillmar version and system': 'Версия quillmar и системы',
  'The size of your catalog, in ranges': 'Размер каталога — приблизительно, диапазоном',
  'How many platforms and lists you have': 'Сколько у вас площадок и списков',
  'How many days you used quillmar this week': 'Сколько дней за неделю вы открывали quillmar',
  'Which parts of quillmar you opened': 'Какие разделы quillmar вы открывали',
  'The steps of the first setup': 'Шаги первой настройки',
  'Errors when a spreadsheet doesn’t import': 'Ошибки, когда таблица не импортируется',
  'It goes once a day, tagged with a random number that isn’t linked to your name or email address.':
    'Данные уходят раз в день вместе со случайным номером, который никак не связан с вашим именем или адресом почты.',
  'Don’t send': 'Не отправлять',
  'Send usage data': 'Отправлять данные',
  'What’s sent': 'Что отправляется',
  'You can change this in Settings → About.': 'Это можно изменить в разделе «Настройки → О программе».',
};
