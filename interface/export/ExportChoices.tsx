// The export's choices: which tracks, which columns, the file's settings and
// a preview, then the save dialog and the file.
import { useMemo, useRef, useState } from 'react';
import { translate, translateCount, translatePlural } from '../i18n/translate';
import { cardZones } from '../fields/fieldKeys';
import { useCardFields } from '../fields/useCardFields';
import { unlessConfirmOpen } from '../kit/ConfirmDialog';
import { useLeaveGuard } from '../kit/useLeaveGuard';
import { chooseSavePath } from '../shell/fileDialogs';
import type { CatalogList } from '../store/catalog/catalogTypes';
import type { ExportCatalogue } from './exportCatalogue';
import { exportColumns, exportPresets, matchingPreset, presetFields, presetPlatformIds, type ExportGroup } from './exportColumns';
import { exportFileName } from './exportDocument';
import { initialExportOptions, UNFILED, type ExportOptions } from './exportOptions';
import type { ExportScope } from '../window/dialogs';
import { buildExportTable, selectExportTracks, type ExportScopeInput } from './exportTable';
import { saveExport } from './saveExport';
import { ColumnSwitch } from './ColumnSwitch';
import { ExportChip } from './ExportChip';
import { ExportFrame } from './ExportFrame';
import { ExportSection } from './ExportSection';
import { FileSettings } from './FileSettings';
import { PlatformChips } from './PlatformChips';

const PREVIEW_ROWS = 3;

export interface ChoicesProps {
  catalogue: ExportCatalogue;
  lists: readonly CatalogList[];
  initialScope: ExportScope;
  initialListIds: readonly string[];
  scopeInput: ExportScopeInput;
  viewLabel: string | null;
  viewFiltered: boolean;
  onClose(): void;
  onToast(text: string): void;
}

function groupTitle(group: ExportGroup): { name: string; hint: string } {
  if (group === 'track') return { name: translate('Track'), hint: translate('Which track this row is') };
  const zone = cardZones.find((candidate) => candidate.id === group)!;
  return { name: zone.name(), hint: zone.hint() };
}

export function ExportChoices({ catalogue, lists, initialScope, initialListIds, scopeInput, viewLabel, viewFiltered, onClose, onToast }: ChoicesProps) {
  const card = useRef<HTMLDivElement>(null);
  const { fields: cardFields } = useCardFields();
  const columns = useMemo(() => exportColumns(cardFields), [cardFields]);
  const platforms = catalogue.platforms;
  const [initial] = useState(() => initialExportOptions(initialScope, initialListIds, columns, platforms));
  const [options, setOptions] = useState<ExportOptions>(initial);
  const [showFileSettings, setShowFileSettings] = useState(false);
  const [exporting, setExporting] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const update = (change: Partial<ExportOptions>) => setOptions((was) => ({ ...was, ...change }));
  const dirty = JSON.stringify(options) !== JSON.stringify(initial);
  const guard = useLeaveGuard({
    dirty,
    busy: exporting,
    title: translate('Leave the export?'),
    message: translate('The columns and options you picked here are not kept.'),
    note: translate('Your catalog is not changed, and no file is written.'),
    confirmLabel: translate('Discard'),
    cancelLabel: translate('Keep choosing'),
    close: onClose,
  });
  const keyCard = useMemo(() => unlessConfirmOpen(card), [card]);

  const preview = useMemo(() => buildExportTable(catalogue, options, scopeInput, columns, PREVIEW_ROWS), [catalogue, options, scopeInput, columns]);
  const selected = useMemo(() => selectExportTracks(catalogue, options, scopeInput), [catalogue, options, scopeInput]);
  const inProgressCount = useMemo(
    () => selectExportTracks(catalogue, { ...options, includeInProgress: true }, scopeInput).length - selectExportTracks(catalogue, { ...options, includeInProgress: false }, scopeInput).length,
    [catalogue, options, scopeInput],
  );
  const preset = matchingPreset(options, columns, platforms);
  const viewCount = scopeInput.viewIds?.length ?? 0;
  const hasPlatformColumn = columns.some((column) => column.key === 'platforms');

  const listNames = useMemo(
    () => Object.fromEntries([...lists.map((list) => [list.id, list.name]), [UNFILED, translate('Unfiled')]]),
    [lists],
  );

  const toggleList = (id: string) =>
    update({ listIds: options.listIds.includes(id) ? options.listIds.filter((other) => other !== id) : [...options.listIds, id] });
  const setField = (key: string, on: boolean) => update({ fields: { ...options.fields, [key]: on } });
  const choosePlatforms = (ids: ReadonlySet<string>) => update({ platformIds: platforms.filter((platform) => ids.has(platform.id)).map((platform) => platform.id) });
  const togglePlatform = (id: string) => {
    const ids = new Set(options.platformIds);
    if (ids.has(id)) ids.delete(id);
    else ids.add(id);
    choosePlatforms(ids);
  };

  const runExport = async () => {
    if (exporting) return;
    setExporting(true);
    setError(null);
    try {
      const path = await chooseSavePath({
        title: translate('Export to a spreadsheet'),
        defaultPath: exportFileName(options, listNames, viewLabel, selected.length),
        filters: [{ name: 'CSV', extensions: ['csv'] }],
      });
      if (path === null) {
        setExporting(false);
        return;
      }
      const count = await saveExport(catalogue, options, scopeInput, columns, path);
      onToast(translatePlural(count, 'Exported {n} track to a spreadsheet.', 'Exported {n} tracks to a spreadsheet.'));
      onClose();
    } catch (failure) {
      setError(translate('Export failed: {err}', { err: String(failure) }));
      setExporting(false);
    }
  };

  const scopeChips: Array<{ scope: ExportScope; label: string; disabled: boolean; tip?: string }> = [
    { scope: 'all', label: translate('Full catalog'), disabled: false },
    { scope: 'lists', label: translate('Lists'), disabled: lists.length === 0 },
    {
      scope: 'view',
      label: translate('On screen ({n})', { n: viewCount }),
      disabled: viewCount === 0,
      tip: viewCount === 0 ? translate("Open the catalog to export what it's showing") : undefined,
    },
    {
      scope: 'selection',
      label: translate('Selected ({n})', { n: scopeInput.selectionIds.length }),
      disabled: scopeInput.selectionIds.length === 0,
      tip: scopeInput.selectionIds.length === 0 ? translate('Nothing is ticked in the catalog') : undefined,
    },
  ];

  const groups = [...new Set(columns.map((column) => column.group))];
  const columnCount = preview.header.length;
  const canExport = !exporting && selected.length > 0 && columnCount > 0;

  return (
    <ExportFrame
      card={card}
      keys={{ onEscape: () => void guard.requestClose() }}
      keysCard={keyCard}
      nudging={guard.nudging}
      onScrimPress={guard.nudge}
    >
      <div className="export-scroll">
        <ExportSection title={translate('Which tracks')}>
          <div className="kit-chips" role="group" aria-label={translate('Which tracks')}>
            {scopeChips.map((chip) => (
              <ExportChip key={chip.scope} on={options.scope === chip.scope} disabled={chip.disabled} tip={chip.tip} onClick={() => update({ scope: chip.scope })}>
                {chip.label}
              </ExportChip>
            ))}
          </div>
          {options.scope === 'lists' && (
            <>
              <div className="kit-chips export-subchips" role="group" aria-label={translate('Lists')}>
                {lists.map((list) => (
                  <ExportChip key={list.id} on={options.listIds.includes(list.id)} onClick={() => toggleList(list.id)}>
                    {list.name}
                  </ExportChip>
                ))}
                <ExportChip on={options.listIds.includes(UNFILED)} tip={translate("Tracks that haven't been filed into a list")} onClick={() => toggleList(UNFILED)}>
                  {translate('Unfiled')}
                </ExportChip>
              </div>
              {options.listIds.length === 0 && <p className="export-warning">{translate('Tick at least one list.')}</p>}
            </>
          )}
          {options.scope === 'view' && (
            <p className="export-note">
              {viewLabel ?? translate('The catalog')}
              {viewFiltered ? translate(', with its search and filters as they are now.') : translate(', in the order you see it.')}
            </p>
          )}
        </ExportSection>

        {(options.scope === 'all' || options.scope === 'lists') && inProgressCount > 0 && (
          <ExportSection title={translate('Also include')}>
            <div className="kit-chips">
              <ExportChip on={options.includeInProgress} onClick={() => update({ includeInProgress: !options.includeInProgress })}>
                {translate('Tracks in progress ({n})', { n: inProgressCount })}
              </ExportChip>
            </div>
          </ExportSection>
        )}

        <ExportSection title={translate('Columns')}>
          <div className="kit-chips" role="group" aria-label={translate('Columns')}>
            {exportPresets.map((choice) => (
              <ExportChip
                key={choice.id}
                on={preset === choice.id}
                tip={choice.hint()}
                onClick={() => update({ fields: presetFields(choice.id, columns), platformIds: presetPlatformIds(choice.id, platforms) })}
              >
                {choice.name()}
              </ExportChip>
            ))}
            {preset === null && (
              <span className="kit-chip is-on is-static" aria-current="true">
                {translate('Custom')}
              </span>
            )}
          </div>
          <div className="export-groups">
            {groups.map((group) => {
              const title = groupTitle(group);
              return (
                <div key={group} className="export-group">
                  <div className="export-group-head">
                    <span className="export-group-name">{title.name}</span>
                    <span className="export-group-hint">{title.hint}</span>
                  </div>
                  {columns
                    .filter((column) => column.group === group)
                    .map((column) => (
                      <ColumnSwitch key={column.key} column={column} on={column.locked === true || options.fields[column.key] === true} onChange={(on) => setField(column.key, on)}>
                        {column.key === 'platforms' && hasPlatformColumn && (
                          <PlatformChips catalogue={catalogue} chosen={options.platformIds} onToggle={togglePlatform} onChoose={choosePlatforms} />
                        )}
                      </ColumnSwitch>
                    ))}
                </div>
              );
            })}
          </div>
        </ExportSection>

        <ExportSection title={translate('Preview')}>
          {preview.rows.length === 0 ? (
            <p className="export-note">{translate('Nothing in this selection to export.')}</p>
          ) : (
            <>
              <p className="export-note" data-export-count="">
                {translateCount(selected.length, 'track', 'tracks')} × {translateCount(columnCount, 'column', 'columns')}
              </p>
              <div className="export-preview">
                <table>
                  <thead>
                    <tr>
                      {preview.header.map((cell, at) => (
                        <th key={at}>{cell}</th>
                      ))}
                    </tr>
                  </thead>
                  <tbody>
                    {preview.rows.map((row, at) => (
                      <tr key={at}>
                        {row.map((cell, column) => (
                          <td key={column}>{cell}</td>
                        ))}
                      </tr>
                    ))}
                  </tbody>
                </table>
              </div>
            </>
          )}
        </ExportSection>

        <button type="button" className="kit-link export-toggle" aria-expanded={showFileSettings} onClick={() => setShowFileSettings((open) => !open)}>
          {showFileSettings ? translate('Hide file settings') : translate('File settings')}
        </button>
        {showFileSettings && <FileSettings options={options} onChange={update} />}
      </div>

      <footer className="export-foot">
        <p className={error ? 'export-error' : 'export-warning'} role={error ? 'alert' : undefined}>
          {error ??
            (preview.ambiguous > 0
              ? translatePlural(
                  preview.ambiguous,
                  '{n} value contains a semicolon and will read as two on the way back in.',
                  '{n} values contain a semicolon and will read as two on the way back in.',
                )
              : '')}
        </p>
        <button type="button" className="kit-button" disabled={exporting} onClick={() => void guard.requestClose()}>
          {translate('Cancel')}
        </button>
        <button type="button" className="kit-button is-accent" disabled={!canExport} onClick={() => void runExport()}>
          {exporting ? translate('Exporting…') : translatePlural(selected.length, 'Export {n} track', 'Export {n} tracks')}
        </button>
      </footer>
    </ExportFrame>
  );
}
