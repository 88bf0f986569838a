// A labelled row of the track card, with a copy-and-clear menu on right-click.
import type { MouseEvent, ReactNode } from 'react';
import { translate } from '../i18n/translate';
import { useContextMenu } from './ContextMenu';

export interface FieldRowProps {
  label: string;
  align?: 'center' | 'start';
  copyValue?: string;
  onCopy?(): void;
  onClear?(): void;
  labelNote?: string;
  labelTip?: string;
  noFill?: boolean;
  className?: string;
  children?: ReactNode;
}

export function FieldRow({ label, align = 'center', copyValue, onCopy, onClear, labelNote, labelTip, noFill, className, children }: FieldRowProps) {
  const openMenu = useContextMenu();
  const value = copyValue?.trim() ?? '';
  const hasMenu = copyValue !== undefined || onClear !== undefined;

  const onContextMenu = (event: MouseEvent) => {
    if (!hasMenu) return;
    const empty = value === '';
    const emptyNote = empty ? translate('This field is empty.') : undefined;
    openMenu(event, {
      title: label,
      items: [
        { id: 'copy', label: translate('Copy value'), disabled: empty || !onCopy, note: emptyNote, onSelect: onCopy },
        { id: 'clear', label: translate('Clear field'), disabled: empty || !onClear, note: emptyNote, onSelect: onClear },
      ],
    });
  };

  return (
    <div
      className={['kit-field-row', align === 'start' && 'is-top', className].filter(Boolean).join(' ')}
      data-fill={noFill || copyValue === undefined ? undefined : value}
      data-fill-group=""
      onContextMenu={onContextMenu}
    >
      <div className="kit-field-label" data-tip={labelTip} data-fill-keep="">
        {label}
        {labelNote && <span className="kit-field-note"> ({labelNote})</span>}
      </div>
      <div className="kit-field-value" data-fill-value="">
        {children}
      </div>
    </div>
  );
}
