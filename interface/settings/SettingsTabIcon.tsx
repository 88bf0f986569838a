// The rail's small line icons, one per tab.
import type { SettingsTabId } from './settingsTabs';

const paths: Readonly<Record<SettingsTabId, string>> = {
  you: 'M8 8a3 3 0 1 0 0-6 3 3 0 0 0 0 6zM2.5 14c.6-2.8 2.8-4 5.5-4s4.9 1.2 5.5 4',
  appearance: 'M8 1.5a6.5 6.5 0 1 0 0 13zM8 1.5a6.5 6.5 0 0 1 0 13',
  files: 'M1.5 4.5v8h13v-7H7.5L6 4H1.5zM1.5 6.5h13',
  platforms: 'M2 3h12M2 8h12M2 13h12M4 2v2M9 7v2M6 12v2',
  vocab: 'M3 3.5h10M3 6.5h10M3 9.5h6M3 12.5h4',
  fields: 'M2 4h12v3H2zM2 9.5h12v3H2z',
  checks: 'M2.5 8.5l3 3 8-8',
  inprogress: 'M2.5 2.5h3v11h-3zM6.5 2.5h3v7h-3zM10.5 2.5h3v4h-3z',
  exchange: 'M3 5h9l-2.5-2.5M13 11H4l2.5 2.5',
  backups: 'M8 2.5v7M5 6.5l3 3 3-3M2.5 11v2.5h11V11',
  shortcuts: 'M1.5 4h13v8h-13zM4 7h1M7 7h1M10 7h1M5 9.5h6',
  about: 'M8 14.5a6.5 6.5 0 1 0 0-13 6.5 6.5 0 0 0 0 13zM8 7v4.5M8 4.5v.5',
};

export function SettingsTabIcon({ tab }: { tab: SettingsTabId }) {
  return (
    <svg className="pq-icon settings-rail-icon" viewBox="0 0 16 16" aria-hidden="true">
      <path d={paths[tab]} />
    </svg>
  );
}
