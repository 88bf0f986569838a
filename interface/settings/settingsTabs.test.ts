import { describe, expect, it } from 'vitest';
import { lastSettingsTab, settingsGroups } from './settingsTabs';

describe('the settings tabs', () => {
  it('keep twelve tabs in three groups in rail order', () => {
    expect(settingsGroups.map((group) => [group.id, group.tabs.map((tab) => tab.id)])).toEqual([
      ['general', ['you', 'appearance']],
      ['catalog', ['files', 'platforms', 'vocab', 'fields', 'checks', 'inprogress', 'exchange', 'backups']],
      ['app', ['shortcuts', 'about']],
    ]);
  });

  it.each([
    ['platforms', 'platforms'],
    ['about', 'about'],
    ['gone', 'files'],
    ['', 'files'],
    [null, 'files'],
    ['Platforms', 'files'],
  ])('reads the stored tab %j as %s', (stored, tab) => {
    expect(lastSettingsTab(stored)).toBe(tab);
  });
});
