// The About tab: the version and update checks, usage data, support with the
// diagnostics report, and the open-source notices.
import { useEffect, useState } from 'react';
import services from '../../configuration/services.json';
import updater from '../../configuration/updater.json';
import { formatAgo } from '../format/dates';
import { translate } from '../i18n/translate';
import { copyText } from '../kit/copyText';
import { CopyButton } from '../kit/CopyButton';
import { addBreadcrumb, breadcrumbText } from '../shell/breadcrumbs';
import { callCommand } from '../shell/host';
import type { CatalogDb } from '../store/db/catalogDb';
import { checkpointState } from '../store/db/checkpoint';
import { getDataInfo } from '../backups/backupCommands';
import type { DataInfo } from '../backups/copies';
import { checkForUpdate, getUpdatePrefs, setUpdateAuto } from '../updates/updateCommands';
import { announceUpdate } from '../updates/updateSchedule';
import { diagnosticsSummary, feedbackFormUrl, hasFeedbackForm } from '../usage/feedback';
import { getUsagePrefs, loadUsageBatch, newUsageInstallId, setUsageConsent, type UsageView } from '../usage/usageCommands';
import { buildUsageReport, usageSnapshot } from '../usage/usageReport';
import { setUsageConsentCache } from '../shell/consentCache';
import { catalogCounts, diagnosticsCatalogLine } from './diagnosticsLine';
import { LicencesDialog } from './LicencesDialog';
import { SettingSwitch } from './SettingSwitch';

interface AboutProps {
  db: CatalogDb | null;
  flash(text: string): void;
}

/** The update service's host, as the failure message names it. */
const updateHost = new URL(updater.endpoint.replace(/\{\{[^}]*\}\}/g, 'x')).hostname;

const openUrl = (url: string) => callCommand('plugin:opener|open_url', { url });

export function AboutTab({ db, flash }: AboutProps) {
  const [version, setVersion] = useState<string | null>(null);
  const [licences, setLicences] = useState(false);
  useEffect(() => {
    callCommand<string>('plugin:app|version').then(setVersion, () => undefined);
  }, []);

  return (
    <div className="settings-tab settings-about">
      <div className="settings-about-product">
        <div className="settings-about-name">quillmar</div>
        <p className="settings-row-description">
          {translate('A local catalog of where your music already is — what’s live, in review, rejected or still to upload, on every destination you send tracks to.')}
        </p>
      </div>
      <UpdatesSection version={version} flash={flash} />
      <UsageSection db={db} version={version} flash={flash} />
      <SupportSection db={db} version={version} flash={flash} />
      <section className="settings-section">
        <h3 className="settings-section-title">{translate('Open-source software')}</h3>
        <p className="settings-row-description">{translate('quillmar uses open-source libraries and the Montserrat font. Their licenses are listed here.')}</p>
        <button type="button" className="kit-button" onClick={() => setLicences(true)}>
          {translate('Show licenses')}
        </button>
      </section>
      {licences && <LicencesDialog onClose={() => setLicences(false)} />}
    </div>
  );
}

function UpdatesSection({ version, flash }: { version: string | null; flash(text: string): void }) {
  const [answer, setAnswer] = useState<string | null>(null);
  const [checking, setChecking] = useState(false);
  const [auto, setAuto] = useState<boolean | null>(null);
  useEffect(() => {
    getUpdatePrefs().then(
      (prefs) => setAuto(prefs.auto),
      () => setAuto(true),
    );
  }, []);

  const check = async () => {
    setChecking(true);
    try {
      const update = await checkForUpdate();
      if (update) {
        setAnswer(translate('Version {version} is available.', { version: update.version }));
        announceUpdate(update);
      } else {
        setAnswer(translate('You have the latest version.'));
      }
    } catch {
      setAnswer(translate('Couldn’t reach {host}. Check your connection and try again.', { host: updateHost }));
    } finally {
      setChecking(false);
    }
  };

  const storeAuto = async (on: boolean) => {
    const was = auto;
    setAuto(on);
    try {
      setAuto((await setUpdateAuto(on)).auto);
    } catch {
      setAuto(was);
      flash(translate('Couldn’t save that setting'));
    }
  };

  return (
    <section className="settings-section">
      <h3 className="settings-section-title">{translate('Updates')}</h3>
      <p className="settings-about-line" aria-live="polite">
        {answer ?? translate('You have version {version}.', { version: version ?? '…' })}
      </p>
      <div className="settings-buttons">
        <button type="button" className="kit-button" disabled={checking} onClick={() => void check()}>
          {checking ? translate('Checking…') : translate('Check now')}
        </button>
        <button type="button" className="kit-link" onClick={() => void openUrl(services.changelog).catch(() => undefined)}>
          {translate('What’s new')}
        </button>
      </div>
      <div className="settings-row">
        <div className="settings-row-text">
          <div className="settings-row-title">{translate('Check once a day')}</div>
        </div>
        <SettingSwitch label={translate('Check for updates once a day')} on={auto === true} disabled={auto === null} onChange={(on) => void storeAuto(on)} />
      </div>
    </section>
  );
}

function UsageSection({ db, version, flash }: AboutProps & { version: string | null }) {
  const [view, setView] = useState<UsageView | null>(null);
  const [shown, setShown] = useState(false);
  const [body, setBody] = useState<string | null>(null);
  const [readError, setReadError] = useState<string | null>(null);

  const read = async () => {
    try {
      const next = await getUsagePrefs();
      setUsageConsentCache(next);
      setView(next);
      setReadError(null);
      if (next.consent === true && db) {
        const [snapshot, events] = await Promise.all([usageSnapshot(db), loadUsageBatch()]);
        setBody(JSON.stringify(JSON.parse(buildUsageReport(next, version ?? '', snapshot, events)), null, 2));
      } else {
        setBody(null);
      }
    } catch (error) {
      setReadError(translate('Couldn’t read usage data: {err}', { err: String(error) }));
    }
  };
  useEffect(() => {
    void read();
  }, [db, version]);

  const consent = async (on: boolean) => {
    try {
      setUsageConsentCache(await setUsageConsent(on));
    } catch {
      flash(translate('Couldn’t save that setting'));
    }
    await read();
  };
  const newNumber = async () => {
    try {
      await newUsageInstallId();
    } catch {
      flash(translate('Couldn’t make a new number'));
    }
    await read();
  };
  const consented = view?.consent === true;

  return (
    <section className="settings-section">
      <h3 className="settings-section-title">{translate('Usage data')}</h3>
      <p className="settings-row-description">{translate('Helps us improve quillmar’s stability and features. Your tracks, tags and notes never leave your computer.')}</p>
      <div className="settings-row">
        <div className="settings-row-text">
          <div className="settings-row-title">{translate('Send usage data once a day')}</div>
        </div>
        <SettingSwitch label={translate('Send usage data once a day')} on={consented} disabled={view === null} onChange={(on) => void consent(on)} />
      </div>
      {readError && <p className="settings-error">{readError}</p>}
      <button type="button" className="kit-link" aria-expanded={shown} onClick={() => setShown(!shown)}>
        {shown ? translate('Hide') : translate('Show what’s sent')}
      </button>
      {shown && (
        <div className="settings-usage">
          {consented && view ? (
            <>
              <p>{translate('Your number: {id}.', { id: view.install_id ?? '' })}</p>
              <p>{view.last_sent === null ? translate('Nothing has been sent yet.') : translate('Last sent {when}.', { when: formatAgo(view.last_sent) })}</p>
              {body !== null && <pre className="settings-usage-body">{body}</pre>}
              <button type="button" className="kit-button" onClick={() => void newNumber()}>
                {translate('New number')}
              </button>
            </>
          ) : (
            <p>{translate('Nothing. Usage data is off.')}</p>
          )}
        </div>
      )}
    </section>
  );
}

/** The diagnostics report with this catalogue's lines. Rejects with the host's error. */
async function gatherDiagnostics(db: CatalogDb | null): Promise<string> {
  const [counts, info, prefs] = await Promise.all([
    catalogCounts(db),
    getDataInfo<DataInfo>().catch(() => null),
    getUpdatePrefs().catch(() => null),
  ]);
  const lines = diagnosticsCatalogLine({
    ...counts,
    lastBackup: info?.last_backup?.when ?? null,
    backupsKept: info?.count ?? 0,
    journalMerge: checkpointState(),
    autoCheck: prefs?.auto ?? true,
    recent: breadcrumbText(),
  });
  return callCommand<string>('diagnostics', { catalog: lines });
}

function SupportSection({ db, version, flash }: AboutProps & { version: string | null }) {
  const email = services.supportMail;
  const withForm = hasFeedbackForm();

  const report = async (): Promise<string | null> => {
    try {
      return await gatherDiagnostics(db);
    } catch (error) {
      flash(translate('Couldn’t gather diagnostics — {err}', { err: String(error) }));
      return null;
    }
  };
  const copyDiagnostics = async () => {
    const text = await report();
    if (text !== null) await copyText(text, translate('diagnostics'), flash);
  };
  const reportProblem = async () => {
    addBreadcrumb('pressed Report a problem');
    const text = await report();
    if (text === null) return;
    if (!(await copyText(text, translate('diagnostics'), () => undefined))) return;
    try {
      await openUrl(feedbackFormUrl(version ?? undefined, diagnosticsSummary(text)));
      flash(translate('Diagnostics copied — paste them into the form.'));
    } catch {
      flash(translate('Couldn’t open the form — write to {email} instead.', { email }));
    }
  };
  const writeMail = async () => {
    const subject = translate('quillmar — something went wrong');
    const mailBody = `${translate('What happened:')}\n\n\n${translate('Diagnostics (paste below):')}\n`;
    try {
      await openUrl(`mailto:${email}?subject=${encodeURIComponent(subject)}&body=${encodeURIComponent(mailBody)}`);
    } catch {
      try {
        await navigator.clipboard.writeText(email);
      } catch {
        // The toast still names the address.
      }
      flash(translate('No mail app opened — {email} is copied instead.', { email }));
    }
  };
  const address = (
    <span className="settings-mail">
      <button type="button" className="kit-link" onClick={() => void writeMail()}>
        {email}
      </button>
      <CopyButton value={email} label={email} message={flash} variant="icon" />
    </span>
  );

  return (
    <section className="settings-section">
      <h3 className="settings-section-title">{translate('Support')}</h3>
      {withForm ? (
        <>
          <p className="settings-row-description">
            {translate('Something went wrong? Tell us in a short form — your diagnostics go on the clipboard, ready to paste into it. Or write to')} {address}
          </p>
          <div className="settings-buttons">
            <button type="button" className="kit-button is-accent" onClick={() => void reportProblem()}>
              {translate('Report a problem')}
            </button>
          </div>
          <div className="settings-row">
            <div className="settings-row-text">
              <div className="settings-row-title">{translate('Writing an email instead')}</div>
            </div>
            <button type="button" className="kit-button" onClick={() => void copyDiagnostics()}>
              {translate('Copy diagnostics')}
            </button>
          </div>
        </>
      ) : (
        <>
          <p className="settings-row-description">
            {translate('Something went wrong? Copy diagnostics and paste them into an email to')} {address}
          </p>
          <button type="button" className="kit-button" onClick={() => void copyDiagnostics()}>
            {translate('Copy diagnostics')}
          </button>
        </>
      )}
    </section>
  );
}
