// The Checks tab: done-or-not marks; deleting one takes its marks with it,
// and its undo marks the same tracks again.
import { checkIdFor, loadChecks, makeCheckDef, saveChecks, type CheckDefinition } from '../../fields/checks';
import { columnIndex } from '../../fields/placement';
import { translate, translatePlural } from '../../i18n/translate';
import { useConfirm } from '../../kit/ConfirmProvider';
import { clearAttribute, setCheckOnTracks, tracksWithAttribute } from '../../store/tracks/attributes';
import type { UndoCommands } from '../../store/undo/undoCommands';
import { AddInput } from '../AddInput';
import { DefinitionHead, DeleteButton } from './DefinitionHead';
import { inColumnOrder } from './definitionOrder';
import type { DefinitionTabProps } from './FieldsTab';
import { errorText, useDefinitions } from './useDefinitions';

export function ChecksTab({ db, flash, onChanged, scheduleUndo }: DefinitionTabProps & { scheduleUndo: UndoCommands['scheduleUndo'] }) {
  const checks = useDefinitions(loadChecks);
  const confirm = useConfirm();
  const shown = inColumnOrder(checks, (check) => checkIdFor(check.id), columnIndex());
  const failed = (what: string, error: unknown) => flash(translate('Couldn’t {what}: {err}', { what, err: errorText(error) }));

  const store = (next: CheckDefinition[]) => {
    saveChecks(next);
    onChanged();
  };
  const change = (id: string, patch: Partial<CheckDefinition>) => store(loadChecks().map((check) => (check.id === id ? { ...check, ...patch } : check)));

  const remove = async (check: CheckDefinition) => {
    if (!db) return;
    let marked: string[];
    try {
      marked = await tracksWithAttribute(db, check.id);
    } catch (error) {
      failed(translate('read that check'), error);
      return;
    }
    const n = marked.length;
    const asked = await confirm({
      title: translate('Delete check'),
      message:
        n === 0
          ? translate('Delete “{name}”? No track has it marked yet.', { name: check.name })
          : translate('Delete “{name}”? It is marked done on {n} {tracks}, and those marks go with it.', { name: check.name, n, tracks: translatePlural(n, 'track', 'tracks') }),
    });
    if (!asked) return;
    const before = loadChecks();
    const without = before.filter((other) => other.id !== check.id);
    try {
      await clearAttribute(db, check.id);
    } catch (error) {
      failed(translate('delete that check'), error);
      return;
    }
    store(without);
    scheduleUndo(
      translate('Deleted “{name}”.', { name: check.name }),
      async () => {
        await setCheckOnTracks(db, marked, check.id, true);
        store(before);
      },
      n > 0 ? 'destructive' : 'routine',
      {
        redo: async () => {
          await clearAttribute(db, check.id);
          store(without);
        },
      },
    );
  };

  return (
    <div className="settings-tab">
      <p className="settings-hint">
        {translate(
          'Checks are for things that are either done or not — mastered, stems exported, sent to the client. Each one becomes a box on every track and a column in the catalog. The order they appear in is set in Columns, above the catalog.',
        )}
      </p>
      <div className="settings-definitions">
        {shown.map((check) => (
          <div key={check.id} className="settings-definition" data-definition={check.id}>
            <DefinitionHead name={check.name} enabled={check.enabled} onRename={(name) => change(check.id, { name })} onEnabled={(enabled) => change(check.id, { enabled })}>
              <DeleteButton label={translate('Delete {name}', { name: check.name })} tip={translate('Delete check')} onClick={() => void remove(check)} />
            </DefinitionHead>
          </div>
        ))}
      </div>
      <AddInput button={translate('New check')} placeholder={translate('Check name…')} label={translate('New check name')} onAdd={(name) => store([...loadChecks(), makeCheckDef(name)])} />
    </div>
  );
}
