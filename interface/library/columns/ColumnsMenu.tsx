// The Columns menu: presets, and the field order as a sortable list of zone
// rows and field rows, each field with its switch.
import { useCallback, useRef, type ReactNode } from 'react';
import { DndContext, PointerSensor, useSensor, useSensors, type DragEndEvent } from '@dnd-kit/core';
import { SortableContext, useSortable, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { cardZones, ZONE_MARKER, type ZoneId } from '../../fields/fieldKeys';
import type { FieldRecord } from '../../fields/placement';
import { translate, translatePlural } from '../../i18n';
import { usePopoverDismiss } from '../usePopoverDismiss';
import { columnPresets, type ColumnPreset } from './presets';
import './columns.css';

export interface ColumnsMenuProps {
  open: boolean;
  onToggle(): void;
  onClose(): void;
  fields: readonly FieldRecord[];
  order: readonly string[];
  visibility: Readonly<Record<string, boolean>>;
  activePreset: ColumnPreset | null;
  hiddenToFit: ReadonlySet<string>;
  /** Keys that can be columns in this list (enabled; Platforms only with platforms). */
  enabledKeys: readonly string[];
  onApplyPreset(preset: ColumnPreset): void;
  onReorder(key: string, over: string): void;
  onToggleKey(key: string): void;
  onToggleZone(zone: ZoneId): void;
  onReset(): void;
}

function Switch({ on, mixed, label, title, disabled, onChange }: { on: boolean; mixed?: boolean; label: string; title: string; disabled?: boolean; onChange(): void }) {
  return (
    <button type="button" role="switch" className="kit-switch" aria-checked={mixed ? 'mixed' : on} aria-label={label} title={title} disabled={disabled} onClick={onChange} />
  );
}

/** A row of the order; field rows carry a drag handle, zone rows do not move. */
function SortableRow({ id, handleLabel, dropless, children }: { id: string; handleLabel: string | null; dropless: boolean; children: ReactNode }) {
  const sortable = useSortable({ id, disabled: { draggable: handleLabel === null, droppable: dropless } });
  const shift = sortable.transform;
  const style = { transform: shift ? `translate3d(${shift.x}px, ${shift.y}px, 0)` : undefined, transition: sortable.transition };
  return (
    <li ref={sortable.setNodeRef} style={style} className={`columns-row${handleLabel === null ? ' is-zone' : ''}${sortable.isDragging ? ' is-dragging' : ''}`}>
      {handleLabel !== null && (
        <button type="button" className="columns-handle" aria-label={handleLabel} {...sortable.attributes} {...sortable.listeners}>
          ⋮⋮
        </button>
      )}
      {children}
    </li>
  );
}

export function ColumnsMenu(props: ColumnsMenuProps) {
  const { open, fields, order, visibility, activePreset, hiddenToFit, enabledKeys } = props;
  const button = useRef<HTMLButtonElement>(null);
  const pop = useRef<HTMLDivElement>(null);
  const boxes = useRef([button, pop]).current;
  const close = useCallback(() => props.onClose(), [props.onClose]);
  usePopoverDismiss(open, boxes, close);
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 4 } }));

  const enabled = new Set(enabledKeys);
  const fieldByKey = new Map(fields.map((field) => [field.key, field]));
  const shownCount = enabledKeys.filter((key) => visibility[key] && !hiddenToFit.has(key)).length;
  const counts = translate('{shown}/{total}', { shown: shownCount, total: enabledKeys.length });
  const fieldsOfZone = (zone: ZoneId) => fields.filter((field) => field.zone === zone && enabled.has(field.key));
  const listed = order.filter((key) => {
    if (key.startsWith(ZONE_MARKER)) return key !== `${ZONE_MARKER}checks` || fields.some((field) => field.zone === 'checks');
    return fieldByKey.has(key) && (key !== 'platforms' || enabled.has(key));
  });
  const firstZone = listed.find((key) => key.startsWith(ZONE_MARKER));

  const onDragEnd = (event: DragEndEvent) => {
    if (event.over && event.active.id !== event.over.id) props.onReorder(String(event.active.id), String(event.over.id));
  };

  return (
    <div className="columns-menu">
      <button
        ref={button}
        type="button"
        className="kit-button columns-button"
        aria-expanded={open}
        aria-haspopup="dialog"
        title={translate('Choose which fields show, and in what order')}
        onClick={props.onToggle}
      >
        {translate('Columns')} <span className="columns-button-note">{activePreset ? activePreset.name() : counts}</span>
      </button>
      {open && (
        <div ref={pop} className="columns-pop" role="dialog" aria-label={translate('Columns')}>
          <div className="columns-title">
            <strong>{translate('Columns')}</strong>
            <span className="columns-count">{translate('{shown} / {total}', { shown: shownCount, total: enabledKeys.length })}</span>
            <button type="button" className="kit-button columns-reset" onClick={props.onReset}>
              {translate('Reset')}
            </button>
          </div>
          <p className="columns-line">{translate('Drag to order — the track card follows')}</p>
          <div className="columns-presets" role="group" aria-label={translate('Column presets')}>
            {columnPresets.map((preset) => (
              <button key={preset.id} type="button" className="kit-button" aria-pressed={activePreset?.id === preset.id} title={preset.hint()} onClick={() => props.onApplyPreset(preset)}>
                {preset.name()}
              </button>
            ))}
          </div>
          {hiddenToFit.size > 0 && (
            <p className="columns-hidden-note">
              {translatePlural(hiddenToFit.size, '{n} column is hidden to fit the window', '{n} columns are hidden to fit the window')}
            </p>
          )}
          <DndContext sensors={sensors} onDragEnd={onDragEnd}>
            <SortableContext items={listed} strategy={verticalListSortingStrategy}>
              <ul className="columns-order">
                {listed.map((key) => {
                  if (key.startsWith(ZONE_MARKER)) {
                    const zoneId = key.slice(ZONE_MARKER.length) as ZoneId;
                    const zone = cardZones.find((entry) => entry.id === zoneId);
                    const inZone = fieldsOfZone(zoneId);
                    const on = inZone.filter((field) => visibility[field.key]).length;
                    const all = inZone.length > 0 && on === inZone.length;
                    return (
                      <SortableRow key={key} id={key} handleLabel={null} dropless={key === firstZone}>
                          <>
                            <span className="columns-zone-name">{zone?.name() ?? zoneId}</span>
                            <span className="columns-zone-count">
                              {on}/{inZone.length}
                            </span>
                            {inZone.length === 0 ? (
                              <span className="columns-zone-empty">{translate('Drag a field here')}</span>
                            ) : (
                              <Switch
                                on={all}
                                mixed={on > 0 && !all}
                                label={
                                  all
                                    ? translate('Show every {zone} column — currently all on', { zone: zone?.name() ?? zoneId })
                                    : translate('Show every {zone} column', { zone: zone?.name() ?? zoneId })
                                }
                                title={zone?.hint() ?? ''}
                                onChange={() => props.onToggleZone(zoneId)}
                              />
                            )}
                          </>
                      </SortableRow>
                    );
                  }
                  const field = fieldByKey.get(key)!;
                  const on = visibility[key] === true;
                  return (
                    <SortableRow key={key} id={key} handleLabel={translate('Drag {name}', { name: field.name })} dropless={false}>
                        <>
                          <span className={`columns-field-name${enabled.has(key) ? '' : ' is-disabled'}`}>{field.name}</span>
                          {on && hiddenToFit.has(key) && <span className="columns-field-note">{translate('On, hidden — window too narrow')}</span>}
                          <Switch
                            on={on}
                            label={translate('Show {name} as a column', { name: field.name })}
                            title={translate('Show as a column in this list')}
                            disabled={!enabled.has(key)}
                            onChange={() => props.onToggleKey(key)}
                          />
                        </>
                    </SortableRow>
                  );
                })}
              </ul>
            </SortableContext>
          </DndContext>
        </div>
      )}
    </div>
  );
}
