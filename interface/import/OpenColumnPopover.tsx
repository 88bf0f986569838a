// The popover of the column open in the import window: its choices, title,
// note and place, and what each of its answers changes in the mapping.
import { translate } from '../i18n/translate';
import type { SheetAnalysis } from './analyseSheet';
import { ColumnPopover, type PopoverMode } from './ColumnPopover';
import { columnNote } from './columnNote';
import type { ImportCounts } from './importCounts';
import type { WordDecision } from './importTypes';
import type { LookReason } from './lookReasons';
import type { CollectedPlatformWord } from './platformWords';
import { popoverChoices, whatOf } from './popoverChoices';
import { holderOf, takeTarget, type MappingState } from './takeTarget';
import { targetKey } from './targetNames';
import type { AliasPlatform, ImportTarget, MapContext } from './targets';
import type { UpdateMapping } from './useMappingEdits';

export interface OpenColumn {
  column: number;
  mode: PopoverMode;
  anchor: DOMRect;
}

interface OpenColumnPopoverProps {
  open: OpenColumn;
  analysis: SheetAnalysis;
  context: MapContext;
  mapping: MappingState;
  reasons: readonly (LookReason | null)[];
  /** The yellow columns in order, and those not looked at yet. */
  walk: readonly number[];
  undone: readonly number[];
  counts: ImportCounts | null;
  stageNames: readonly string[];
  titleIndex: number;
  removedFallbacks: ReadonlySet<number>;
  platformWords: readonly CollectedPlatformWord[];
  decidedWords: ReadonlyMap<string, WordDecision>;
  headerOf(column: number): string;
  reasonTextOf(column: number): string | null;
  /** Where the popover may stand. */
  boundsOf(): DOMRect;
  update: UpdateMapping;
  onPick(column: number, target: ImportTarget, back: boolean): void;
  onConfirm(column: number): void;
  onOpenColumn(column: number): void;
  onMode(open: OpenColumn): void;
  onClose(): void;
  onAsking(asking: boolean): void;
}

export function OpenColumnPopover(props: OpenColumnPopoverProps) {
  const { open, analysis, context, mapping, reasons, walk, undone, counts, titleIndex, removedFallbacks, platformWords, decidedWords, headerOf, update } = props;
  const { column } = open;
  const targets = mapping.targets;
  const info = analysis.columns[column];
  if (!info) return null;
  const reason = reasons[column];
  const inWalk = walk.includes(column);
  const displaced = mapping.displaced.get(column);
  const proposalHolder = info.proposal ? holderOf(mapping, column, info.proposal) : -1;
  const offered = reason
    ? popoverChoices({
        column: info,
        reason,
        target: targets[column],
        context,
        holder: proposalHolder >= 0 ? headerOf(proposalHolder) : undefined,
        displaced: displaced ? { ...displaced, takerHeader: headerOf(displaced.by) } : undefined,
      })
    : [];
  // A done column sent elsewhere from the full list keeps that target first.
  const current = targets[column];
  const offeredAlready = offered.some((entry) => (entry.target.kind === 'skip' ? current.kind === 'skip' : targetKey(entry.target) !== null && targetKey(entry.target) === targetKey(current)));
  const choices =
    mapping.done.has(column) && !offeredAlready
      ? [{ target: current, label: translate('Becomes {what}', { what: whatOf(current, info.header, context) }), say: translate('Picked from the full list.'), suggested: false, giveBack: false }, ...offered]
      : offered;
  const position = walk.indexOf(column);
  const proposed: AliasPlatform[] = targets.flatMap((target) => (target.kind === 'platform' && target.platformId === null ? [{ name: target.name, platformId: null }] : []));
  const title = inWalk
    ? translate('{title}, column {at} of {of}', { title: headerOf(column), at: position + 1, of: walk.length })
    : translate('Where {title} goes', { title: headerOf(column) });
  const note = columnNote({ column, info, target: current, reason, counts, dataRows: analysis.dataRows, stageNames: props.stageNames, titleIndex });
  return (
    <ColumnPopover
      key={column}
      column={info}
      title={title}
      target={current}
      walk={inWalk ? { at: position + 1, of: walk.length, last: undone.filter((other) => other !== column).length === 0 } : null}
      reasonText={inWalk ? props.reasonTextOf(column) : null}
      note={note}
      titleChain={
        column === titleIndex
          ? {
              columns: analysis.titleFallbacks
                .filter((other) => other !== column)
                .map((other) => ({ index: other, name: headerOf(other), on: !removedFallbacks.has(other) })),
              onToggle: (other) =>
                update((was) => {
                  const removed = new Set(was.removed);
                  if (removed.has(other)) removed.delete(other);
                  else removed.add(other);
                  return { removed };
                }),
            }
          : null
      }
      mode={open.mode}
      choices={choices}
      context={context}
      proposedPlatforms={proposed}
      words={current.kind === 'platformList' ? platformWords.filter((word) => word.columns.includes(column)) : []}
      decisions={decidedWords}
      holderOf={(target) => {
        const holder = holderOf(mapping, column, target);
        return holder >= 0 ? headerOf(holder) : null;
      }}
      anchor={open.anchor}
      bounds={props.boundsOf()}
      onPick={(target, back) => props.onPick(column, target, back)}
      onWord={(key, decision) => update((was) => ({ words: new Map(was.words).set(key, decision) }))}
      onAllWordsNew={() =>
        update((was) => {
          const words = new Map(was.words);
          for (const word of platformWords) {
            if (word.columns.includes(column) && word.match.kind !== 'exact') words.set(word.key, { name: word.match.kind === 'preset' ? word.match.name : word.word, platformId: null });
          }
          return { words };
        })
      }
      onAssumed={(assumed) =>
        update((was) => ({ state: { ...was.state, targets: was.state.targets.map((target, at) => (at === column ? { kind: 'platformList', assumed } : target)) } }))
      }
      onNameSet={(target) => update((was) => ({ state: takeTarget(was.state, column, target) }))}
      onMode={(mode) => props.onMode({ ...open, mode })}
      onNext={() => props.onConfirm(column)}
      onBack={() => {
        const previous = walk[position - 1];
        if (previous !== undefined) props.onOpenColumn(previous);
      }}
      onClose={props.onClose}
      onAsking={props.onAsking}
    />
  );
}
