// The board settings' stages: order by dragging, colour, name, count, delete
// in place with undo, ready-made names and adding a stage.
import { useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import { addStage, stageNameTaken, type Stage } from '../../store/tracks/board';
import { stageDisplayName } from '../../store/tracks/stageNames';
import { stageColorVars } from '../stagePalette';
import { ColourPopup } from './ColourPopup';
import { DragGrip, DragOrder, useDragRow } from './DragOrder';
import { RenameField } from './RenameField';
import { SettingsSection } from './SettingsSection';
import type { SettingsWrites } from './settingsWrites';

const STAGE_NAME_SUGGESTIONS = [
  'Idea',
  'Demo',
  'Sound design',
  'Writing',
  'Arrangement',
  'Recording',
  'Vocals',
  'Editing',
  'Mix',
  'Mix revisions',
  'Master',
  'Waiting for feedback',
  'Sent to client',
  'Approved',
  'Let it rest',
] as const;

/** The ready-made names in the interface language. */
export function stageNameSuggestions(): string[] {
  return STAGE_NAME_SUGGESTIONS.map((name) => translate(name));
}

export interface StagesSectionProps {
  stages: readonly Stage[];
  counts: ReadonlyMap<string, number>;
  writes: SettingsWrites;
}

export function StagesSection({ stages, counts, writes }: StagesSectionProps) {
  const [adding, setAdding] = useState('');
  const [addNote, setAddNote] = useState<string | null>(null);
  const byId = new Map(stages.map((stage) => [stage.id, stage]));

  const add = async (name: string) => {
    const trimmed = name.trim();
    if (trimmed === '') return;
    if (stageNameTaken(stages, trimmed)) {
      setAddNote(translate('There is already a stage called {name}.', { name: trimmed }));
      return;
    }
    const answer = await writes.run((db) => addStage(db, trimmed));
    if (answer === 'taken') setAddNote(translate('There is already a stage called {name}.', { name: trimmed }));
    else if (answer !== undefined) {
      setAddNote(null);
      setAdding((typed) => (typed.trim() === trimmed ? '' : typed));
    }
  };

  return (
    <SettingsSection title={translate('Stages')} count={translatePlural(stages.length, '{n} stage', '{n} stages')}>
      <DragOrder ids={stages.map((stage) => stage.id)} save={writes.saveStageOrder}>
        {(shown) => (
          <ul className="wip-stage-rows">
            {shown.map((id, index) => (
              <StageRow key={id} stage={byId.get(id)!} stages={stages} index={index} count={counts.get(id) ?? 0} writes={writes} />
            ))}
          </ul>
        )}
      </DragOrder>
      <h4 className="wip-settings-sub">{translate('Ready-made stages')}</h4>
      <div className="wip-chips">
        {stageNameSuggestions().map((name) => {
          const taken = stageNameTaken(stages, name);
          return (
            <button key={name} type="button" className="wip-chip" disabled={taken} title={taken ? translate('Already a stage') : undefined} onClick={() => void add(name)}>
              {name}
            </button>
          );
        })}
      </div>
      <input
        className="wip-input wip-add-stage"
        value={adding}
        placeholder={translate('Add stage…')}
        aria-label={translate('Add stage…')}
        onChange={(event) => {
          setAdding(event.target.value);
          setAddNote(null);
        }}
        onKeyDown={(event) => event.key === 'Enter' && void add(adding)}
      />
      {addNote && <p className="wip-note">{addNote}</p>}
    </SettingsSection>
  );
}

function StageRow({ stage, stages, index, count, writes }: { stage: Stage; stages: readonly Stage[]; index: number; count: number; writes: SettingsWrites }) {
  const { rowRef, rowStyle, grip } = useDragRow(stage.id);
  const shownName = stageDisplayName(stage.name);
  const [note, setNote] = useState<string | null>(null);
  const [asking, setAsking] = useState(false);
  const [colours, setColours] = useState<HTMLElement | null>(null);
  const only = stages.length < 2;
  const receiving = stages[index === 0 ? 1 : index - 1];

  const rename = async (typed: string) => {
    if (stageNameTaken(stages, typed, stage.id)) {
      setNote(translate('There is already a stage called {name}.', { name: typed }));
      return;
    }
    setNote(null);
    const answer = await writes.renameStage(stage.id, typed);
    if (answer === 'taken') setNote(translate('There is already a stage called {name}.', { name: typed }));
  };

  const remove = async () => {
    const current = await writes.currentCount(stage.id);
    if (current === 0) void writes.deleteStage(stage);
    else setAsking(true);
  };

  return (
    <li ref={rowRef} className="wip-stage-row" style={{ ...stageColorVars(stage.color), ...rowStyle }}>
      <div className="wip-stage-line">
        <DragGrip grip={grip} />
        <button
          type="button"
          className="wip-colour-mark"
          aria-label={translate('Colour of {stage}', { stage: shownName })}
          title={translate('Colour')}
          onClick={(event) => setColours(colours ? null : event.currentTarget)}
        />
        <RenameField
          className="wip-input wip-stage-name"
          shown={shownName}
          label={translate('Name of {stage}', { stage: shownName })}
          onRename={(typed) => void rename(typed)}
        />
        <span className="wip-settings-count">{translatePlural(count, '{n} track', '{n} tracks')}</span>
        <button
          type="button"
          className="wip-delete"
          disabled={only}
          aria-label={translate('Delete {name}', { name: shownName })}
          title={only ? translate('The board needs at least one stage.') : translate('Delete stage')}
          onClick={() => void remove()}
        >
          ×
        </button>
      </div>
      {note && <p className="wip-note">{note}</p>}
      {asking && receiving && (
        <div
          className="wip-ask"
          role="group"
          onKeyDown={(event) => {
            if (event.key === 'Escape' && !(event.target instanceof HTMLInputElement)) {
              event.stopPropagation();
              setAsking(false);
            }
          }}
        >
          <p>
            {translatePlural(count, '{n} track will move to {stage}.', '{n} tracks will move to {stage}.', { stage: stageDisplayName(receiving.name) })}{' '}
            {translate('Their to-do lists and notes stay with them.')}
          </p>
          <button type="button" className="kit-button is-danger" onClick={() => void writes.deleteStage(stage).then(() => setAsking(false))}>
            {translate('Delete stage')}
          </button>
          <button type="button" className="kit-button" autoFocus onClick={() => setAsking(false)}>
            {translate('Cancel')}
          </button>
        </div>
      )}
      {colours && (
        <ColourPopup
          anchor={colours}
          current={stage.color}
          onPick={(color) => {
            setColours(null);
            if (color !== stage.color) void writes.setStageColor(stage.id, color);
          }}
          onClose={() => setColours(null)}
        />
      )}
    </li>
  );
}
