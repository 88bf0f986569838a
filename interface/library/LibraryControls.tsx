// The Library's control row under the search box: the facet bar, the side
// window modes, the paint brush and the Columns menu.
import type { ReactNode } from 'react';
import type { CheckDefinition } from '../fields/checks';
import { PaintBrushMenu } from '../matrix/PaintBrushMenu';
import type { usePaintBrush } from '../matrix/usePaintBrush';
import type { CatalogTrack, Platform } from '../store/catalog/catalogTypes';
import { ColumnsMenu } from './columns/ColumnsMenu';
import type { Columns } from './columns/useColumns';
import { FacetFilterBar } from './filters/FacetFilterBar';
import type { FacetState } from './filters/facets';
import { SideModeButtons, type SideMode } from './SideModeButtons';

export interface LibraryControlsProps {
  tracks: readonly CatalogTrack[];
  platforms: readonly Platform[];
  duplicateIds: ReadonlySet<string>;
  facets: FacetState;
  onFacets(facets: FacetState): void;
  checks: readonly CheckDefinition[];
  duplicatesPanel(close: () => void): ReactNode;
  sideMode: SideMode | null;
  onToggleSide(mode: SideMode): void;
  brush: ReturnType<typeof usePaintBrush>;
  cols: Columns;
  columnsOpen: boolean;
  onColumnsOpen(open: boolean): void;
  toast(text: string): void;
}

export function LibraryControls({ tracks, platforms, duplicateIds, facets, onFacets, checks, duplicatesPanel, sideMode, onToggleSide, brush, cols, columnsOpen, onColumnsOpen, toast }: LibraryControlsProps) {
  return (
    <div className="library-controls">
      <FacetFilterBar
        tracks={tracks}
        platforms={platforms}
        duplicateIds={duplicateIds}
        value={facets}
        onChange={onFacets}
        checks={checks}
        inMainWindow
        duplicatesPanel={duplicatesPanel}
      />
      <SideModeButtons sideMode={sideMode} onToggle={onToggleSide} />
      {platforms.length > 0 && (
        <PaintBrushMenu
          armed={brush.armed}
          open={brush.menuOpen}
          blocked={!cols.platformsOn ? 'off' : cols.platformsHidden ? 'hidden' : null}
          onOpenChange={brush.setMenuOpen}
          onArm={brush.arm}
          onTurnOff={brush.turnOff}
          onShowPlatforms={() => cols.setOn('platforms', true)}
          onShowColumns={(reason) => {
            onColumnsOpen(true);
            toast(reason);
          }}
        />
      )}
      <ColumnsMenu
        open={columnsOpen}
        onToggle={() => onColumnsOpen(!columnsOpen)}
        onClose={() => onColumnsOpen(false)}
        fields={cols.fields}
        order={cols.order}
        visibility={cols.visibility}
        activePreset={cols.activePreset}
        hiddenToFit={cols.hidden}
        enabledKeys={cols.enabledKeys}
        onApplyPreset={cols.applyPreset}
        onReorder={cols.reorder}
        onToggleKey={cols.toggle}
        onToggleZone={cols.toggleZone}
        onReset={cols.reset}
      />
    </div>
  );
}
