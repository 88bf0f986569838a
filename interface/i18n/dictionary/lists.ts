import type { Dictionary } from '../translator';

// Lists: the list editor and its colours, deleting a list, clearing the
// catalogue, and the main window's track operations and drags.
export const lists: Dictionary = {
  'Edit list': 'Изменить список',
  'List name': 'Название списка',
  'e.g. PremiumBeat, or an artist name…': 'например, PremiumBeat или имя артиста…',
  'List colour': 'Цвет списка',
  'Choose a colour': 'Выберите цвет',
  'Custom colour': 'Свой цвет',
  Hue: 'Оттенок',
  '{hue} degrees': '{hue} градусов',
  'Platforms in this list': 'Площадки в этом списке',
  '{n} of {total} selected': 'выбрано {n} из {total}',
  'There are no platforms in the catalog yet. Add the places you publish to, then come back and pick them here.':
    'В каталоге пока нет площадок. Добавьте места, где вы публикуетесь, а потом вернитесь и выберите их здесь.',
  'Add platforms': 'Добавить площадки',
  'With no platforms, this list has no status matrix — there is nothing to mark. Pick at least one.':
    'Без площадок у списка нет матрицы статусов — отмечать нечего. Выберите хотя бы одну.',
  Other: 'Другие',
  archived: 'в архиве',
  'Hidden in Settings → Platforms. It stays in this list; untick to drop its column — the tracks keep their marks either way.':
    'Скрыта в Настройках → Площадки. В этом списке она остаётся; снимите галочку, чтобы убрать её столбец, — отметки треков сохранятся в любом случае.',
  'Leave without saving?': 'Уйти без сохранения?',
  'Leave without creating it?': 'Уйти, не создав список?',
  'Your changes here are not saved.': 'Изменения здесь не сохранены.',
  'The list itself stays as it was.': 'Сам список останется как был.',
  'Discard changes': 'Отбросить изменения',
  'Keep editing': 'Продолжить',
  Save: 'Сохранить',
  'Create list': 'Создать список',
  'Couldn’t read the platforms — {error}': 'Не удалось прочитать площадки — {error}',
  'Couldn’t save the list — {error}': 'Не удалось сохранить список — {error}',
  'List "{name}" created.': 'Список «{name}» создан.',
  'List "{name}" updated.': 'Список «{name}» обновлён.',

  'Delete “{name}”': 'Удалить «{name}»',
  'Delete the list {name}': 'Удалить список {name}',
  'This list is empty, so nothing goes with it.': 'Список пуст, так что вместе с ним ничего не удалится.',
  'lives in this list, and it goes with it. Statuses, tags, names per platform, versions — all of it goes.|live in this list, and they go with it. Statuses, tags, names per platform, versions — all of it goes.':
    [
      'в этом списке и удалится вместе с ним. Статусы, теги, названия на площадках, версии — всё уйдёт.',
      'в этом списке и удалятся вместе с ним. Статусы, теги, названия на площадках, версии — всё уйдёт.',
      'в этом списке и удалятся вместе с ним. Статусы, теги, названия на площадках, версии — всё уйдёт.',
    ],
  'Of these, {n} track has no list yet — unfiled tracks go with this list.|Of these, {n} tracks have no list yet — unfiled tracks go with this list.': [
    'Из них {n} трек ещё без списка — треки без списка удаляются вместе с этим списком.',
    'Из них {n} трека ещё без списка — треки без списка удаляются вместе с этим списком.',
    'Из них {n} треков ещё без списка — треки без списка удаляются вместе с этим списком.',
  ],
  'Keep them instead': 'Лучше сохранить их',
  'Move all {count} somewhere else first — then this list is empty and deleting it costs nothing.':
    'Сначала перенесите все {count} в другое место — тогда список опустеет и его удаление ничего не будет стоить.',
  'Type {name} to confirm': 'Введите {name} для подтверждения',
  'Type {name} to confirm deletion': 'Введите {name}, чтобы подтвердить удаление',
  'Delete list and {n} track|Delete list and {n} tracks': [
    'Удалить список и {n} трек',
    'Удалить список и {n} трека',
    'Удалить список и {n} треков',
  ],
  'That isn’t the name yet. Letters that look alike aren’t always the same letter — a Cyrillic “а” and a Latin “a” are identical on screen. Select the name above and copy it if it won’t type.':
    'Это пока не название. Похожие буквы не всегда одни и те же — кириллическая «а» и латинская «a» на экране не отличить. Выделите название выше и скопируйте его, если оно не набирается.',

  'Clear catalog': 'Очистить каталог',
  'What to clear': 'Что очистить',
  'Tracks only': 'Только треки',
  Deleted: 'Удаляется',
  '{tracks}, with their statuses, tags, versions, releases and field values.':
    '{tracks} с их статусами, тегами, версиями, релизами и значениями полей.',
  '{tracks} and their releases, {platforms}, {lists}, {fields} and {vocabs} — plus your column order and favorites.':
    '{tracks} и их релизы, {platforms}, {lists}, {fields} и {vocabs} — а также порядок столбцов и избранное.',
  'custom field|custom fields': ['своё поле', 'своих поля', 'своих полей'],
  'custom vocabulary|custom vocabularies': ['свой словарь', 'своих словаря', 'своих словарей'],
  'Your platforms, lists, custom fields, vocabularies and column layout.': 'Ваши площадки, списки, свои поля, словари и расположение столбцов.',
  'Nothing — the app starts as it did on day one, with one empty list.':
    'Ничего — приложение начнёт как в первый день, с одним пустым списком.',
  'A backup of the catalog is saved to the backups folder first, so this can be undone by hand if it turns out to be a mistake.':
    'Сначала резервная копия каталога сохраняется в папку копий, так что при ошибке всё можно вернуть вручную.',
  'Clear tracks': 'Очистить треки',
  'Reset everything': 'Сбросить всё',
  'Nothing was cleared — {reason}. Try again in a moment.': 'Ничего не очищено — {reason}. Попробуйте чуть позже.',
  'Nothing was cleared — the backup failed: {error}': 'Ничего не очищено — не удалось сделать копию: {error}',
  'Clearing stopped part way — {error}. What was there is in the backup {name}.':
    'Очистка остановилась на полпути — {error}. Всё, что было, есть в копии {name}.',
  'Tracks cleared — your platforms, lists and fields are untouched.': 'Треки удалены — площадки, списки и поля не тронуты.',
  'Reset to a fresh install. A backup was saved first.': 'Всё сброшено как после установки. Перед этим сохранена копия.',

  'Delete “{title}”': 'Удалить «{title}»',
  'This track and everything on it goes. You can undo it right after.': 'Трек удалится со всем, что к нему относится. Это можно сразу отменить.',
  'This {n} track and everything on it goes. You can undo it right after.|These {n} tracks and everything on them go. You can undo it right after.':
    [
      'Этот {n} трек удалится со всем, что к нему относится. Это можно сразу отменить.',
      'Эти {n} трека удалятся со всем, что к ним относится. Это можно сразу отменить.',
      'Эти {n} треков удалятся со всем, что к ним относится. Это можно сразу отменить.',
    ],
  'Delete {n}': 'Удалить {n}',
  'Couldn’t delete: {error}': 'Не удалось удалить: {error}',
  'Deleted {n} track|Deleted {n} tracks': ['Удалён {n} трек', 'Удалено {n} трека', 'Удалено {n} треков'],
  'Couldn’t duplicate: {error}': 'Не удалось дублировать: {error}',
  'Duplicated the track': 'Трек продублирован',
  'Duplicated {n} track|Duplicated {n} tracks': ['Продублирован {n} трек', 'Продублировано {n} трека', 'Продублировано {n} треков'],
  list: 'список',
  'Moved {n} track to {name}|Moved {n} tracks to {name}': [
    '{n} трек перенесён в {name}',
    '{n} трека перенесено в {name}',
    '{n} треков перенесено в {name}',
  ],
  'Couldn’t move the tracks — {error}': 'Не удалось перенести треки — {error}',
  'Couldn’t delete that list: {error}': 'Не удалось удалить этот список: {error}',
  'Deleted list "{name}"': 'Удалён список «{name}»',
  'Deleted list "{name}" and its {n} track|Deleted list "{name}" and its {n} tracks': [
    'Удалён список «{name}» и его {n} трек',
    'Удалён список «{name}» и его {n} трека',
    'Удалён список «{name}» и его {n} треков',
  ],

  'To move it, drag it with the mouse.': 'Чтобы переместить, перетащите мышью.',
  'Picked up “{title}”.': 'Взят «{title}».',
  'Picked up the list “{name}”.': 'Взят список «{name}».',
  'Over the list “{name}”.': 'Над списком «{name}».',
  'Dropped on the list “{name}”.': 'Положено в список «{name}».',
};
