// What the moved-folders bar says and offers for a search state.
import { joinList, translate } from '../../i18n';
import { cantOpenLine, foundFoldersLine, movedFoldersLine } from './movedFoldersText';
import type { MovedFolderSearch } from './useMovedFolderSearch';

export interface BarContent {
  main: string;
  second: string | null;
  running: boolean;
  /** The one action besides "Later". */
  action: 'review' | 'findFiles' | 'find' | null;
}

export function barContent(lost: number, search: MovedFolderSearch): BarContent {
  if (search.state === 'running') {
    return {
      main: translate('Looking on {name}…', { name: search.name }),
      second: search.files > 0 ? translate('{n} audio files read', { n: search.files }) : null,
      running: true,
      action: null,
    };
  }
  const found = search.state === 'done' && search.found !== null ? Math.min(search.found, lost) : 0;
  if (found > 0) return { main: foundFoldersLine(found), second: translate('Nothing is relinked until you review them.'), running: false, action: 'review' };
  const looked = search.state === 'done' && search.looked;
  let second = cantOpenLine(lost);
  if (search.error) second = search.error;
  else if (looked && search.names.length > 0) second = translate('quillmar looked on {names} and did not find them.', { names: joinList(search.names) });
  return { main: movedFoldersLine(lost), second, running: false, action: looked ? 'findFiles' : 'find' };
}
