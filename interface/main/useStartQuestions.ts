// What the window tells and asks once at start: a new version since the last
// start, the setup of an empty catalogue in its turn among the start-up
// questions, and the launch backup's failure.
import { useEffect, useRef, useState } from 'react';
import { getDataInfo } from '../backups/backupCommands';
import { translate } from '../i18n';
import { callCommand } from '../shell/host';
import { readStored, writeStored } from '../shell/storage';
import { settleHintsDefault } from '../store/catalog/onboardingState';
import type { MainDialogs } from '../window/dialogs';
import type { ModalTurn } from '../window/modalTurn';

export interface StartQuestionsWindow {
  flash(message: string): void;
  /** The catalogue is empty and its setup was not skipped. */
  setupWanted: boolean;
  hydrated: boolean;
  dialogs: MainDialogs;
  modalTurn: ModalTurn;
}

/**
 * Runs the start's notices; answers the launch backup's failure, null when
 * there was none or it could not be read (a read failure is only a console note).
 */
export function useStartQuestions({ flash, setupWanted, hydrated, dialogs, modalTurn }: StartQuestionsWindow): string | null {
  const [launchError, setLaunchError] = useState<string | null>(null);

  // Hints never set take their default from whether an earlier version ran here.
  useEffect(() => {
    settleHintsDefault();
    callCommand<string>('plugin:app|version')
      .then((version) => {
        const previous = readStored('pq.lastVersion');
        writeStored('pq.lastVersion', version);
        if (previous && previous !== version) flash(translate('Updated to {version}. What’s new — Settings → About', { version }));
      })
      .catch((error: unknown) => console.warn('version:', error));
  }, [flash]);

  const showDialog = dialogs.show;
  const setupOpen = dialogs.open.setup !== undefined;
  const setupAsked = useRef(false);
  const { holder: turnHolder, claim: claimTurn, release: releaseTurn } = modalTurn;
  useEffect(() => {
    if (!setupWanted || setupAsked.current) return;
    if (turnHolder === null) claimTurn('setup');
    if (turnHolder !== 'setup') return;
    setupAsked.current = true;
    showDialog('setup', { step: 1 });
  }, [setupWanted, turnHolder, claimTurn, showDialog]);
  const setupWasOpen = useRef(false);
  useEffect(() => {
    if (setupWasOpen.current && !setupOpen) releaseTurn('setup');
    setupWasOpen.current = setupOpen;
  }, [setupOpen, releaseTurn]);

  useEffect(() => {
    if (!hydrated) return;
    getDataInfo<{ launch_error: string | null }>()
      .then((info) => setLaunchError(info.launch_error ?? null))
      .catch((error: unknown) => console.warn('data info:', error));
  }, [hydrated]);

  return launchError;
}
