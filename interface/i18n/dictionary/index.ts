import type { Dictionary } from '../translator';
import { backups } from './backups';
import { base } from './base';
import { board } from './board';
import { catalog } from './catalog';
import { csvExport } from './csvExport';
import { duplicates } from './duplicates';
import { fields } from './fields';
import { files } from './files';
import { folderScan } from './folderScan';
import { format } from './format';
import { importExport } from './importExport';
import { importGuide } from './importGuide';
import { importPopover } from './importPopover';
import { insights } from './insights';
import { kit } from './kit';
import { library } from './library';
import { matrix } from './matrix';
import { movedFolders } from './movedFolders';
import { musicFolders } from './musicFolders';
import { lists } from './lists';
import { onboarding } from './onboarding';
import { player } from './player';
import { releases } from './releases';
import { settings } from './settings';
import { shell } from './shell';
import { shortcuts } from './shortcuts';
import { side } from './side';
import { track } from './track';
import { updates } from './updates';
import { usage } from './usage';
import { work } from './work';

/** The sections in merge order: a key in a later section wins. */
export const dictionarySections: Readonly<Record<string, Dictionary>> = {
  base,
  settings,
  files,
  folderScan,
  catalog,
  library,
  matrix,
  lists,
  importExport,
  importPopover,
  importGuide,
  board,
  track,
  shell,
  format,
  kit,
  fields,
  usage,
  csvExport,
  backups,
  player,
  updates,
  duplicates,
  releases,
  insights,
  shortcuts,
  work,
  onboarding,
  movedFolders,
  musicFolders,
  side,
};

export const uiDictionary: Dictionary = Object.assign({}, ...Object.values(dictionarySections));
