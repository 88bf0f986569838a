// The dialog of a found update: its notes, the install with progress, and
// what went wrong when it stopped. A good install restarts the application,
// so the dialog never sees one.
import { useEffect, useState } from 'react';
import services from '../../configuration/services.json';
import { translate, translatePlural } from '../i18n/translate';
import { DialogFrame, DialogTitle } from '../kit/DialogFrame';
import { callCommand } from '../shell/host';
import { failedStage, type FailedStage } from './installFailure';
import { releaseDateText, releaseNotes, visiblePoints } from './releaseText';
import { installUpdate, setUpdateLater, type UpdateInfo } from './updateCommands';
import { busyStatusText, downloadShare, failureTexts } from './updateDialogTexts';
import './updates.css';

type DialogState =
  | { kind: 'ask' }
  | { kind: 'busy'; done: number; total: number | null; installing: boolean }
  | { kind: 'failed'; stage: FailedStage; tries: number };

export function UpdateDialog({ update, onClose }: { update: UpdateInfo; onClose(): void }) {
  const [state, setState] = useState<DialogState>({ kind: 'ask' });
  const [tries, setTries] = useState(0);
  const [current, setCurrent] = useState<string | null>(null);
  const [showAll, setShowAll] = useState(false);
  const busy = state.kind === 'busy';

  useEffect(() => {
    callCommand<string>('plugin:app|version').then(setCurrent, () => setCurrent(null));
  }, []);

  const later = () => {
    if (busy) return;
    setUpdateLater(update.version).catch(() => {});
    onClose();
  };

  const install = () => {
    setState({ kind: 'busy', done: 0, total: null, installing: false });
    installUpdate((event) =>
      setState((now) => {
        if (now.kind !== 'busy') return now;
        return event.kind === 'installing' ? { ...now, installing: true } : { ...now, done: event.done, total: event.total };
      }),
    ).catch((error: unknown) => {
      const triesNow = tries + 1;
      setTries(triesNow);
      setState({ kind: 'failed', stage: failedStage(String(error)), tries: triesNow });
    });
  };

  const goToSite = () => {
    callCommand('plugin:opener|open_url', { url: services.downloadPage }).catch(() => {});
  };

  const label = translate('Version {version} is out', { version: update.version });
  const failure = state.kind === 'failed' ? failureTexts(state.stage, current, state.tries) : null;

  return (
    <DialogFrame className="update-dialog" marker="update-dialog" label={label} keys={{ onEscape: later }} onScrimPress={later}>
      <DialogTitle>{failure ? failure.title : label}</DialogTitle>
      <div className="kit-dialog-body">
        {failure ? <FailureBody texts={failure} /> : <NotesBody update={update} current={current} showAll={showAll} onShowAll={() => setShowAll(true)} />}
        {state.kind === 'busy' && <InstallProgress done={state.done} total={state.total} installing={state.installing} />}
      </div>
      <div className="kit-dialog-buttons">
        {state.kind === 'failed' && state.stage !== 'backup' ? (
          <button type="button" className="kit-button" onClick={goToSite}>
            {translate('Go to the site')}
          </button>
        ) : (
          <button type="button" className="kit-button" disabled={busy} onClick={later}>
            {translate('Later')}
          </button>
        )}
        <button type="button" className="kit-button is-accent" disabled={busy} onClick={install}>
          {state.kind === 'failed' ? translate('Try again') : busy ? translate('Updating…') : translate('Update')}
        </button>
      </div>
    </DialogFrame>
  );
}

function NotesBody({
  update,
  current,
  showAll,
  onShowAll,
}: {
  update: UpdateInfo;
  current: string | null;
  showAll: boolean;
  onShowAll(): void;
}) {
  const when = releaseDateText(update.date);
  const line = [
    when ? translate('Released {when}.', { when }) : null,
    current ? translate('You have {current}.', { current }) : null,
  ]
    .filter(Boolean)
    .join(' ');
  const notes = releaseNotes(update.notes);
  const points = visiblePoints(notes.points, showAll);
  return (
    <>
      {line && <p className="kit-dialog-note update-dialog-when">{line}</p>}
      <div className="update-dialog-notes">
        {notes.paragraphs.map((text, index) => (
          <p key={index} className="kit-dialog-message">
            {text}
          </p>
        ))}
        {points.length > 0 && (
          <ul className="update-dialog-points">
            {points.map((text, index) => (
              <li key={index}>{text}</li>
            ))}
          </ul>
        )}
      </div>
      {points.length < notes.points.length && (
        <button type="button" className="kit-text-link update-dialog-show-all" onClick={onShowAll}>
          {translatePlural(notes.points.length, 'Show all {n} change', 'Show all {n} changes')}
        </button>
      )}
    </>
  );
}

function InstallProgress({ done, total, installing }: { done: number; total: number | null; installing: boolean }) {
  const share = downloadShare(done, total, installing);
  return (
    <div className="update-dialog-progress" aria-live="polite">
      <p className="kit-dialog-note">{busyStatusText(done, total, installing)}</p>
      {share !== null && (
        <div className="kit-meter update-dialog-bar" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={Math.round(share * 100)}>
          <div className="kit-meter-fill update-dialog-bar-fill" style={{ width: `${share * 100}%` }} />
        </div>
      )}
    </div>
  );
}

function FailureBody({ texts }: { texts: ReturnType<typeof failureTexts> }) {
  return (
    <>
      <p className="kit-dialog-message update-dialog-head">{texts.head}</p>
      <p className="kit-dialog-message">{texts.body}</p>
      {texts.tries && <p className="kit-dialog-note">{texts.tries}</p>}
    </>
  );
}
