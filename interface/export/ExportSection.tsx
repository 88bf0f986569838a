// A titled group of the export's choices.
import type { ReactNode } from 'react';

export function ExportSection({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="export-section" aria-label={title}>
      <h3 className="export-section-title">{title}</h3>
      {children}
    </section>
  );
}
