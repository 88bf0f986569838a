// One section of the In progress settings: its heading, the count beside it, and what it holds.
import type { ReactNode } from 'react';

export function SettingsSection({ title, count, children }: { title: string; count?: string; children: ReactNode }) {
  return (
    <section className="wip-settings-section">
      <header className="wip-settings-head">
        <h3>{title}</h3>
        {count !== undefined && <span className="wip-settings-count">{count}</span>}
      </header>
      {children}
    </section>
  );
}
