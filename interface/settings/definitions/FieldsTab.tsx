// The Fields tab: Description, Tags, Notes and the user's own text fields.
import { columnKeyForTextField } from '../../fields/fieldKeys';
import { columnIndex } from '../../fields/placement';
import { loadTextFields, newTextField, removeTextField, saveTextFields, type TextField } from '../../fields/textFields';
import { translate } from '../../i18n/translate';
import { useConfirm } from '../../kit/ConfirmProvider';
import type { CatalogDb } from '../../store/db/catalogDb';
import { clearAttribute } from '../../store/tracks/attributes';
import { AddInput } from '../AddInput';
import { DefinitionHead, DeleteButton } from './DefinitionHead';
import { inColumnOrder } from './definitionOrder';
import { errorText, useDefinitions } from './useDefinitions';

export interface DefinitionTabProps {
  db: CatalogDb | null;
  flash(text: string): void;
  onChanged(): void;
}

function builtInDescription(id: string): string | null {
  switch (id) {
    case 'description':
      return translate('The text that goes with the track when you upload it. Copy it from the track card in one click.');
    case 'tags':
      return translate('Every word on the track: the ones you pick in genre, mood and the other lists, plus any you type. Copy them all as one line.');
    case 'notes':
      return translate('Anything you want to remember about the track. For you, not for upload forms.');
    default:
      return null;
  }
}

export function FieldsTab({ db, flash, onChanged }: DefinitionTabProps) {
  const fields = useDefinitions(loadTextFields);
  const confirm = useConfirm();
  const shown = inColumnOrder(fields, (field) => columnKeyForTextField(field.id), columnIndex());

  const store = (next: TextField[]) => {
    saveTextFields(next);
    onChanged();
  };
  const change = (id: string, patch: Partial<TextField>) => store(loadTextFields().map((field) => (field.id === id ? { ...field, ...patch } : field)));

  const remove = async (field: TextField) => {
    const asked = await confirm({ title: translate('Delete field'), message: translate('Delete “{name}”? Its text is removed from every track.', { name: field.name }) });
    if (!asked || !db) return;
    try {
      await clearAttribute(db, field.id);
    } catch (error) {
      flash(translate('Couldn’t {what}: {err}', { what: translate('delete that field'), err: errorText(error) }));
      return;
    }
    removeTextField(field.id);
    onChanged();
  };

  return (
    <div className="settings-tab">
      <p className="settings-hint">
        {translate(
          'Fields are what you type on a track. Description, Tags and Notes come with the app. Add your own for anything else you keep track of — a client, a brief, a reference. Turn one off to hide it everywhere. The order they appear in is set in Columns, above the catalog, together with the lists and platforms.',
        )}
      </p>
      <div className="settings-definitions">
        {shown.map((field) => {
          const description = builtInDescription(field.id);
          return (
            <div key={field.id} className="settings-definition" data-definition={field.id}>
              <DefinitionHead
                name={field.name}
                enabled={field.enabled}
                custom={!field.builtin}
                onRename={(name) => change(field.id, { name })}
                onEnabled={(enabled) => change(field.id, { enabled })}
              >
                {!field.builtin && <DeleteButton label={translate('Delete {name}', { name: field.name })} tip={translate('Delete field')} onClick={() => void remove(field)} />}
              </DefinitionHead>
              {description && <p className="settings-row-description">{description}</p>}
            </div>
          );
        })}
      </div>
      <AddInput
        button={translate('New field')}
        placeholder={translate('Field name…')}
        label={translate('New field name')}
        onAdd={(name) => store([...loadTextFields(), newTextField(name)])}
      />
    </div>
  );
}
