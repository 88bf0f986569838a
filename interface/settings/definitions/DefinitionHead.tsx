// The name, tags and switch every field, list and check shows in its tab.
import type { ReactNode } from 'react';
import { translate } from '../../i18n/translate';
import { SettingSwitch } from '../SettingSwitch';
import { changedName, useBlurEdit } from '../useBlurEdit';

export interface DefinitionHeadProps {
  name: string;
  enabled: boolean;
  custom?: boolean;
  children?: ReactNode;
  onRename(name: string): void;
  onEnabled(on: boolean): void;
}

export function DefinitionHead({ name, enabled, custom = false, children, onRename, onEnabled }: DefinitionHeadProps) {
  const edit = useBlurEdit(name, (text) => {
    const next = changedName(text, name);
    if (next !== null) onRename(next);
    else edit.reset();
  });
  return (
    <div className={`settings-definition-head${enabled ? '' : ' is-off'}`}>
      <input className="kit-input settings-definition-name" aria-label={translate('Rename {name}', { name })} {...edit} />
      {children}
      {custom && <span className="settings-tag">{translate('custom')}</span>}
      <SettingSwitch label={translate('Enable {name}', { name })} on={enabled} onChange={onEnabled} />
    </div>
  );
}

export function DeleteButton({ label, tip, onClick }: { label: string; tip: string; onClick(): void }) {
  return (
    <button type="button" className="kit-icon-button" aria-label={label} data-tip={tip} onClick={onClick}>
      <svg className="pq-icon" viewBox="0 0 16 16" aria-hidden="true">
        <path d="M3 4.5h10M6.5 4.5V3h3v1.5M4.5 4.5l.5 8.5h6l.5-8.5" />
      </svg>
    </button>
  );
}

