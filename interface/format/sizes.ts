// File sizes in binary units.
import { pageLanguage, type FormatLanguage } from './formatLanguage';

const KIB = 1024;
const MIB = 1024 * 1024;

/** "1023 B", "1 KB", "5.5 MB", "10 MB"; Russian units and a decimal comma in Russian. */
export function formatBytes(bytes: number, language: FormatLanguage = pageLanguage): string {
  const { translate } = language;
  if (bytes < KIB) return `${bytes} ${translate('B')}`;
  if (bytes < MIB) return `${Math.round(bytes / KIB)} ${translate('KB')}`;
  const mebibytes = bytes / MIB;
  const number = mebibytes < 10 ? mebibytes.toFixed(1) : String(Math.round(mebibytes));
  return `${language.language === 'ru' ? number.replace('.', ',') : number} ${translate('MB')}`;
}
