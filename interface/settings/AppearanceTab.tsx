// The Appearance tab: language, motion, density, sounds and hints, each
// applied the moment it is flipped.
import { useState, type ReactNode } from 'react';
import { getLanguagePref, setLanguagePref, type LanguagePref } from '../i18n/language';
import { translate } from '../i18n/translate';
import {
  compactDensityOn,
  prefersReducedMotion,
  setCompactDensity,
  setReduceMotion,
  setStatusSounds,
  statusSoundsOn,
  systemPrefersReducedMotion,
} from '../appearance/appearance';
import { areHintsOn, setHintsOn } from '../store/catalog/onboardingState';
import { SettingSwitch } from './SettingSwitch';

export function SettingRow({ title, description, children }: { title: string; description: string; children: ReactNode }) {
  return (
    <div className="settings-row">
      <div className="settings-row-text">
        <div className="settings-row-title">{title}</div>
        <p className="settings-row-description">{description}</p>
      </div>
      <div className="settings-row-control">{children}</div>
    </div>
  );
}

export function AppearanceTab() {
  const [language] = useState<LanguagePref>(getLanguagePref);
  const systemReduced = systemPrefersReducedMotion();
  const [reduced, setReduced] = useState(prefersReducedMotion);
  const [compact, setCompact] = useState(compactDensityOn);
  const [sounds, setSounds] = useState(statusSoundsOn);
  const [hints, setHints] = useState(areHintsOn);
  const languages: ReadonlyArray<[LanguagePref, string]> = [
    ['system', translate('Same as system')],
    ['en', 'English'],
    ['ru', 'Русский'],
  ];

  return (
    <div className="settings-tab">
      <p className="settings-hint">{translate('Preferences are saved on this computer and apply the moment you flip them.')}</p>
      <SettingRow title={translate('Language')} description={translate('The window reloads in the new language.')}>
        <div className="kit-segmented" role="radiogroup" aria-label={translate('Language')}>
          {languages.map(([pref, label]) => (
            <button key={pref} type="button" role="radio" aria-checked={language === pref} onClick={() => setLanguagePref(pref)}>
              {label}
            </button>
          ))}
        </div>
      </SettingRow>
      <SettingRow
        title={translate('Reduce motion')}
        description={
          systemReduced
            ? translate('Your system asks for reduced motion, so this stays on.')
            : translate('Turn off panel slides and pop animations. On automatically when your system asks for reduced motion.')
        }
      >
        <SettingSwitch
          label={translate('Reduce motion')}
          on={reduced || systemReduced}
          disabled={systemReduced}
          onChange={(on) => {
            setReduceMotion(on);
            setReduced(on);
          }}
        />
      </SettingRow>
      <SettingRow title={translate('Compact rows')} description={translate('Tighten the track list so more tracks fit on screen at once.')}>
        <SettingSwitch
          label={translate('Compact rows')}
          on={compact}
          onChange={(on) => {
            setCompactDensity(on);
            setCompact(on);
          }}
        />
      </SettingRow>
      <SettingRow title={translate('Status sounds')} description={translate('Hear a sound when you change a status.')}>
        <SettingSwitch
          label={translate('Status sounds')}
          on={sounds}
          onChange={(on) => {
            setStatusSounds(on);
            setSounds(on);
          }}
        />
      </SettingRow>
      <SettingRow title={translate('Show hints')} description={translate('A short tour of the window, and the pictures at the start of the import.')}>
        <SettingSwitch
          label={translate('Show hints')}
          on={hints}
          onChange={(on) => {
            setHintsOn(on);
            setHints(on);
          }}
        />
      </SettingRow>
    </div>
  );
}
