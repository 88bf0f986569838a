// Copying a value to the clipboard with a short message about it.
import { translate } from '../i18n/translate';

export type ShowMessage = (text: string) => void;

/**
 * Writes the trimmed text to the clipboard and says so through the message
 * function. A blank text does nothing and answers false; a clipboard failure
 * is said and answers false.
 */
export async function copyText(text: string, label: string, message: ShowMessage): Promise<boolean> {
  const value = text.trim();
  if (value === '') return false;
  try {
    await navigator.clipboard.writeText(value);
  } catch {
    message(translate('Couldn’t copy — clipboard unavailable'));
    return false;
  }
  message(translate('{label} copied', { label }));
  return true;
}
