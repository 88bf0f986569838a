// What the main window shows when the catalogue cannot be opened: the cause
// in plain words, the newest intact copy to restore first, older copies, a
// copy file of the user's own, and what to send for help.
import { useEffect, useRef, useState } from 'react';
import services from '../../configuration/services.json';
import { translate } from '../i18n/translate';
import { formatDateTime } from '../format/dates';
import { callCommand } from '../shell/host';
import { breadcrumbText } from '../shell/breadcrumbs';
import { diagnosticsSummary, feedbackFormUrl, hasFeedbackForm } from '../usage/feedback';
import { getDataInfo, listBackups } from './backupCommands';
import { chooseBackupFile } from './backupFile';
import { intactCopiesByTime, type BackupEntry, type DataInfo } from './copies';
import { offeredCopies, type OfferedCopies } from './offeredCopies';
import { catalogOpenCause, dataFolderOf, isNewerCatalogError, localDiagnostics, openFailureLines } from './openFailure';
import { restoreFromOpenFailure } from './restoreCopy';
import './backups.css';

const COPIED_MS = 2500;

interface Facts {
  info: DataInfo | null;
  /** Null while the copies are read and checked, or when they could not be listed. */
  copies: OfferedCopies | null;
  /** Whether any copy was listed at all. */
  listed: boolean;
  version: string | null;
}

async function settled<T>(promise: Promise<T>): Promise<T | null> {
  try {
    return await promise;
  } catch {
    return null;
  }
}

export function CatalogOpenErrorScreen({ error }: { error: string }) {
  const [facts, setFacts] = useState<Facts>({ info: null, copies: null, listed: false, version: null });
  const [checking, setChecking] = useState(true);
  const [restoringPath, setRestoringPath] = useState<string | null>(null);
  const [problem, setProblem] = useState<string | null>(null);
  const [showCopies, setShowCopies] = useState(false);
  const [showDetails, setShowDetails] = useState(false);
  const [copied, setCopied] = useState(false);
  const copiedTimer = useRef<number | undefined>(undefined);

  useEffect(() => {
    let current = true;
    void Promise.all([
      settled(getDataInfo<DataInfo>()),
      settled(listBackups<BackupEntry[]>()),
      settled(callCommand<string>('plugin:app|version')),
    ]).then(async ([info, entries, version]) => {
      const intact = entries ? intactCopiesByTime(entries) : null;
      const copies = intact ? await offeredCopies(intact) : null;
      if (!current) return;
      setFacts({ info, copies, listed: (intact?.length ?? 0) > 0, version });
      setChecking(false);
    });
    return () => {
      current = false;
      window.clearTimeout(copiedTimer.current);
    };
  }, []);

  const newer = isNewerCatalogError(error);
  const newest = facts.copies?.newest ?? null;
  const older = facts.copies?.older ?? [];
  const offered = facts.copies ? (newest ? 1 : 0) + older.length : null;
  const dataFolder = facts.info ? dataFolderOf(facts.info.db_path) : null;
  const restoring = restoringPath !== null;

  const restore = async (path: string) => {
    setRestoringPath(path);
    setProblem(null);
    const failure = await restoreFromOpenFailure(path);
    if (failure === null) return;
    setProblem(failure);
    setRestoringPath(null);
  };

  const openFile = async () => {
    try {
      const path = await chooseBackupFile();
      if (path !== null) await restore(path);
    } catch (failure) {
      setProblem(translate('That file can’t be opened: {err}', { err: String(failure) }));
    }
  };

  /** The report with this failure's lines, from the host or, failing that, built here. */
  const detailsText = async (): Promise<string> => {
    const lines = openFailureLines({ error, dataFolder, copies: offered, recent: breadcrumbText() });
    try {
      return await callCommand<string>('diagnostics', { catalog: lines });
    } catch {
      return localDiagnostics(lines, new Date(), facts.version, navigator.userAgent);
    }
  };

  const copyDetails = async (): Promise<string | null> => {
    const text = await detailsText();
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      setProblem(translate('Couldn’t copy — clipboard unavailable.'));
      return null;
    }
    setCopied(true);
    window.clearTimeout(copiedTimer.current);
    copiedTimer.current = window.setTimeout(() => setCopied(false), COPIED_MS);
    return text;
  };

  const reportIt = async () => {
    const text = await copyDetails();
    if (text === null) return;
    try {
      await callCommand('plugin:opener|open_url', { url: feedbackFormUrl(facts.version ?? undefined, diagnosticsSummary(text)) });
    } catch {
      setProblem(translate('Couldn’t open the form — send the details to {email}.', { email: services.supportMail }));
    }
  };

  const openFolder = async () => {
    if (dataFolder === null) return;
    try {
      await callCommand('reveal_path', { path: dataFolder });
    } catch {
      setProblem(translate('That folder isn’t there any more.'));
    }
  };

  const restoreLabel = (path: string, idle: string) => (restoringPath === path ? translate('Restoring…') : idle);

  return (
    <div className="open-failure">
      <div className="open-failure-card" role="alertdialog" aria-modal="true" aria-label={translate('quillmar couldn’t open your catalog')}>
        <h1 className="open-failure-title">{translate('Your catalog didn’t open')}</h1>
        <p className="open-failure-line">
          {newer
            ? translate('It was made by a newer version of quillmar — update the app, or restore an earlier copy.')
            : translate('Your tracks are safe — this is about opening the file, not your data.')}
        </p>

        {checking ? (
          <p className="open-failure-note" role="status">
            {translate('Checking your backups…')}
          </p>
        ) : newest ? (
          <button type="button" className="kit-button is-accent open-failure-main" disabled={restoring} onClick={() => void restore(newest.path)}>
            {restoreLabel(newest.path, translate('Restore last backup · {when}', { when: formatDateTime(newest.when) }))}
          </button>
        ) : (
          <>
            <p className="open-failure-note">
              {facts.listed
                ? translate('None of the automatic copies can be opened by this version of quillmar. If you have another on a USB stick or in a cloud folder, open it.')
                : translate('No automatic copies were found. If you have one on a USB stick or in a cloud folder, open it.')}
            </p>
            <button type="button" className="kit-button is-accent open-failure-main" disabled={restoring} onClick={() => void openFile()}>
              {translate('Open a backup file…')}
            </button>
          </>
        )}

        <div className="open-failure-links">
          {older.length > 0 ? (
            <button type="button" className="kit-link" aria-expanded={showCopies} disabled={restoring} onClick={() => setShowCopies((open) => !open)}>
              {showCopies ? translate('Hide copies') : translate('Choose another copy…')}
            </button>
          ) : (
            newest && (
              <button type="button" className="kit-link" disabled={restoring} onClick={() => void openFile()}>
                {translate('Open a backup file…')}
              </button>
            )
          )}
          {(older.length > 0 || newest) && <span aria-hidden="true">·</span>}
          <button type="button" className="kit-link" aria-expanded={showDetails} onClick={() => setShowDetails((open) => !open)}>
            {showDetails ? translate('Hide details') : translate('Details')}
          </button>
        </div>

        {showCopies && older.length > 0 && (
          <div className="open-failure-copies">
            <ul className="backups-list">
              {older.map((copy) => (
                <li key={copy.path} className="backups-row">
                  <span className="backups-row-when">{formatDateTime(copy.when)}</span>
                  <button type="button" className="kit-button" disabled={restoring} onClick={() => void restore(copy.path)}>
                    {restoreLabel(copy.path, translate('Restore'))}
                  </button>
                </li>
              ))}
            </ul>
            <button type="button" className="kit-link" disabled={restoring} onClick={() => void openFile()}>
              {translate('Open a backup file…')}
            </button>
          </div>
        )}

        {showDetails && (
          <dl className="open-failure-details">
            <dd className="open-failure-cause">{catalogOpenCause(error)}</dd>
            <dt>{translate('Get help')}</dt>
            <dd>
              <div className="backups-buttons">
                <button type="button" className={`kit-button${copied ? ' is-done' : ''}`} onClick={() => void copyDetails()}>
                  {copied ? translate('Copied ✓') : translate('Copy details')}
                </button>
                {hasFeedbackForm() && (
                  <button type="button" className="kit-button" onClick={() => void reportIt()}>
                    {translate('Report it')}
                  </button>
                )}
              </div>
              <p className="open-failure-hint">
                {hasFeedbackForm()
                  ? translate('Copies what went wrong, then the form takes it — or send it to {email}.', { email: services.supportMail })
                  : translate('Copies what went wrong, ready to send us so the fix is faster.')}
              </p>
            </dd>
            <dt>{translate('Where your data is')}</dt>
            <dd className="open-failure-folder">
              <span className="backups-raw">{dataFolder ?? translate('unknown')}</span>
              <button type="button" className="kit-button" disabled={dataFolder === null} onClick={() => void openFolder()}>
                {translate('Open folder')}
              </button>
            </dd>
            <dt>{translate('Error message')}</dt>
            <dd className="backups-raw">{error}</dd>
          </dl>
        )}

        <footer className="open-failure-foot">
          <p className="open-failure-problem" role={problem ? 'alert' : undefined}>
            {problem ?? ''}
          </p>
          <button type="button" className="kit-button" disabled={restoring} onClick={() => location.reload()}>
            {translate('Try again')}
          </button>
        </footer>
      </div>
    </div>
  );
}
