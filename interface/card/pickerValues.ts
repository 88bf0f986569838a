// What the value picker offers and what adding a typed text does.

const folded = (text: string) => text.trim().toLowerCase();

/** The favourites in their order, then the track's values that are not favourites. */
export function pickerChips(favourites: readonly string[], trackValues: readonly string[]): string[] {
  const favourite = new Set(favourites.map(folded));
  return [...favourites, ...trackValues.filter((value) => !favourite.has(folded(value)))];
}

/** Library values that are not chips and hold the typed text, ignoring case. */
export function pickerSuggestions(library: readonly string[], chips: readonly string[], typed: string): string[] {
  const shown = new Set(chips.map(folded));
  const needle = folded(typed);
  return library.filter((value) => !shown.has(folded(value)) && value.toLowerCase().includes(needle));
}

/** The library or track value the text equals ignoring case, or null. */
export function exactMatch(library: readonly string[], trackValues: readonly string[], typed: string): string | null {
  const needle = folded(typed);
  if (needle === '') return null;
  return [...library, ...trackValues].find((value) => folded(value) === needle) ?? null;
}

export interface PickerAdd {
  /** The value to add to the track; null when nothing is added. */
  value: string | null;
  /** Whether the value goes into the vocabulary's added values. */
  addToLibrary: boolean;
}

/**
 * What adding `typed` does: blank adds nothing; the spelling of an equal
 * library or track value wins; a value the track has only clears the input;
 * a value typed in (not picked) that the library lacks is added to it.
 */
export function pickerAdd(
  typed: string,
  { library, trackValues, fromInput }: { library: readonly string[]; trackValues: readonly string[]; fromInput: boolean },
): PickerAdd {
  const text = typed.trim();
  if (text === '') return { value: null, addToLibrary: false };
  const value = exactMatch(library, trackValues, text) ?? text;
  if (trackValues.some((held) => folded(held) === folded(value))) return { value: null, addToLibrary: false };
  const inLibrary = library.some((known) => folded(known) === folded(value));
  return { value, addToLibrary: fromInput && !inLibrary };
}

/** The track's values with the value put in or taken out. */
export function toggleValue(values: readonly string[], value: string): string[] {
  const kept = values.filter((held) => folded(held) !== folded(value));
  return kept.length === values.length ? [...values, value] : kept;
}
