// What the side window says when a paste fails, by the host's error code.
import { translate } from '../i18n';

/** The message of a failed paste; `app` is the remembered target's name, if known. */
export function fillErrorMessage(code: string, app: string | null): string {
  switch (code) {
    case 'no-target':
      return translate('Click the field you want to fill in your browser first, then click a value here.');
    case 'no-focus':
      return translate("Couldn't switch back to {app}. Click its field again, then the value.", { app: app || translate('that app') });
    case 'unsupported':
      return unsupportedText();
    default:
      return translate("Couldn't paste that. Try again, or copy it with the icon.");
  }
}

/** Fill's note where pasting into other applications cannot work at all. */
export function unsupportedText(): string {
  return translate('Fill mode needs an X11 display for now.');
}

/** The answer of fill_target as the header shows it. */
export function targetNote(name: string | null): string {
  return name ? `→ ${name}` : translate('Click a field in your browser');
}
