// The sidebar's row glyphs, drawn in the current text colour.
export type SidebarGlyph = 'add' | 'board' | 'catalog' | 'unfiled' | 'newList' | 'archive' | 'releases' | 'insights' | 'settings' | 'rail';

const PATHS: Record<SidebarGlyph, string> = {
  add: 'M8 3v10M3 8h10',
  board: 'M3 3h3v10H3zM7.5 3h3v6h-3zM12 3h1.5v8H12z',
  catalog: 'M3 4h10M3 8h10M3 12h10',
  unfiled: 'M3 5h10v7H3zM6 5V3h4v2',
  newList: 'M3 4h6M3 8h6M3 12h4M12 9v5M9.5 11.5h5',
  archive: 'M2.5 3.5h11v3h-11zM3.5 6.5v6h9v-6M6.5 9h3',
  releases: 'M8 2.5a5.5 5.5 0 1 0 0 11 5.5 5.5 0 1 0 0-11zM8 6.5a1.5 1.5 0 1 0 0 3 1.5 1.5 0 1 0 0-3z',
  insights: 'M3 13V9M6.5 13V5M10 13V7M13.5 13V3',
  settings: 'M8 5.5a2.5 2.5 0 1 0 0 5 2.5 2.5 0 1 0 0-5zM8 1.5v2M8 12.5v2M1.5 8h2M12.5 8h2M3.4 3.4l1.4 1.4M11.2 11.2l1.4 1.4M3.4 12.6l1.4-1.4M11.2 4.8l1.4-1.4',
  rail: 'M3 3h10v10H3zM6.5 3v10',
};

export function SidebarIcon({ glyph }: { glyph: SidebarGlyph }) {
  return (
    <svg className="pq-icon" viewBox="0 0 16 16" aria-hidden="true">
      <path d={PATHS[glyph]} />
    </svg>
  );
}
