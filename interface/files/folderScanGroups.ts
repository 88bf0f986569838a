// What the "Tracks from a folder" window shows of a matching model and its
// answers: which questions stand where, the groups with their counts, and the
// action button's text. Pure: the window and its tests share it.
import { translate, translatePlural } from '../i18n';
import type { LinkAnswers, LinkModel, LinkPlan, LinkQuestion } from '../scan/linkRecords';
import type { PlacePair } from '../scan/placePairs';
import type { ScanGroup } from '../window/dialogs';

export const GROUP_ORDER: readonly ScanGroup[] = ['ready', 'check', 'new', 'norender', 'nofiles', 'notmusic'];

/** Rows shown before "Show {n} more tracks". */
export const ROW_LIMITS: Readonly<Record<Exclude<ScanGroup, 'notmusic'>, number>> = { ready: 5, nofiles: 5, check: 10, new: 20, norender: 20 };

/** A place pair's answer: a music folder id, or null for "They are not copies". */
export type PairAnswers = Readonly<Record<string, { to: string | null }>>;

export const pairKey = (pair: PlacePair): string => `${pair.a.id}\u0000${pair.b.id}`;

/** Questions shown among the new tracks rather than under Check. */
export function belongsToNewTracks(question: LinkQuestion, model: LinkModel): boolean {
  if (question.kind === 'pairs') return true;
  if (question.kind === 'unnamed') return question.trackId === undefined;
  if (question.kind === 'shared') {
    const fresh = new Set(model.fresh.map((finding) => finding.id));
    return question.findingIds.every((id) => fresh.has(id));
  }
  return false;
}

/** The Check group's questions in order: those of a place pair only once the pair is answered "They are not copies". */
export function checkQuestions(model: LinkModel, pairs: readonly PlacePair[], pairAnswers: PairAnswers): LinkQuestion[] {
  const heldByPair = new Set<string>();
  for (const pair of pairs) {
    const answer = pairAnswers[pairKey(pair)];
    if (!answer || answer.to !== null) for (const key of pair.keys) heldByPair.add(key);
  }
  return model.questions.filter((question) => !belongsToNewTracks(question, model) && !heldByPair.has(question.key));
}

/** Questions shown in New tracks above its rows: shared projects and pairs. */
export function newTrackQuestions(model: LinkModel): LinkQuestion[] {
  return model.questions.filter((question) => (question.kind === 'shared' || question.kind === 'pairs') && belongsToNewTracks(question, model));
}

const baseFindingId = (id: string) => id.replace(/~\d+$/, '');

/** Fresh findings the plan does not link to a catalogue track. */
export function unlinkedFresh(model: LinkModel, plan: LinkPlan) {
  const linked = new Set(plan.link.map((entry) => baseFindingId(entry.findingId)));
  return model.fresh.filter((finding) => !linked.has(finding.id));
}

/** How many of the pairs question's renders its answer makes new tracks. */
function pairRendersAsTracks(question: Extract<LinkQuestion, { kind: 'pairs' }>, plan: LinkPlan): number {
  return plan.add.filter((entry) => entry.findingId.startsWith('pair:') && question.renders.includes(entry.findingId.slice(5))).length;
}

export interface GroupCounts {
  counts: Record<ScanGroup, number>;
  visible: ScanGroup[];
  /** Check has open questions. */
  asks: boolean;
}

export function groupCounts(
  model: LinkModel,
  answers: LinkAnswers,
  plan: LinkPlan,
  pairs: readonly PlacePair[],
  pairAnswers: PairAnswers,
): GroupCounts {
  const listed = checkQuestions(model, pairs, pairAnswers);
  const openPairs = pairs.filter((pair) => !pairAnswers[pairKey(pair)]).length;
  const check = listed.filter((question) => answers.questions[question.key] === undefined).length + openPairs;
  const newQuestions = newTrackQuestions(model);
  const pairTracks = newQuestions
    .filter((question): question is Extract<LinkQuestion, { kind: 'pairs' }> => question.kind === 'pairs')
    .filter((question) => answers.questions[question.key] !== 'leave')
    .reduce((sum, question) => sum + pairRendersAsTracks(question, plan), 0);
  const notMusic = Object.values(model.notMusic).reduce((sum, n) => sum + (n ?? 0), 0) + model.duplicates;
  const counts: Record<ScanGroup, number> = {
    ready: model.ready.length,
    check,
    new: unlinkedFresh(model, plan).length + pairTracks,
    norender: model.drafts.length,
    nofiles: model.none.length,
    notmusic: notMusic,
  };
  const visible = GROUP_ORDER.filter((group) => {
    if (counts[group] > 0) return true;
    if (group === 'check') return listed.length > 0 || pairs.length > 0;
    if (group === 'new') return newQuestions.length > 0;
    return false;
  });
  return { counts, visible, asks: check > 0 };
}

/** The group to show: the wished one when visible, else the first visible. */
export function shownGroup(visible: readonly ScanGroup[], wished: ScanGroup | null): ScanGroup | null {
  if (wished !== null && visible.includes(wished)) return wished;
  return visible[0] ?? null;
}

/** Tracks linked by the plan: links, and linked tracks that only gain versions. */
export function linkedCount(plan: LinkPlan): number {
  const ids = new Set([...plan.link.map((entry) => entry.trackId), ...plan.more.map((entry) => entry.trackId)]);
  return ids.size;
}

export function planIsEmpty(plan: LinkPlan): boolean {
  return plan.link.length === 0 && plan.add.length === 0 && plan.more.length === 0;
}

export interface ActionState {
  scope: 'all' | 'folder';
  saving: { done: number; total: number } | null;
  /** Questions of the new tracks are open, or nothing is loaded yet. */
  waiting: boolean;
}

export function actionLabel(plan: LinkPlan | null, state: ActionState): string {
  if (state.saving) return translate('Linking {done} of {total}…', state.saving);
  const adds = plan?.add.length ?? 0;
  const links = plan ? linkedCount(plan) : 0;
  if (adds > 0 && links > 0) return translatePlural(adds, 'Add {n} track. Link {link}.', 'Add {n} tracks. Link {link}.', { link: links });
  if (adds > 0) return translatePlural(adds, 'Add {n} track', 'Add {n} tracks');
  // Nothing to link yet (the button waits, or is disabled): never "Link 0 tracks".
  if (links === 0) return state.scope === 'all' ? translate('Link files') : translate('Add tracks');
  return translatePlural(links, 'Link {n} track', 'Link {n} tracks');
}

/** The undo step's message; empty when nothing was added or linked. */
export function savedMessage(added: number, linked: number): string {
  const parts: string[] = [];
  if (added > 0) parts.push(translatePlural(added, 'Added {n} track', 'Added {n} tracks'));
  if (linked > 0) parts.push(translatePlural(linked, 'Linked files for {n} track', 'Linked files for {n} tracks'));
  return parts.join('. ');
}
