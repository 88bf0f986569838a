// The tabs of the settings window in rail order, and the tab it remembers.
import { translate } from '../i18n/translate';
import { readStored, writeStored } from '../shell/storage';

export type SettingsTabId =
  | 'you'
  | 'appearance'
  | 'files'
  | 'platforms'
  | 'vocab'
  | 'fields'
  | 'checks'
  | 'inprogress'
  | 'exchange'
  | 'backups'
  | 'shortcuts'
  | 'about';

export interface SettingsTab {
  id: SettingsTabId;
  title(): string;
}

export interface SettingsGroup {
  id: 'general' | 'catalog' | 'app';
  title(): string;
  tabs: readonly SettingsTab[];
}

export const settingsGroups: readonly SettingsGroup[] = [
  {
    id: 'general',
    title: () => translate('General'),
    tabs: [
      { id: 'you', title: () => translate('Your details') },
      { id: 'appearance', title: () => translate('Appearance') },
    ],
  },
  {
    id: 'catalog',
    title: () => translate('Catalog'),
    tabs: [
      { id: 'files', title: () => translate('Files') },
      { id: 'platforms', title: () => translate('Platforms') },
      { id: 'vocab', title: () => translate('Vocabularies') },
      { id: 'fields', title: () => translate('Fields') },
      { id: 'checks', title: () => translate('Checks') },
      { id: 'inprogress', title: () => translate('In progress') },
      { id: 'exchange', title: () => translate('Import & export') },
      { id: 'backups', title: () => translate('Backups') },
    ],
  },
  {
    id: 'app',
    title: () => translate('App'),
    tabs: [
      { id: 'shortcuts', title: () => translate('Keyboard shortcuts') },
      { id: 'about', title: () => translate('About') },
    ],
  },
];

export const settingsTabs: readonly SettingsTab[] = settingsGroups.flatMap((group) => group.tabs);

const TAB_KEY = 'pq.settingsTab';
const FALLBACK_TAB: SettingsTabId = 'files';

export function isSettingsTab(id: unknown): id is SettingsTabId {
  return typeof id === 'string' && settingsTabs.some((tab) => tab.id === id);
}

/** The stored tab when it is still a tab of the window, else Files. */
export function lastSettingsTab(stored: string | null = readStored(TAB_KEY)): SettingsTabId {
  return isSettingsTab(stored) ? stored : FALLBACK_TAB;
}

export function rememberSettingsTab(id: SettingsTabId): void {
  writeStored(TAB_KEY, id);
}

export function tabTitle(id: SettingsTabId): string {
  return settingsTabs.find((tab) => tab.id === id)?.title() ?? '';
}
