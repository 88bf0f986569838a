import { translate } from '../i18n';
import { forwardPageErrors } from './pageErrors';

const NOTE_ID = 'side-error';
const NOTE_MS = 6000;

// The side window is small and has no screen of its own for failures, so any
// error that escapes shows at its bottom edge for a few seconds.
function showNote(error: string): void {
  let note = document.getElementById(NOTE_ID);
  if (!note) {
    note = document.createElement('p');
    note.id = NOTE_ID;
    note.className = 'fw-note';
    note.setAttribute('role', 'status');
    Object.assign(note.style, { position: 'fixed', left: '0', right: '0', bottom: '0', zIndex: '99', margin: '0' });
    document.body.prepend(note);
  }
  note.textContent = translate('Something went wrong: {error}', { error });
  // Each message schedules a removal; the first one due removes the note whatever it shows.
  window.setTimeout(() => document.getElementById(NOTE_ID)?.remove(), NOTE_MS);
}

/** Shows uncaught errors and unhandled rejections of the side window and forwards them to the log. */
export function sideErrorNote(): void {
  forwardPageErrors(showNote);
}
