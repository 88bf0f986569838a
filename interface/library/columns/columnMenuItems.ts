// The column items that end the Library's heading and empty-area menus.
import { translate } from '../../i18n';
import { SEPARATOR, type MenuItem } from '../../kit/menuItems';

export function columnMenuItems(openColumns: () => void, resetColumns: () => void): MenuItem[] {
  return [
    SEPARATOR,
    { id: 'columns', label: translate('Columns…'), onSelect: openColumns },
    { id: 'reset-columns', label: translate('Reset columns'), note: translate('Back to the default order and the default set'), onSelect: resetColumns },
  ];
}
