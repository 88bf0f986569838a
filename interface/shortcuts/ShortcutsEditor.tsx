// The Shortcuts tab: every command of the table with its keys, grouped, each
// row recording new keys when its keys button is pressed.
import { useEffect, useRef, useState } from 'react';
import { translate } from '../i18n';
import { useConfirm } from '../kit/ConfirmProvider';
import { KeyCombo } from '../kit/KeyCombo';
import { comboText } from '../kit/keyText';
import { usesCtrlKeys } from '../shell/platform';
import { resetAllBindings, setBinding, setRecordingShortcut } from './bindings';
import { recordKey } from './recordKey';
import { shortcutTable, type ShortcutCommand, type ShortcutGroup } from './shortcutTable';
import { useShortcuts } from './useShortcuts';
import './shortcuts.css';

const GROUPS: readonly ShortcutGroup[] = ['Go to', 'Window', 'Tracks', 'In progress', 'Catalog', 'Player'];

type Note = { kind: 'taken'; combo: string; message: string } | { kind: 'refused'; message: string };

export function ShortcutsEditor() {
  const bindings = useShortcuts();
  const confirm = useConfirm();
  const [recordingId, setRecordingId] = useState<string | null>(null);
  const changed = shortcutTable.some((command) => bindings[command.id] !== command.defaultKeys);

  // Recording ends with the tab.
  useEffect(() => () => setRecordingShortcut(false), []);

  const resetAll = async () => {
    const sure = await confirm({
      title: translate('Reset all shortcuts?'),
      message: translate('Every key you changed goes back to the standard one.'),
      confirmLabel: translate('Reset all'),
      cancelLabel: translate('Cancel'),
      danger: false,
    });
    if (sure) resetAllBindings();
  };

  return (
    <div className="shortcuts-editor">
      <div className="shortcuts-head">
        <p className="shortcuts-hint">{translate('Click the keys to change them. Your keys are saved on this computer only.')}</p>
        {changed && (
          <button type="button" className="shortcuts-reset-all" onClick={() => void resetAll()}>
            {translate('Reset all')}
          </button>
        )}
      </div>
      {GROUPS.map((group) => (
        <section key={group} className="shortcuts-section" aria-label={translate(group)}>
          <h3 className="shortcuts-section-title">{translate(group)}</h3>
          {shortcutTable
            .filter((command) => command.group === group)
            .map((command) => (
              <ShortcutRow
                key={command.id}
                command={command}
                combo={bindings[command.id] ?? null}
                recording={recordingId === command.id}
                onRecording={(on) => setRecordingId(on ? command.id : null)}
              />
            ))}
        </section>
      ))}
      <section className="shortcuts-section" aria-label={translate('Always the same')}>
        <h3 className="shortcuts-section-title">{translate('Always the same')}</h3>
        <div className="shortcuts-row">
          <span className="shortcuts-label">{translate('Clear selection, close popups')}</span>
          <span className="shortcuts-fixed">
            <KeyCombo combo="Esc" />
          </span>
        </div>
        <p className="shortcuts-foot">
          {usesCtrlKeys ? translate('Copy, paste and cut stay with Linux.') : translate('Copy, paste, cut and quit stay with macOS.')}
        </p>
      </section>
    </div>
  );
}

interface RowProps {
  command: ShortcutCommand;
  combo: string | null;
  recording: boolean;
  onRecording(on: boolean): void;
}

function ShortcutRow({ command, combo, recording, onRecording }: RowProps) {
  const [held, setHeld] = useState<string | null>(null);
  const [note, setNote] = useState<Note | null>(null);
  const row = useRef<HTMLDivElement>(null);
  const keysButton = useRef<HTMLButtonElement>(null);
  const { label } = command;
  const differs = combo !== command.defaultKeys;
  const keys = combo ? comboText(combo) : null;

  const stop = (focusKeys: boolean) => {
    setRecordingShortcut(false);
    setHeld(null);
    onRecording(false);
    if (focusKeys) keysButton.current?.focus();
  };

  const start = () => {
    setNote(null);
    setHeld(null);
    onRecording(true);
    setRecordingShortcut(true, (event) => {
      const step = recordKey(event, command.id);
      switch (step.kind) {
        case 'held':
          setHeld(step.text);
          return;
        case 'ignore':
          return;
        case 'cancel':
        case 'same':
          stop(true);
          return;
        case 'store':
          stop(true);
          setBinding(command.id, step.combo);
          return;
        case 'taken':
        case 'refused':
          stop(true);
          setNote(step);
      }
    });
  };

  // Another row starting, or the tab going, ends this row's recording.
  useEffect(() => {
    if (!recording) setHeld(null);
  }, [recording]);

  // A press outside the row cancels, and focus stays where it was.
  useEffect(() => {
    if (!recording) return;
    const onDown = (event: MouseEvent) => {
      if (row.current?.contains(event.target as Node)) return;
      event.preventDefault();
      stop(false);
    };
    document.addEventListener('mousedown', onDown, true);
    return () => document.removeEventListener('mousedown', onDown, true);
  });

  return (
    <div className="shortcuts-row-block" ref={row}>
      <div className={`shortcuts-row${recording ? ' is-recording' : ''}`}>
        <span className="shortcuts-label">{label}</span>
        {differs && !recording && (
          <button
            type="button"
            className="shortcuts-reset"
            aria-label={translate('Put back the default keys for {label}', { label })}
            title={
              command.defaultKeys
                ? translate('Back to {keys}', { keys: comboText(command.defaultKeys) })
                : translate('Back to no keys')
            }
            onClick={() => {
              setNote(null);
              setBinding(command.id, command.defaultKeys);
            }}
          >
            ↺
          </button>
        )}
        {recording && combo && (
          <button
            type="button"
            className="shortcuts-action"
            onClick={() => {
              stop(true);
              setBinding(command.id, null);
            }}
          >
            {translate('Remove')}
          </button>
        )}
        {recording && (
          <button type="button" className="shortcuts-action" onClick={() => stop(true)}>
            {translate('Cancel')}
          </button>
        )}
        <button
          type="button"
          ref={keysButton}
          className={`shortcuts-keys${combo ? '' : ' is-empty'}`}
          aria-label={keys ? translate('{label}: {keys}. Change', { label, keys }) : translate('{label}: no keys. Add keys', { label })}
          aria-pressed={recording}
          onClick={() => (recording ? undefined : start())}
        >
          {recording ? (
            <span className="shortcuts-prompt">{held ?? translate('Press new keys')}</span>
          ) : combo ? (
            <KeyCombo combo={combo} />
          ) : (
            translate('Add keys')
          )}
        </button>
      </div>
      {note && (
        <div className="shortcuts-note" role="status">
          <span>{note.message}</span>
          {note.kind === 'taken' ? (
            <button
              type="button"
              className="shortcuts-action"
              onClick={() => {
                setNote(null);
                setBinding(command.id, note.combo);
              }}
            >
              {translate('Replace')}
            </button>
          ) : (
            <button type="button" className="shortcuts-action" onClick={start}>
              {translate('Try again')}
            </button>
          )}
          {note.kind === 'taken' && (
            <button type="button" className="shortcuts-action" onClick={() => setNote(null)}>
              {translate('Cancel')}
            </button>
          )}
        </div>
      )}
    </div>
  );
}
