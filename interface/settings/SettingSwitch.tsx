// One switch of a settings row.
export interface SettingSwitchProps {
  label: string;
  on: boolean;
  disabled?: boolean;
  onChange(on: boolean): void;
}

export function SettingSwitch({ label, on, disabled = false, onChange }: SettingSwitchProps) {
  return <button type="button" role="switch" className="kit-switch" aria-checked={on} aria-label={label} disabled={disabled} onClick={() => onChange(!on)} />;
}
