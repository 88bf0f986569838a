// The open-source notices: loaded from their own script when the dialog
// opens, with a search; each entry opens to its source and licence texts.
import { useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import type { LicenceEntry } from '../../tools/licences.mjs';
import { translate } from '../i18n/translate';
import { useModalKeys } from '../kit/useModalKeys';
import { callCommand } from '../shell/host';
import { libraryCount, matchingLicences } from './licenceSearch';

let open = 0;

/** True while the dialog is on the page; the settings window leaves Escape to it. */
export function isLicencesOpen(): boolean {
  return open > 0;
}

type Loaded = { state: 'loading' } | { state: 'failed' } | { state: 'ready'; entries: LicenceEntry[] };

export function LicencesDialog({ onClose }: { onClose(): void }) {
  const [loaded, setLoaded] = useState<Loaded>({ state: 'loading' });
  const [search, setSearch] = useState('');
  const [opened, setOpened] = useState<string | null>(null);
  const card = useRef<HTMLDivElement>(null);
  const searchRef = useRef(search);
  searchRef.current = search;

  useEffect(() => {
    open++;
    return () => {
      open--;
    };
  }, []);
  useEffect(() => {
    let current = true;
    import('virtual:licences').then(
      (module) => current && setLoaded({ state: 'ready', entries: module.default }),
      () => current && setLoaded({ state: 'failed' }),
    );
    card.current?.querySelector<HTMLInputElement>('input')?.focus();
    return () => {
      current = false;
    };
  }, []);
  useModalKeys(card, {
    onEscape: () => (searchRef.current !== '' ? setSearch('') : onClose()),
  });

  const shown = loaded.state === 'ready' ? matchingLicences(loaded.entries, search) : [];
  return createPortal(
    <div className="kit-scrim settings-licences-scrim">
      <div className="kit-dialog settings-licences" role="dialog" aria-modal="true" aria-label={translate('Open-source licenses')} tabIndex={-1} ref={card}>
        <h2 className="kit-dialog-title">{translate('Open-source licenses')}</h2>
        <input
          className="kit-input"
          type="search"
          value={search}
          placeholder={translate('Find a library')}
          aria-label={translate('Find a library')}
          onChange={(event) => setSearch(event.target.value)}
        />
        {loaded.state === 'ready' && <p className="settings-row-description">{translate('{n} libraries and one font.', { n: libraryCount(loaded.entries) })}</p>}
        {loaded.state === 'failed' && <p className="settings-error">{translate('The list couldn’t be loaded.')}</p>}
        <ul className="settings-licence-list">
          {shown.map((entry) => {
            const key = `${entry.kind}:${entry.name}`;
            const isOpen = opened === key;
            return (
              <li key={key} className="settings-licence" data-kind={entry.kind}>
                <button type="button" className="settings-licence-head" aria-expanded={isOpen} onClick={() => setOpened(isOpen ? null : key)}>
                  <span className="settings-licence-name">{entry.name}</span>
                  <span className="settings-licence-version">{entry.version}</span>
                  <span className="settings-licence-id">{entry.licence}</span>
                </button>
                {isOpen && (
                  <div className="settings-licence-body">
                    <button type="button" className="kit-link" onClick={() => void callCommand('plugin:opener|open_url', { url: entry.source }).catch(() => undefined)}>
                      {translate('Source')}
                    </button>
                    {entry.texts.map((text, at) => (
                      <pre key={at} className="settings-licence-text">
                        {text}
                      </pre>
                    ))}
                  </div>
                )}
              </li>
            );
          })}
        </ul>
        <div className="kit-dialog-buttons">
          <button type="button" className="kit-button" onClick={onClose}>
            {translate('Close')}
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}
