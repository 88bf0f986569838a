import type { Dictionary } from '../translator';

// The Backups tab, restoring a copy and the screen shown when the catalogue
// cannot be opened.
export const backups: Dictionary = {
  'Your catalog leaves this app two ways, and only one of them is a backup.':
    'Каталог покидает приложение двумя путями, и только один из них — резервная копия.',
  'The two ways a catalog leaves quillmar': 'Два пути, которыми каталог покидает quillmar',
  Backup: 'Резервная копия',
  'The whole catalog in one file. Only quillmar can open it, and it is the only thing you can restore from.':
    'Весь каталог в одном файле. Открыть его может только quillmar, и только из него можно восстановиться.',
  'A readable table of your tracks. Anything can open it, and part of the catalog stays behind.':
    'Таблица ваших треков для чтения. Её откроет что угодно, но часть каталога в неё не попадает.',
  'On this tab': 'На этой вкладке',
  Backups: 'Резервные копии',
  'Import & export': 'Импорт и экспорт',
  'Reading your backups…': 'Читаем резервные копии…',
  'Couldn’t read your backups: {err}': 'Не удалось прочитать резервные копии: {err}',
  'Last backup {when}': 'Последняя копия {when}',
  'No backup yet. One is taken every time quillmar starts.': 'Копий пока нет. Копия делается при каждом запуске quillmar.',
  'There is no copy from this launch — the backup failed. Your catalog itself is fine.':
    'Копии от этого запуска нет — её не удалось сделать. С самим каталогом всё в порядке.',
  'Backing up…': 'Делаем копию…',
  'Also saved to {path}': 'Копии также идут в {path}',
  'Backups stay on this computer only': 'Копии хранятся только на этом компьютере',
  'Every launch and every “Back up now” puts a backup here as well. The last 15 are kept in each place.':
    'Каждый запуск и каждое «Сделать копию сейчас» кладёт копию и сюда. В каждом месте хранятся последние 15.',
  'Point this at a cloud-synced folder or an external drive, and a backup goes there on every launch. A backup beside the catalog survives a mistake in the app — it does not survive losing the computer.':
    'Укажите папку, которая синхронизируется с облаком, или внешний диск — и копия будет попадать туда при каждом запуске. Копия рядом с каталогом спасёт от ошибки в приложении, но не от потери компьютера.',
  'That folder isn’t reachable right now — backups are staying on this computer.':
    'Эта папка сейчас недоступна — копии остаются на этом компьютере.',
  'Choose folder…': 'Выбрать папку…',
  'Change…': 'Изменить…',
  'Where should the extra backups go?': 'Куда класть дополнительные копии?',
  'Backups will also go to {folder}. One is there now.': 'Копии будут идти и в «{folder}». Одна уже там.',
  'Backups will also go to {folder}. The one there now was taken while {why}.':
    'Копии будут идти и в «{folder}». Та, что уже там, сделана, когда {why}.',
  'Couldn’t use that folder: {err}': 'Не удалось использовать эту папку: {err}',
  'Extra backups stopped. Nothing already saved was deleted.': 'Дополнительные копии отключены. Уже сохранённое не удалено.',
  'Couldn’t change that: {err}': 'Не удалось это изменить: {err}',
  'from {name}': 'с {name}',
  'another {name}': 'другого {name}',
  'not here': 'нет здесь',
  'The file is listed but its contents aren’t on this disk': 'Файл в списке есть, но его содержимого на этом диске нет',
  'Both places': 'В обоих местах',
  'This computer': 'Этот компьютер',
  Folder: 'Папка',
  'your folder': 'ваша папка',
  'Restore…': 'Восстановить…',
  'Nothing to restore from — the file isn’t on this disk': 'Восстанавливать не из чего — файла нет на этом диске',
  'Show all {n}': 'Показать все {n}',
  'Show fewer': 'Показать меньше',
  'Save a backup…': 'Сохранить копию…',
  'Saving…': 'Сохраняем…',
  'Open a backup…': 'Открыть копию…',
  'Open the backups folder': 'Открыть папку копий',
  'That folder isn’t there any more.': 'Этой папки больше нет.',
  'No backups yet. One is saved automatically the next time quillmar starts — or take one now with the button above.':
    'Копий пока нет. Одна сохранится сама при следующем запуске quillmar — или сделайте её сейчас кнопкой выше.',
  'Save a backup of the catalog': 'Сохранить копию каталога',
  'quillmar catalog': 'Каталог quillmar',
  'Backup saved. Bring it back with “Open a backup…”, here or on another computer.':
    'Копия сохранена. Вернуть её можно через «Открыть копию…» — здесь или на другом компьютере.',
  'Couldn’t save that backup: {err}': 'Не удалось сохранить копию: {err}',
  'Open a backup of the catalog': 'Открыть копию каталога',
  'That file can’t be opened: {err}': 'Этот файл не открыть: {err}',
  'Where the catalog lives': 'Где хранится каталог',
  'Catalog file': 'Файл каталога',
  Show: 'Показать',
  'One file, on this computer. Nothing about your catalog leaves it.': 'Один файл, на этом компьютере. Ничего о каталоге его не покидает.',
  'Restore this backup?': 'Восстановить эту копию?',
  'Restore a backup': 'Восстановление копии',
  'on this computer': 'на этом компьютере',
  'taken on {name}': 'сделана на {name}',
  'This file was checked and it is a quillmar catalog. It takes the place of your catalog, and quillmar restarts. Everything added or changed since {when} will not be in it.':
    'Файл проверен — это каталог quillmar. Он заменит ваш каталог, и quillmar перезапустится. Всего, что добавлено или изменено после {when}, в нём не будет.',
  'This backup takes the place of your catalog, and quillmar restarts. Everything added or changed since {when} will not be in it.':
    'Эта копия заменит ваш каталог, и quillmar перезапустится. Всего, что добавлено или изменено после {when}, в ней не будет.',
  'Your catalog as it is right now is backed up first, so this can be walked back.':
    'Сначала делается копия каталога в нынешнем виде, так что это можно отменить.',
  'Restore and restart': 'Восстановить и перезапустить',
  'Restoring…': 'Восстанавливаем…',
  'Nothing was restored — {err}': 'Ничего не восстановлено — {err}',
  'Nothing was restored — {why}. Try again in a moment.': 'Ничего не восстановлено — {why}. Попробуйте ещё раз чуть позже.',
  'Nothing was restored: {err}': 'Ничего не восстановлено: {err}',
  'quillmar has to restart': 'quillmar нужно перезапустить',
  'The catalog was not replaced, and quillmar has already let go of its catalog file for the swap — so it cannot carry on in this window.':
    'Каталог не заменён, но quillmar уже отпустил файл каталога для замены — поэтому продолжить в этом окне нельзя.',
  'The catalog could not be put back as it was. It is kept at {path} — restore it from there after the restart. quillmar has already let go of its catalog file for the swap — so it cannot carry on in this window.':
    'Вернуть каталог в прежний вид не удалось. Он сохранён в {path} — восстановите его оттуда после перезапуска. quillmar уже отпустил файл каталога для замены — поэтому продолжить в этом окне нельзя.',
  'Restart quillmar': 'Перезапустить quillmar',
  'quillmar couldn’t open your catalog': 'quillmar не смог открыть ваш каталог',
  'Your catalog didn’t open': 'Каталог не открылся',
  'It was made by a newer version of quillmar — update the app, or restore an earlier copy.':
    'Он создан более новой версией quillmar — обновите приложение или восстановите более раннюю копию.',
  'Your tracks are safe — this is about opening the file, not your data.': 'Ваши треки в безопасности — дело в открытии файла, а не в данных.',
  'Restore last backup · {when}': 'Восстановить последнюю копию · {when}',
  'No automatic copies were found. If you have one on a USB stick or in a cloud folder, open it.':
    'Автоматических копий не нашлось. Если копия есть на флешке или в облачной папке, откройте её.',
  'None of the automatic copies can be opened by this version of quillmar. If you have another on a USB stick or in a cloud folder, open it.':
    'Ни одну из автоматических копий эта версия quillmar открыть не может. Если другая копия есть на флешке или в облачной папке, откройте её.',
  'Checking your backups…': 'Проверяем резервные копии…',
  'Open a backup file…': 'Открыть файл копии…',
  'Choose another copy…': 'Выбрать другую копию…',
  'Hide copies': 'Скрыть копии',
  Details: 'Подробности',
  'Hide details': 'Скрыть подробности',
  Restore: 'Восстановить',
  'This catalog was made by a newer version of quillmar.': 'Этот каталог создан более новой версией quillmar.',
  'quillmar couldn’t read the catalog file.': 'quillmar не смог прочитать файл каталога.',
  'The file couldn’t be read as a catalog.': 'Файл не удалось прочитать как каталог.',
  'The catalog file couldn’t be opened.': 'Файл каталога не удалось открыть.',
  'Get help': 'Помощь',
  'Copy details': 'Скопировать подробности',
  'Copied ✓': 'Скопировано ✓',
  'Report it': 'Сообщить',
  'Copies what went wrong, then the form takes it — or send it to {email}.':
    'Копирует, что пошло не так, а форма это примет — или отправьте на {email}.',
  'Copies what went wrong, ready to send us so the fix is faster.': 'Копирует, что пошло не так, — пришлите нам, и исправим быстрее.',
  'Where your data is': 'Где ваши данные',
  unknown: 'неизвестно',
  'Open folder': 'Открыть папку',
  'Error message': 'Текст ошибки',
  'Try again': 'Попробовать снова',
  'Couldn’t copy — clipboard unavailable.': 'Не удалось скопировать — буфер обмена недоступен.',
  'Couldn’t open the form — send the details to {email}.': 'Не удалось открыть форму — отправьте подробности на {email}.',
  'Couldn’t restore — quillmar can’t change the catalog file. Restart your computer, then open quillmar again.':
    'Восстановить не удалось — quillmar не может изменить файл каталога. Перезагрузите компьютер и снова откройте quillmar.',
  'Couldn’t restore — that copy isn’t there any more. Try another copy below.':
    'Восстановить не удалось — этой копии больше нет. Попробуйте другую копию ниже.',
  'Couldn’t restore — that file isn’t a usable catalog copy. Try another copy below.':
    'Восстановить не удалось — этот файл не годится как копия каталога. Попробуйте другую копию ниже.',
  'Couldn’t restore that copy. Try another copy below, or restart your computer. ({raw})':
    'Не удалось восстановить эту копию. Попробуйте другую копию ниже или перезагрузите компьютер. ({raw})',
};
