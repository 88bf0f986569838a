// The platforms whose statuses the export takes, with all, visible only and none.
import { translate } from '../i18n/translate';
import type { ExportCatalogue } from './exportCatalogue';
import { ExportChip } from './ExportChip';

export function PlatformChips({
  catalogue,
  chosen,
  onToggle,
  onChoose,
}: {
  catalogue: ExportCatalogue;
  chosen: readonly string[];
  onToggle(id: string): void;
  onChoose(ids: ReadonlySet<string>): void;
}) {
  const { platforms } = catalogue;
  if (platforms.length === 0) return <p className="export-note">{translate('No platforms yet — add them in Settings.')}</p>;
  const on = new Set(chosen);
  return (
    <div className="export-platforms">
      <div className="kit-chips">
        {platforms.map((platform) => (
          <ExportChip
            key={platform.id}
            on={on.has(platform.id)}
            tip={platform.hidden ? translate('{name} — hidden in the catalog', { name: platform.name }) : undefined}
            onClick={() => onToggle(platform.id)}
          >
            {platform.name}
            {platform.hidden && <span className="export-chip-mark">{translate('hidden')}</span>}
          </ExportChip>
        ))}
      </div>
      <div className="export-links">
        <button type="button" className="kit-link" onClick={() => onChoose(new Set(platforms.map((platform) => platform.id)))}>
          {translate('All')}
        </button>
        <button type="button" className="kit-link" onClick={() => onChoose(new Set(platforms.filter((platform) => !platform.hidden).map((platform) => platform.id)))}>
          {translate('Visible only')}
        </button>
        <button type="button" className="kit-link" onClick={() => onChoose(new Set())}>
          {translate('None')}
        </button>
      </div>
    </div>
  );
}
