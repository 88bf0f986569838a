// A name set inside a sentence ("Your {label}", "Add {name}…") is written in
// lower case, except its words in capitals: those are abbreviations (PRO, IPI).

/** A word of two or more characters with capitals and no small letters. */
function isAbbreviation(word: string): boolean {
  return word.length >= 2 && word === word.toUpperCase() && word !== word.toLowerCase();
}

/** The name in lower case for the middle of a sentence, its abbreviations kept. */
export function inSentence(name: string): string {
  return name.replace(/[\p{L}\p{N}]+/gu, (word) => (isAbbreviation(word) ? word : word.toLowerCase()));
}
