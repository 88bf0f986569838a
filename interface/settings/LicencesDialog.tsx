// The open-source notices: loaded from their own script when the dialog
// opens, with a search; each entry opens to its source and licence texts.
import { useEffect, useRef, useState } from 'react';
import type { LicenceEntry } from '../../tools/licences.mjs';
import { translate } from '../i18n/translate';
import { DialogFrame, DialogTitle } from '../kit/DialogFrame';
import { callCommand } from '../shell/host';
import { libraryCount, matchingLicences } from './licenceSearch';
import { SearchField } from '../kit/SearchField';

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
  const searchInput = useRef<HTMLInputElement>(null);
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
    return () => {
      current = false;
    };
  }, []);

  const shown = loaded.state === 'ready' ? matchingLicences(loaded.entries, search) : [];
  return (
    <DialogFrame
      className="settings-licences"
      initialFocus={searchInput}
      keys={{ onEscape: () => (searchRef.current !== '' ? setSearch('') : onClose()) }}
    >
      <DialogTitle>{translate('Open-source licenses')}</DialogTitle>
      <SearchField
        inputRef={searchInput}
        value={search}
        label={translate('Find a library')}
        onSearch={setSearch}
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
    </DialogFrame>
  );
}
