// The menu of one or several board cards.
import { translate, translatePlural } from '../i18n';
import { SEPARATOR, type MenuItem } from '../kit/menuItems';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import type { Stage } from '../store/tracks/board';
import type { StepAvailability } from './boardColumns';
import { stageDisplayName } from '../store/tracks/stageNames';

export interface CardMenuActions {
  open(): void;
  moveToStage(stageId: string): void;
  step(direction: 1 | -1): void;
  markReady(): void;
  duplicate?(): void;
  copyTitles(): void;
  showFiles(): void;
  deleteTracks?(): void;
}

export interface CardMenuInput {
  cards: readonly CatalogTrack[];
  openId: string | null;
  stages: readonly Stage[];
  /** The stage every card sits in, if they share one. */
  commonStage: string | null;
  steps: StepAvailability;
  hints: { next: string; prev: string; duplicate: string; delete: string };
}

export function cardMenuItems({ cards, openId, stages, commonStage, steps, hints }: CardMenuInput, actions: CardMenuActions): { title?: string; items: MenuItem[] } {
  const n = cards.length;
  const one = n === 1 ? cards[0]! : null;
  const items: MenuItem[] = [];
  if (one && one.id !== openId) items.push({ id: 'open', label: translate('Open'), hint: '↵', onSelect: actions.open });
  if (stages.length > 0) {
    items.push({
      id: 'move',
      label: translate('Move to stage'),
      items: stages.map((stage) => ({
        id: `stage-${stage.id}`,
        label: stageDisplayName(stage.name),
        checked: stage.id === commonStage,
        disabled: stage.id === commonStage,
        onSelect: () => actions.moveToStage(stage.id),
      })),
    });
    items.push(
      { id: 'next', label: translate('Move to next stage'), hint: hints.next, disabled: !steps.next, onSelect: () => actions.step(1) },
      { id: 'prev', label: translate('Move to previous stage'), hint: hints.prev, disabled: !steps.prev, onSelect: () => actions.step(-1) },
    );
  }
  items.push(SEPARATOR, {
    id: 'ready',
    label: n === 1 ? translate('Mark ready') : translate('Mark {n} ready', { n }),
    note: translate('Moves it into the catalog'),
    onSelect: actions.markReady,
  });
  if (actions.duplicate) {
    items.push({
      id: 'duplicate',
      label: n === 1 ? translate('Duplicate') : translate('Duplicate {n} tracks', { n }),
      hint: hints.duplicate,
      note: translate('Copies what describes the music — not statuses, codes or files'),
      onSelect: actions.duplicate,
    });
  }
  items.push({ id: 'copy', label: n === 1 ? translate('Copy title') : translate('Copy {n} titles', { n }), onSelect: actions.copyTitles });
  if (one?.folderPath) items.push({ id: 'files', label: translate('Show files in folder'), onSelect: actions.showFiles });
  if (actions.deleteTracks) {
    items.push(SEPARATOR, {
      id: 'delete',
      label: n === 1 ? translate('Delete track') : translatePlural(n, 'Delete {n} track', 'Delete {n} tracks'),
      hint: hints.delete,
      danger: true,
      onSelect: actions.deleteTracks,
    });
  }
  return { title: n > 1 ? translatePlural(n, '{n} track', '{n} tracks') : undefined, items };
}
