// The platform each word of a platform-list column goes to at import.
import type { WordDecision } from './importTypes';
import type { CollectedPlatformWord } from './platformWords';

/**
 * The user's decisions with every undecided word filled in: its matched platform, the preset it names,
 * or a new platform of its own name. A word the user skipped stays null.
 */
export function importWordDecisions(
  words: readonly CollectedPlatformWord[],
  decided: ReadonlyMap<string, WordDecision>,
): Map<string, WordDecision> {
  const decisions = new Map<string, WordDecision>();
  for (const word of words) {
    if (decided.has(word.key)) {
      decisions.set(word.key, decided.get(word.key)!);
      continue;
    }
    const { kind, platformId, name } = word.match;
    decisions.set(word.key, kind === 'exact' || kind === 'similar' ? { name, platformId } : { name: kind === 'preset' ? name : word.word, platformId: null });
  }
  return decisions;
}

/** A platform-list column is done when every word that is no catalogue platform has a decision. */
export function wordsDecided(words: readonly CollectedPlatformWord[], decided: ReadonlyMap<string, WordDecision>): boolean {
  return words.every((word) => word.match.kind === 'exact' || decided.has(word.key));
}
