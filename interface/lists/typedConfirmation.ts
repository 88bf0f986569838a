// The typed confirmation before a list goes with its tracks: what was typed
// must be the name, up to composition, outer and repeated spaces, and case.

/** The text as it is compared: NFC, trimmed, runs of white space made single, lower-cased for the locale. */
export function confirmationForm(text: string, locale: string): string {
  return text.normalize('NFC').trim().replace(/\s+/gu, ' ').toLocaleLowerCase(locale);
}

/** Whether the typed text confirms the name. */
export function confirmsName(typed: string, name: string, locale: string): boolean {
  return confirmationForm(typed, locale) === confirmationForm(name, locale);
}

/** Whether to show the look-alike note: something is typed and it is not the name yet. */
export function showsLookAlikeNote(typed: string, name: string, locale: string): boolean {
  return typed.trim() !== '' && !confirmsName(typed, name, locale);
}
