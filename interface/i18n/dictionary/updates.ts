import type { Dictionary } from '../translator';

// The update dialog and the move into the install folder.
export const updates: Dictionary = {
  'Version {version} is out': 'Вышла версия {version}',
  'Released {when}.': 'Выпущена {when}.',
  'You have {current}.': 'У вас {current}.',
  'Show all {n} change|Show all {n} changes': [
    'Показать все {n} изменение',
    'Показать все {n} изменения',
    'Показать все {n} изменений',
  ],
  Later: 'Позже',
  Update: 'Обновить',
  'Updating…': 'Обновление…',
  'Installing… quillmar will restart by itself.': 'Установка… quillmar перезапустится сам.',
  'Backing up your catalog…': 'Сохраняем копию каталога…',
  'Downloading… {done} of {total}': 'Загрузка… {done} из {total}',
  'Downloading… {done}': 'Загрузка… {done}',
  'Update stopped': 'Обновление остановлено',
  'The update didn’t download': 'Обновление не загрузилось',
  'The update didn’t pass its check': 'Обновление не прошло проверку',
  'This copy can’t update itself': 'Эта копия не может обновить себя',
  'Your catalog couldn’t be backed up, so nothing was installed.':
    'Не удалось сделать копию каталога, поэтому ничего не установлено.',
  'Nothing was installed.': 'Ничего не установлено.',
  'The download failed its signature check, so nothing was installed.':
    'Загруженный файл не прошёл проверку подписи, поэтому ничего не установлено.',
  'Your catalog and quillmar {version} are as they were.': 'Каталог и quillmar {version} остались как были.',
  'Your catalog and quillmar on this computer are as they were.':
    'Каталог и quillmar на этом компьютере остались как были.',
  'Check there’s free space on the disk, then try again.':
    'Проверьте, что на диске есть свободное место, и попробуйте снова.',
  'Check your internet connection and try again, or get the new version from the site.':
    'Проверьте подключение к интернету и попробуйте снова или скачайте новую версию с сайта.',
  'Move quillmar into your install folder and update it there, or get the new version from the site.':
    'Переместите quillmar в папку установки и обновите его там или скачайте новую версию с сайта.',
  'Try again, or get the new version from the site.': 'Попробуйте снова или скачайте новую версию с сайта.',
  'Tried {n} times.': 'Попыток: {n}.',
  'Go to the site': 'Перейти на сайт',
  'Try again': 'Попробовать снова',
  'A newer quillmar is in your install folder': 'В папке установки есть более новый quillmar',
  'Move quillmar to your install folder': 'Переместить quillmar в папку установки',
  'This copy is older. Open the one in your install folder.': 'Эта копия старее. Откройте ту, что в папке установки.',
  'This is how you get updates.': 'Так вы будете получать обновления.',
  'Not now': 'Не сейчас',
  'Moving…': 'Перемещение…',
  'Open it': 'Открыть её',
  'Move to install folder': 'Переместить',
  'Couldn’t move quillmar.': 'Не удалось переместить quillmar.',
  'Copy the quillmar folder into ~/.local/opt yourself, then open it from there.':
    'Скопируйте папку quillmar в ~/.local/opt сами, затем откройте quillmar оттуда.',
};
