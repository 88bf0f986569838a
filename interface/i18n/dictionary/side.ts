import type { Dictionary } from '../translator';

// The side window: its header, Fill and Focus.
export const side: Dictionary = {
  'Stop keeping on top': 'Не держать поверх окон',
  'Keep on top of other windows': 'Держать поверх других окон',
  'On top of other windows — click to let it go behind': 'Поверх других окон — нажмите, чтобы его можно было перекрыть',
  'Opening…': 'Открываем…',
  Untitled: 'Без названия',

  // Fill.
  'Couldn’t open the catalog file.': 'Не удалось открыть файл каталога.',
  'Click a field in your browser': 'Нажмите на поле в браузере',
  'No track picked. Choose one in the catalog and it opens here, ready to paste.':
    'Трек не выбран. Выберите его в каталоге — он откроется здесь, готовый к вставке.',
  'Fill mode needs an X11 display for now.': 'Режиму заполнения пока нужен дисплей X11.',
  'Linux hasn’t let quillmar paste into other apps yet.': 'Linux пока не позволяет quillmar вставлять в другие приложения.',
  'Allow…': 'Разрешить…',
  'Let quillmar paste into other apps': 'Разрешите quillmar вставлять в другие приложения',
  'Fill mode presses Ctrl+V for you in the app you came from. Linux allows that only on an X11 display whose server has the XTEST extension.':
    'В режиме заполнения quillmar сам нажимает Ctrl+V в приложении, из которого вы пришли. Linux позволяет это только на дисплее X11, сервер которого поддерживает расширение XTEST.',
  "quillmar presses Ctrl+V only when you click a value here. It doesn't read other apps.":
    'quillmar нажимает Ctrl+V, только когда вы нажимаете на значение здесь. Другие приложения он не читает.',
  Continue: 'Продолжить',
  'Linux still hasn’t allowed quillmar': 'Linux всё ещё не разрешил quillmar',
  'Check that your session runs on X11 (or XWayland) and that its server has the XTEST extension turned on, then try again.':
    'Проверьте, что сеанс работает на X11 (или XWayland) и что на его сервере включено расширение XTEST, затем попробуйте снова.',
  'Under Wayland without X, other apps can’t receive the keys quillmar presses.':
    'В Wayland без X другие приложения не получают клавиши, которые нажимает quillmar.',
  'Show the request again': 'Показать запрос ещё раз',
  'Click the field you want to fill in your browser first, then click a value here.':
    'Сначала нажмите в браузере на поле, которое хотите заполнить, а затем на значение здесь.',
  "Couldn't switch back to {app}. Click its field again, then the value.":
    'Не удалось вернуться в {app}. Нажмите на его поле ещё раз, затем на значение.',
  'that app': 'это приложение',
  "Couldn't paste that. Try again, or copy it with the icon.": 'Не удалось вставить. Попробуйте ещё раз или скопируйте значком.',
  'Add your details': 'Добавить ваши данные',

  // Focus.
  'List: {name}. Change list': 'Список: {name}. Сменить список',
  'Change the platforms shown': 'Сменить показанные площадки',
  '{rows} of {total}': '{rows} из {total}',
  '{name} has no platforms. Pick another list above, or add platforms to it in the catalog.':
    'В «{name}» нет площадок. Выберите другой список выше или добавьте в него площадки в каталоге.',
  'Which platforms are you uploading to?': 'На какие площадки вы загружаете?',
  'Pick one or two — only their statuses show here.': 'Выберите одну или две — здесь видны только их статусы.',
  'No tracks match the search or filters.': 'Ни один трек не подходит под поиск или фильтры.',
  'No tracks in {name} yet.': 'В «{name}» пока нет треков.',
};
