// The board settings' to-do templates: order them and their items by
// dragging, open one to edit its items, rename, delete with undo, and start a
// new one.
import { useEffect, useRef, useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import {
  addTemplateItem,
  createTemplate,
  deleteTemplateItem,
  editTemplateItem,
  renameTemplate,
  reorderTemplateItems,
  reorderTemplates,
  type TodoTemplate,
} from '../../store/tracks/templates';
import { templateDisplayText } from '../../store/tracks/defaultBoard';
import { DragGrip, DragOrder, useDragRow } from './DragOrder';
import { RenameField } from './RenameField';
import { SettingsSection } from './SettingsSection';
import type { SettingsWrites } from './settingsWrites';

export function TemplatesSection({ templates, writes }: { templates: readonly TodoTemplate[]; writes: SettingsWrites }) {
  const [openId, setOpenId] = useState<string | null>(null);
  const [fresh, setFresh] = useState<string | null>(null);
  const first = useRef(true);
  useEffect(() => {
    if (first.current && templates.length > 0) {
      first.current = false;
      setOpenId(templates[0]!.id);
    }
  }, [templates]);

  const addTemplate = async () => {
    const made = await writes.run((db) => createTemplate(db, translate('New template'), []));
    if (made) {
      setOpenId(made.id);
      setFresh(made.id);
    }
  };

  return (
    <SettingsSection title={translate('To-do templates')} count={translatePlural(templates.length, '{n} template', '{n} templates')}>
      <DragOrder ids={templates.map((template) => template.id)} save={(ids) => writes.run((db) => reorderTemplates(db, ids))}>
        {(shown) => (
          <ul className="wip-template-rows">
            {shown.map((id) => {
              const template = templates.find((known) => known.id === id)!;
              return (
                <TemplateRow
                  key={id}
                  template={template}
                  templates={templates}
                  open={id === openId}
                  selectName={id === fresh}
                  onToggle={() => setOpenId(id === openId ? null : id)}
                  writes={writes}
                />
              );
            })}
          </ul>
        )}
      </DragOrder>
      <button type="button" className="kit-button" onClick={() => void addTemplate()}>
        {translate('New template')}
      </button>
    </SettingsSection>
  );
}

interface TemplateRowProps {
  template: TodoTemplate;
  templates: readonly TodoTemplate[];
  open: boolean;
  selectName: boolean;
  onToggle(): void;
  writes: SettingsWrites;
}

function TemplateRow({ template, templates, open, selectName, onToggle, writes }: TemplateRowProps) {
  const shown = templateDisplayText(template.id, template.name);
  const [note, setNote] = useState<string | null>(null);
  const [adding, setAdding] = useState('');
  const nameInput = useRef<HTMLInputElement>(null);
  const { rowRef, rowStyle, grip } = useDragRow(template.id);
  useEffect(() => {
    if (selectName) nameInput.current?.select();
  }, [selectName]);

  const rename = async (typed: string) => {
    const other = templates.find((known) => known.id !== template.id && templateDisplayText(known.id, known.name).toLowerCase() === typed.toLowerCase());
    if (other) {
      setNote(translate('There is already a template called {name}.', { name: templateDisplayText(other.id, other.name) }));
      return;
    }
    setNote(null);
    if ((await writes.run((db) => renameTemplate(db, template.id, typed))) === 'taken') {
      setNote(translate('There is already a template called {name}.', { name: typed }));
    }
  };

  const addItem = () => {
    const text = adding.trim();
    if (text === '') return;
    setAdding('');
    void writes.run((db) => addTemplateItem(db, template.id, text));
  };

  return (
    <li ref={rowRef} className="wip-template-row" style={rowStyle}>
      <div className="wip-template-line">
        <DragGrip grip={grip} />
        <button type="button" className="wip-toggle" aria-expanded={open} aria-label={open ? translate('Collapse template') : translate('Expand template')} onClick={onToggle}>
          {open ? '▾' : '▸'}
        </button>
        <RenameField
          inputRef={nameInput}
          className="wip-input wip-template-name"
          shown={shown}
          label={translate('Name of the template')}
          onRename={(typed) => void rename(typed)}
        />
        <span className="wip-settings-count">{translatePlural(template.items.length, '{n} item', '{n} items')}</span>
        <button
          type="button"
          className="wip-delete"
          aria-label={translate('Delete template {name}', { name: shown })}
          title={translate('Delete template')}
          onClick={() => void writes.deleteTemplate(template)}
        >
          ×
        </button>
      </div>
      {note && <p className="wip-note">{note}</p>}
      {open && (
        <ul className="wip-template-items">
          <DragOrder ids={template.items.map((item) => item.id)} save={(ids) => writes.run((db) => reorderTemplateItems(db, template.id, ids))}>
            {(shown) =>
              shown.map((id) => <TemplateItemRow key={id} id={id} text={templateDisplayText(id, template.items.find((item) => item.id === id)!.text)} writes={writes} />)
            }
          </DragOrder>
          <li>
            <input
              className="wip-input"
              value={adding}
              placeholder={translate('Add an item…')}
              aria-label={translate('Add an item…')}
              onChange={(event) => setAdding(event.target.value)}
              onKeyDown={(event) => {
                if (event.key === 'Enter') addItem();
                if (event.key === 'Escape') {
                  event.stopPropagation();
                  setAdding('');
                }
              }}
              onBlur={addItem}
            />
          </li>
        </ul>
      )}
    </li>
  );
}

function TemplateItemRow({ id, text, writes }: { id: string; text: string; writes: SettingsWrites }) {
  const [typed, setTyped] = useState<string | null>(null);
  const { rowRef, rowStyle, grip } = useDragRow(id);
  return (
    <li ref={rowRef} className="wip-template-item" style={rowStyle}>
      <DragGrip grip={grip} />
      <input
        className="wip-input"
        value={typed ?? text}
        aria-label={translate('To-do item')}
        onChange={(event) => setTyped(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') event.currentTarget.blur();
          if (event.key === 'Escape') {
            event.stopPropagation();
            setTyped(null);
          }
        }}
        onBlur={() => {
          const next = (typed ?? text).trim();
          setTyped(null);
          if (next !== text.trim()) void writes.run((db) => editTemplateItem(db, id, next));
        }}
      />
      <button type="button" className="wip-delete" aria-label={translate('Delete item')} title={translate('Delete item')} onClick={() => void writes.run((db) => deleteTemplateItem(db, id))}>
        ×
      </button>
    </li>
  );
}
